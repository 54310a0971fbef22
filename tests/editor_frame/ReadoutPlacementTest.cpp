/*
 * Checks where updateLabelPositions puts the frequency, level and note readouts for a pointer
 * position, either in one row under the top bar or stacked beside the display, and how it tracks
 * the pointer row, its frequency and the hover fade. Each test takes the editor from
 * EditorFixture, sets the layout fields the placement depends on, calls updateLabelPositions with
 * a pointer x and y, then reads bounds and atomics back. The arrow button test also drives
 * updateTrianglePath, updateLabelPositionArrowButtonPosition and setSize to check that button's
 * bounds and visibility.
 */
#include "tests/editor_frame/EditorFixture.h"

#include <cmath>

using draxlin::test::EditorFixture;

// An empty subclass gives these tests their own suite name over the shared editor fixture.
class ReadoutPlacement : public EditorFixture
{
};

TEST_F (ReadoutPlacement, TopBarRowAtTheDefaultWindow)
{
    auto& e = editor();
    // With the default fields the readouts share the row at y 65, and the note readout starts
    // where the level readout ends (152 + 100 = 252).
    e.updateLabelPositions (300, 300, false, false);

    EXPECT_EQ (e.frequencyReadoutLabel.getBounds(), juce::Rectangle<int> (80, 65, 100, 20));
    EXPECT_EQ (e.levelReadoutLabel.getBounds(), juce::Rectangle<int> (152, 65, 100, 20));
    EXPECT_EQ (e.noteReadoutLabel.getBounds(), juce::Rectangle<int> (252, 65, 100, 20));
    EXPECT_EQ (e.noteReadoutLabel.getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    // The expected text is built from UTF-8 bytes so its non-ASCII character matches the label's
    // juce::String.
    EXPECT_EQ (e.levelReadoutLabel.getText(), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e dB")));
}

TEST_F (ReadoutPlacement, BesideTheDisplayTheNoteReadoutIsFullWidth)
{
    auto& e = editor();
    // Clearing labelPositionFlag stacks the readouts in one column at x 614, 20 px apart at y 270,
    // 290 and 310.
    e.labelPositionFlag = false;
    e.bandPeakRow = 400;
    e.updateLabelPositions (300, 300, false, false);

    EXPECT_EQ (e.frequencyReadoutLabel.getBounds(), juce::Rectangle<int> (614, 270, 100, 20));
    EXPECT_EQ (e.levelReadoutLabel.getBounds(), juce::Rectangle<int> (614, 290, 100, 20));
    EXPECT_EQ (e.noteReadoutLabel.getBounds(), juce::Rectangle<int> (614, 310, 100, 20));
    // The stacked note readout is right-justified, unlike the left-justified row layout.
    EXPECT_EQ (e.noteReadoutLabel.getJustificationType(), juce::Justification (juce::Justification::centredRight));

    // The level readout stays 40 px above the bottom bar, 60 px with the L/C/R labels.
    e.bandPeakRow = 2000;
    e.updateLabelPositions (300, 300, false, false);
    // The two limits differ by the 20 px the L/C/R labels take (465 against 445).
    EXPECT_EQ (e.levelReadoutLabel.getY(), 465);
    e.lcrLabelsEnabled = true;
    e.updateLabelPositions (300, 300, false, false);
    EXPECT_EQ (e.levelReadoutLabel.getY(), 445);

    // ... and at least 100 px below the top of the Mono button.
    e.bandPeakRow = 0;
    // A peak row of 0 lies past this limit, so the level readout lands exactly on it.
    e.updateLabelPositions (300, 300, false, false);
    EXPECT_EQ (e.levelReadoutLabel.getY(), e.monoToggleButton.getY() + 100);
}

TEST_F (ReadoutPlacement, SidebarLayoutBesideTheDisplay)
{
    auto& e = editor();
    // The sidebar layout moves the stacked column left to x 500 and keeps the same rows as the
    // widescreen case with the same peak row.
    e.sidebarMode = true;
    e.labelPositionFlag = false;
    e.bandPeakRow = 400;
    e.updateLabelPositions (300, 300, false, false);

    EXPECT_EQ (e.levelReadoutLabel.getBounds(), juce::Rectangle<int> (500, 290, 100, 20));
    EXPECT_EQ (e.noteReadoutLabel.getBounds(), juce::Rectangle<int> (500, 310, 100, 20));
}

TEST_F (ReadoutPlacement, PointerRowAndItsFrequency)
{
    auto& e = editor();
    // Pointer y 90 maps to row 0 and y 504 to row 414, so the display has 415 rows starting at y
    // 90.
    e.updateLabelPositions (300, 90, false, false);
    EXPECT_EQ (e.hoverY.load(), 0);

    // Rows split the log10 span from 20 Hz to 20480 Hz into 415 equal steps and each row reports
    // its centre: the span is about 3.0103, a step about 0.00725 and half a step about 0.00363, so
    // row 0 gives about 20480 times 0.9917, near 20310 Hz, and row 414 about 20 times 1.0084, near
    // 20.17 Hz.
    const float lo = std::log10 (20.0f), hi = std::log10 (20480.0f);
    const float halfRow = (hi - lo) / 415.0f / 2.0f;
    EXPECT_NEAR (e.hoverFrequencyHz.load(), 20480.0f * std::pow (10.0f, -halfRow), 0.05f);

    e.updateLabelPositions (300, 504, false, false);
    EXPECT_EQ (e.hoverY.load(), 414);
    EXPECT_NEAR (e.hoverFrequencyHz.load(), 20.0f * std::pow (10.0f, halfRow), 0.001f);

    // A pinned readout keeps its row; the frequency still follows the pointer.
    e.readoutPinned = true;
    // Pointer y 90 would give row 0, but hoverY keeps 414 while the frequency moves to the top
    // row's value, above 20 kHz.
    e.updateLabelPositions (300, 90, false, false);
    EXPECT_EQ (e.hoverY.load(), 414);
    EXPECT_GT (e.hoverFrequencyHz.load(), 20000.0f);
}

TEST_F (ReadoutPlacement, FadesStartOnlyFromSettledAlphas)
{
    auto& e = editor();
    // Each case sets both fade alphas with one shared target, then states whether a fade starts
    // and, if so, its new target.
    struct Case
    {
        const char* name;
        int x, y;
        float alpha, target, auxAlpha;
        bool active;
        float newTarget;
    };
    // Pointer y 20 lies above the display's first row at y 90 and y 300 lies over it. The expected
    // values say a hide starts unless the alpha is already falling, and a show starts only when
    // the first alpha is above 0 and the second has settled at its target.
    const Case cases[] = {
        { "hide while fading in", 300, 20, 0.5f, 1.0f, 0.5f, true, 0.0f },
        { "hide when already hidden", 300, 20, 0.0f, 0.0f, 0.0f, true, 0.0f },
        { "hide gated while falling", 300, 20, 0.5f, 0.0f, 0.5f, false, 0.0f },
        { "show from a settled second alpha", 300, 300, 0.3f, 0.0f, 0.0f, true, 1.0f },
        { "show gated while the first alpha is 0", 300, 300, 0.0f, 0.0f, 0.0f, false, 0.0f },
        { "show gated while the second alpha moves", 300, 300, 0.3f, 0.0f, 0.2f, false, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        e.hoverFadeAlpha = c.alpha;
        e.hoverFadeTarget = c.target;
        e.hoverFadeAuxAlpha = c.auxAlpha;
        e.hoverFadeAuxTarget = c.target;
        // Cleared before each call so a true result can only come from this call.
        e.hoverFadeActive = false;
        e.updateLabelPositions (c.x, c.y, false, false);
        EXPECT_EQ (e.hoverFadeActive, c.active);
        EXPECT_EQ (e.hoverFadeTarget, c.active ? c.newTarget : c.target);
        // Whether or not a fade starts, the auxiliary target ends equal to the main one.
        EXPECT_EQ (e.hoverFadeAuxTarget, e.hoverFadeTarget);
    }
}

TEST_F (ReadoutPlacement, LabelPositionArrowFollowsLayoutAndFlag)
{
    auto& e = editor();
    EXPECT_TRUE (e.labelPositionButton.isVisible());
    // At the default window the arrow sits at x 688, one pixel left of the settings button's x
    // 689.
    EXPECT_EQ (e.labelPositionButton.getBounds(), juce::Rectangle<int> (688, 66, 18, 18));

    e.labelPositionFlag = false;
    e.updateTrianglePath(); // fits the button to the shape ...
    e.updateLabelPositionArrowButtonPosition(); // ... and this gives it back 18 x 18
    // The reshaped layout puts the button one pixel right of its default place while the size
    // returns to 18 x 18.
    EXPECT_EQ (e.labelPositionButton.getBounds(), juce::Rectangle<int> (689, 66, 18, 18));

    e.sidebarMode = true;
    e.updateLabelPositionArrowButtonPosition();
    EXPECT_EQ (e.labelPositionButton.getBounds(), juce::Rectangle<int> (578, 67, 18, 18));

    // In the sidebar layout a width of 539 hides the arrow; in widescreen the cutoff is 400,
    // hidden at 399 and shown at 400.
    e.setSize (539, 595);
    EXPECT_FALSE (e.labelPositionButton.isVisible());

    e.sidebarMode = false;
    e.setSize (399, 595);
    EXPECT_FALSE (e.labelPositionButton.isVisible());
    e.setSize (400, 595);
    EXPECT_TRUE (e.labelPositionButton.isVisible());
}
