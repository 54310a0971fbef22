/*
 * Checks that the logo generator reproduces the embedded PNG byte for byte, then the logo's size
 * and colours, then the tinted copy the editor makes from it. The pixel scan samples every third
 * pixel along each row and column.
 */
#include "tests/editor_frame/EditorFixture.h"
#include "tools/logo/LogoArtwork.h"

#include "BinaryData.h"

using draxlin::test::EditorFixture;

TEST (Logo, GeneratorReproducesTheEmbeddedPngByteForByte)
{
    const auto generated = draxlin::logo::encodePng (draxlin::logo::drawLogo());
    const juce::MemoryBlock embedded (BinaryData::logo_png, static_cast<size_t> (BinaryData::logo_pngSize));
    // The sizes are compared first, so a failure reports a length difference before the byte
    // comparison.
    EXPECT_EQ (generated.getSize(), embedded.getSize());
    EXPECT_TRUE (generated == embedded);
}

TEST (Logo, SquareWhiteArtworkOnATransparentGround)
{
    const auto logo = draxlin::logo::drawLogo();
    ASSERT_EQ (logo.getWidth(), 1118);
    ASSERT_EQ (logo.getHeight(), 1118);

    int opaque = 0, transparent = 0;
    for (int y = 0; y < logo.getHeight(); y += 3)
    {
        for (int x = 0; x < logo.getWidth(); x += 3)
        {
            const auto pixel = logo.getPixelAt (x, y);
            if (pixel.getAlpha() == 0)
            {
                ++transparent;
                continue;
            }
            if (pixel.getAlpha() == 255)
                ++opaque;
            // Edges are partly transparent but still white.
            ASSERT_GE (pixel.getRed(), 250) << x << "," << y;
            ASSERT_GE (pixel.getGreen(), 250);
            ASSERT_GE (pixel.getBlue(), 250);
        }
    }
    // Of the sampled pixels, more than 10000 must be fully opaque, and more must be fully
    // transparent than opaque.
    EXPECT_GT (opaque, 10000);
    EXPECT_GT (transparent, opaque);
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (logo.getPixelAt (559, 559).getAlpha(), 255); // the centre dot
}

class EditorLogo : public EditorFixture
{
};

TEST_F (EditorLogo, TintedCopyIsDarkGreyWithTheLogosAlpha)
{
    const auto& logo = editor().logoImage;
    const auto& tinted = editor().tintedLogoImage;
    ASSERT_TRUE (logo.isValid());
    ASSERT_EQ (tinted.getBounds(), logo.getBounds());

    // The tinted copy keeps each pixel's alpha and sets its colour to 0x282828, so the opaque
    // centre dot becomes 0xFF282828.
    EXPECT_EQ (tinted.getPixelAt (559, 559).getARGB(), 0xFF282828u);
    EXPECT_EQ (tinted.getPixelAt (0, 0).getAlpha(), 0);

    // Every seventh pixel along the centre row must carry the original logo's alpha.
    for (int x = 0; x < logo.getWidth(); x += 7)
        EXPECT_EQ (tinted.getPixelAt (x, 559).getAlpha(), logo.getPixelAt (x, 559).getAlpha()) << x;
}
