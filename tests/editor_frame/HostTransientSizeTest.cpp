#include "tests/editor_frame/EditorFixture.h"
#include "tests/support/HostEars.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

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

namespace
{
using draxlin::test::HostEars;

std::vector<float> parameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}

using OpeningTheWindow = EditorFixture;
} // namespace

// Opening the window is not an edit. As a host attaches it, it sizes its
// container of the window far below the window's limits and then back: the
// VST3 wrapper hands that size on as it is, the LV2 wrapper through the
// limits. None of it writes a parameter or tells the host the state changed.
TEST_F (OpeningTheWindow, WritesNoParameterAndTellsTheHostNothing)
{
    closeEditor();
    setParameter ("guiWidthState", 800);
    setParameter ("guiHeightState", 600);
    HostEars ears;
    processor->addListener (&ears);
    const auto before = parameterValues (*processor);

    openEditor();
    auto& e = editor();

    // VST3 in Ardour: the view gets 1 x 1, then its size.
    e.setSize (1, 1);
    e.setSize (800, 600);

    // LV2: the container gets 1 x 1 and the wrapper passes it on through the limits.
    juce::Component container;
    container.setSize (800, 600);
    container.addAndMakeVisible (e);
    container.setSize (1, 1);
    e.setBoundsConstrained ({ 0, 0, 1, 1 });
    ASSERT_EQ (e.getWidth(), 300);
    container.setSize (800, 600);
    e.setBoundsConstrained ({ 0, 0, 800, 600 });

    tick (100);
    container.removeChildComponent (&e);
    closeEditor();

    EXPECT_EQ (ears.parameterChanges.load(), 0);
    EXPECT_EQ (ears.stateChanges.load(), 0);
    EXPECT_EQ (parameterValues (*processor), before);
    processor->removeListener (&ears);
}

// A person dragging the host window's edge: the host sizes its container and
// the wrapper the window with it, within the limits. That size is stored, and
// the host hears of it once the resizes pause.
TEST_F (OpeningTheWindow, APersonsResizeThroughTheHostsContainerIsStored)
{
    HostEars ears;
    processor->addListener (&ears);
    auto& e = editor();
    juce::Component container;
    container.setSize (714, 595);
    container.addAndMakeVisible (e);

    for (const int width : { 760, 800, 840 })
    {
        container.setSize (width, 650);
        e.setBoundsConstrained ({ 0, 0, width, 650 });
        tick (2);
    }
    EXPECT_EQ (ears.stateChanges.load(), 0) << "told while the resizes go on";
    tick (draxlin::PersonEdits::resizeQuietTicks);

    EXPECT_EQ (intParameter ("guiWidthState"), 840);
    EXPECT_EQ (intParameter ("guiHeightState"), 650);
    EXPECT_EQ (ears.stateChanges.load(), 1);
    container.removeChildComponent (&e);
    processor->removeListener (&ears);
}
