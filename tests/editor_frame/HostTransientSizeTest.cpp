#include "tests/editor_frame/EditorFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using draxlin::test::EditorFixture;

class HostTransientSize : public EditorFixture
{
protected:
    // Pixels of the top bar (the rows above the display area) that are not black.
    int litTopBarPixels()
    {
        auto& e = editor();
        juce::Image image (juce::Image::RGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        e.paintEntireComponent (g, true);

        int lit = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if ((image.getPixelAt (x, y).getARGB() & 0x00FFFFFFu) != 0)
                    ++lit;
        return lit;
    }
};

// A host may size the view far below the window's minimum before its real
// size (Ardour does 1 x 1 for a VST3). The bars come back with the real size:
// the top bar is not taken for full screen, the oscilloscope bar stays open.
TEST_F (HostTransientSize, BarsSurviveASizeBelowTheWindowMinimum)
{
    struct Case
    {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        { "1 x 1", 1, 1 },
        { "full width, 1 px high", 714, 1 },
        { "just under the minimum height", 714, 299 },
        { "narrow but tall enough", 1, 595 },
    };

    auto& e = editor();
    e.setSize (714, 595);
    ASSERT_GT (litTopBarPixels(), 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        e.setSize (c.width, c.height);
        e.setSize (714, 595);

        EXPECT_EQ (e.topBarHeight, 90);
        EXPECT_EQ (e.bottomBarHeight, 90);
        EXPECT_FALSE (e.exitFullscreenButton.isVisible());
        EXPECT_TRUE (e.settingsButton.isVisible());
        EXPECT_EQ (e.spectrogramAreaImage.getHeight(), 595 - 90 - 90);
        // The meters animate from paint to paint, so only "drawn, not black" is stable.
        EXPECT_GT (litTopBarPixels(), 0);
    }
}
} // namespace
