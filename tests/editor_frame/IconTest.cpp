#include "tools/icon/IconArtwork.h"
#include "tools/logo/LogoArtwork.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

// The installed desktop icons are what the generator draws from the embedded
// logo, in every size, byte for byte.
TEST (Icon, GeneratorReproducesTheCommittedIcons)
{
    const auto logo = juce::ImageFileFormat::loadFrom (BinaryData::logo_png, static_cast<size_t> (BinaryData::logo_pngSize));
    const juce::File root (DRAXLIN_SOURCE_DIR);
    for (const int size : draxlin::icon::iconSizes)
    {
        const auto icon = draxlin::icon::drawIcon (logo, size);
        ASSERT_EQ (icon.getWidth(), size);
        ASSERT_EQ (icon.getHeight(), size);
        EXPECT_EQ (icon.getPixelAt (size / 2, size / 2 - size / 3).getAlpha(), 255) << "the disc is opaque";

        juce::MemoryBlock committed;
        ASSERT_TRUE (root.getChildFile (draxlin::icon::iconPath (size)).loadFileAsData (committed)) << size;
        EXPECT_TRUE (draxlin::logo::encodePng (icon) == committed) << size;
    }
}
