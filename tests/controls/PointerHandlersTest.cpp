/*
 * Tests that drive the editor's pointer handlers through the fixture's wheel, press, release,
 * drag, double-click and move helpers, then check editor fields, processor state and parameter
 * values. Each test calls layOut first, because the bar edges, the display's height and the hit
 * areas all follow from that layout. Before an event, a test sets the fake platform's modifier
 * state, the child under the pointer, the clock or the cursor log, and the handlers read them from
 * there. The tests are grouped into wheel, press and release, drags, double-click, hover, and
 * parameter writes.
 */
#include "editor/controls/PointerMath.h"
#include "tests/controls/PointerFixture.h"

#include <cmath>

using namespace draxlin::test;
namespace paramId = draxlin::paramId;
using draxlin::PointerCursor;

namespace
{
// The editor keeps its range as log10 of the frequency, so this turns it back into hertz; for
// example, 2.0 gives 100 Hz.
double hertz (float logValue) { return std::pow (10.0, static_cast<double> (logValue)); }
} // namespace

//==============================================================================
// Wheel

TEST_F (PointerFixture, WheelOverTheDisplayZoomsAroundThePointer)
{
    layOut (714, 600, 0, 90);  // full screen, display 510 px high
    auto& e = editor();
    e.isFrozen = true;
    e.readoutPinned = true;

    // The pointer sits at half of the 510 px display, and a positive delta narrows the range to
    // about 40 Hz to 10227 Hz.
    wheel (300.0f, 255.0f, 1.0f);

    EXPECT_NEAR (hertz (e.logMinFrequency), 40.05, 0.05);
    EXPECT_NEAR (hertz (e.logMaxFrequency), 10227.0, 1.0);
    // static_cast<int> truncates the stored value, so the parameter can read one below the rounded
    // text in the field.
    EXPECT_EQ (static_cast<int> (parameter (paramId::maxFreq)), 10226);
    EXPECT_EQ (static_cast<int> (parameter (paramId::minFreq)), 40);
    EXPECT_EQ (e.maxFreqField.getText(), "10227");
    // A zoom clears both the freeze and the pinned readout.
    EXPECT_FALSE (e.isFrozen);
    EXPECT_FALSE (e.readoutPinned);
}

// The zoom's pivot comes from the display's height as the bars leave it now,
// also when a bar changed without a new layout of the window.
TEST_F (PointerFixture, ZoomKeepsTheFrequencyUnderThePointerAfterTheBarsChange)
{
    // The bars are changed in two ways, and neither one calls layOut again, so the handler must
    // read the bar heights as they are now.
    for (const bool fullScreen : { false, true })
    {
        SCOPED_TRACE (fullScreen ? "full screen from the logo dot" : "bottom bar dragged up");
        layOut (714, 595, 90, 90);
        auto& e = editor();
        if (fullScreen)
        {
            press (44.0f, 42.0f);
            release (44.0f, 42.0f);
            // The full-screen request from the logo dot waits for the analysis frame, so it is
            // carried out here by hand.
            e.carryOutFrameStartRequests();
        }
        else
        {
            press (300.0f, 505.0f);
            drag ({ 300.0f, 505.0f }, 300.0f, 503.0f);  // takes the edge
            drag ({ 300.0f, 505.0f }, 300.0f, 395.0f);
            release (300.0f, 395.0f);
        }
        // 415 is the display height from the first layout (595 - 90 - 90); if it had not changed,
        // the test could not catch a stale height.
        ASSERT_NE (e.getHeight() - e.topBarHeight - e.bottomBarHeight, 415);

        // The log frequency the display shows at a pointer row, bottom row lowest.
        auto logFrequencyAt = [&e] (int y)
        {
            const auto height = static_cast<float> (e.getHeight() - e.topBarHeight - e.bottomBarHeight);
            // For example, in a 415 px display the row topBarHeight + 60 gives fromBottom = (415 -
            // 60) / 415 ≈ 0.855, so it sits 85.5% of the way up the log range.
            const float fromBottom = (height - static_cast<float> (y - e.topBarHeight)) / height;
            return e.logMinFrequency + fromBottom * (e.logMaxFrequency - e.logMinFrequency);
        };
        const int y = e.topBarHeight + 60;
        // The test zooms in and then back out, and each step must keep the frequency under the row
        // within 1e-4 of its log value.
        for (const float delta : { 1.0f, -0.5f })
        {
            const float before = logFrequencyAt (y);
            wheel (300.0f, static_cast<float> (y), delta);
            EXPECT_NEAR (logFrequencyAt (y), before, 1.0e-4f) << delta;
        }
    }
}

TEST_F (PointerFixture, ADroppedZoomUnpinsButKeepsTheFreeze)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    // The range is narrowed to 1000 Hz to 1030 Hz; at this width the zoom is dropped and
    // logMinFrequency stays unchanged.
    e.logMinFrequency = std::log10 (1000.0f);
    e.logMaxFrequency = std::log10 (1030.0f);
    e.isFrozen = e.readoutPinned = true;

    wheel (300.0f, 300.0f, 1.0f);

    // Even when the zoom is dropped, the pin is cleared, but the freeze is kept.
    EXPECT_TRUE (e.isFrozen);
    EXPECT_FALSE (e.readoutPinned);
    EXPECT_FLOAT_EQ (e.logMinFrequency, std::log10 (1000.0f));
}

TEST_F (PointerFixture, WheelWithShiftOrTheLockScalesTheBandOnly)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    const float lo = e.logMinFrequency, hi = e.logMaxFrequency;

    for (const bool viaLock : { false, true })
    {
        // The first pass uses only Shift and the second uses only the lock, so each route is shown
        // to be enough by itself.
        fake.shiftDown = ! viaLock;
        e.selectionBandLocked = viaLock;
        e.selectionBandScaleRequest = false;
        wheel (300.0f, 300.0f, -0.25f);
        EXPECT_TRUE (e.selectionBandScaleRequest) << viaLock;
        // The raw wheel delta is stored as the band scale, and the frequency range is left alone.
        EXPECT_FLOAT_EQ (e.selectionBandScale, -0.25f);
        EXPECT_FLOAT_EQ (e.logMinFrequency, lo);
        EXPECT_FLOAT_EQ (e.logMaxFrequency, hi);
    }
}

TEST_F (PointerFixture, WheelOverTheFieldsStepsTheirValues)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    auto& p = *processor;

    struct Case { juce::TextEditor* field; int start; float delta; bool shift; int expected; const char* id; };
    // Buffer speed moves in steps of five that land on multiples of five (52 goes up to 55 or down
    // to 50), and Shift makes the step one. Latency from 16000 goes up to 16384 and from 300 goes
    // down to 0. Tuning from 440 with a delta of 2 goes to 443.
    const Case cases[] = {
        { &e.bufferSpeedField, 50, 1.0f, false, 55, paramId::bufferSpeed },
        { &e.bufferSpeedField, 50, -1.0f, false, 45, paramId::bufferSpeed },
        { &e.bufferSpeedField, 52, 1.0f, false, 55, paramId::bufferSpeed },
        { &e.bufferSpeedField, 52, -1.0f, false, 50, paramId::bufferSpeed },
        { &e.bufferSpeedField, 50, 1.0f, true, 51, paramId::bufferSpeed },
        { &e.bufferSpeedField, 50, -1.0f, true, 49, paramId::bufferSpeed },
        { &e.latencyField, 16000, 1.0f, false, 16384, paramId::latencySamples },
        { &e.latencyField, 300, -1.0f, false, 0, paramId::latencySamples },
        { &e.masterTuningField, 440, 2.0f, false, 443, paramId::masterTuning },
    };

    for (const auto& c : cases)
    {
        // All three start values are set in every case, because only the field that
        // fake.pointerOver names is stepped.
        e.bufferSpeed = c.start;
        p.requestedLatency.store (c.start);
        p.masterTuningHz = c.start;
        fake.shiftDown = c.shift;
        fake.pointerOver = c.field;

        // x is two pixels inside the field's left edge. The field is chosen through pointerOver,
        // not by its position.
        wheel (static_cast<float> (c.field->getX() + 2), 20.0f, c.delta);

        EXPECT_EQ (static_cast<int> (parameter (c.id)), c.expected) << c.id << " from " << c.start;
        EXPECT_EQ (c.field->getText(), juce::String (c.expected)) << c.id;
    }
    EXPECT_EQ (p.getLatencySamples(), 0);  // reported to the host at once
}

TEST_F (PointerFixture, BufferSpeedAtItsLimitChangesNothing)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    // At a buffer speed of 100, a step up changes neither the value nor the history reset request.
    e.bufferSpeed = 100;
    e.historyResetRequest = false;
    fake.pointerOver = &e.bufferSpeedField;
    wheel (200.0f, 20.0f, 1.0f);
    EXPECT_FALSE (e.historyResetRequest);
    EXPECT_EQ (e.bufferSpeed, 100);
}

//==============================================================================
// Press and release

TEST_F (PointerFixture, HeadphoneIconTogglesOnReleaseOnlyInsideItsArea)
{
    layOut (714, 595, 90, 90);
    auto& p = *processor;
    struct Case { float x, y; bool hits; };
    // These points lie just inside and just outside the icon's area, for example x 690 against 689
    // and y 57 against 58.
    const Case cases[] = { { 690, 40, true }, { 708, 57, true }, { 689, 48, false }, { 700, 58, false } };
    for (const auto& c : cases)
    {
        const bool before = p.headphoneMode.load();
        press (c.x, c.y);
        // The toggle depends only on where the press landed; the release point does not matter.
        release (10.0f, 590.0f);  // anywhere
        EXPECT_EQ (p.headphoneMode.load(), c.hits ? ! before : before) << c.x << "," << c.y;
        // The parameter must follow the processor's atomic after each toggle.
        EXPECT_EQ (static_cast<bool> (parameter (paramId::headphoneModeActive)), p.headphoneMode.load());
    }
}

TEST_F (PointerFixture, PinStartsRightOfTheFrequencyLabelsAndRemembersTheFreeze)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    // Clicks at x 80 and below land on the frequency labels and do not pin; the pin starts at x
    // 81.
    click (80.0f, 300.0f);
    EXPECT_FALSE (e.readoutPinned);
    click (81.0f, 300.0f);
    EXPECT_TRUE (e.readoutPinned);
    EXPECT_FALSE (e.readoutPinnedWhileFrozen);
    // A second click in the display takes the pin off again.
    click (81.0f, 300.0f);
    EXPECT_FALSE (e.readoutPinned);

    e.isFrozen = true;
    click (200.0f, 300.0f);
    EXPECT_TRUE (e.readoutPinned);
    // A pin made while frozen is recorded so the freeze can be remembered.
    EXPECT_TRUE (e.readoutPinnedWhileFrozen);
}

TEST_F (PointerFixture, LogoDotPressDragAwayReleaseAsksForFullScreen)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    press (44.0f, 42.0f);
    EXPECT_TRUE (e.logoDotPressed);
    // Dragging away from the dot does not cancel the press; the release still asks for full
    // screen.
    drag ({ 44.0f, 42.0f }, 400.0f, 400.0f);
    release (400.0f, 400.0f);
    EXPECT_TRUE (e.enterFullscreenRequest);
    EXPECT_TRUE (e.logoDotPressed);  // until the analysis frame has carried it out
}

TEST_F (PointerFixture, LcrBandOnlyWithRoomAboveTheBar)
{
    // With a 90 px bottom bar, a height of 540 leaves exactly 450 px above the bar and 539 leaves
    // 449; only the first lets the click toggle the LCR labels.
    for (const int height : { 540, 539 })
    {
        layOut (714, height, 90, 90);
        auto& e = editor();
        const bool before = static_cast<bool> (parameter (paramId::lcrLabels));
        // The click lands 10 px above the bottom bar's top edge.
        click (300.0f, static_cast<float> (height - 90 - 10));
        const bool after = static_cast<bool> (parameter (paramId::lcrLabels));
        EXPECT_EQ (after != before, height - 90 >= 450) << height;
        if (after != before)
        {
            EXPECT_TRUE (e.lcrLabelsFading);
            EXPECT_EQ (e.lcrLabelsEnabled, after);
            EXPECT_DOUBLE_EQ (static_cast<double> (parameter (paramId::targetLCRLabelsAlpha)), after ? 1.0 : 0.0);
        }
    }
}

TEST_F (PointerFixture, PaintedTargetsArmOnPressAndActOnRelease)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();

    // Grid panel: the edge counts; the release switches to a grid view.
    e.gridPanelOrigin = { 95.0f, 36.0f };
    e.gridPanelWidth = 100.0f;
    e.gridPanelHeight = 24.0f;
    // (195, 60) is the panel's bottom-right corner, origin plus width and height, so a press on
    // the edge arms it.
    press (195.0f, 60.0f);
    EXPECT_TRUE (e.gridPanelClickArmed);
    // The armed panel acts wherever the release lands and turns the mini spectrum off in both the
    // field and the parameter.
    release (500.0f, 500.0f);
    EXPECT_FALSE (e.isMiniSpecActive);
    EXPECT_FALSE (static_cast<bool> (parameter (paramId::isMiniSpecActive)));

    // "Show RMS" eyes.
    e.showRmsSwitchBoundsLeft = { 300.0f, 40.0f, 10.0f, 8.0f };
    click (305.0f, 44.0f);
    EXPECT_TRUE (e.showRmsSwitchReleased);

    // Frequency labels' strip.
    const bool labels = static_cast<bool> (parameter (paramId::frequencyLabels));
    // x 40 lies inside the strip to the left of the pin threshold, so the click toggles the labels
    // and starts their fade.
    click (40.0f, 300.0f);
    EXPECT_NE (static_cast<bool> (parameter (paramId::frequencyLabels)), labels);
    EXPECT_TRUE (e.frequencyLabelsFading);

    // A release with nothing armed only ends a bar drag.
    e.bottomBarDragActive = true;
    e.showRmsSwitchReleased = false;
    release (10.0f, 10.0f);
    EXPECT_FALSE (e.bottomBarDragActive);
    EXPECT_FALSE (e.showRmsSwitchReleased);
}

TEST_F (PointerFixture, SidebarTargetsAndTheColourPicker)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    e.sidebarMode = true;
    e.resized();
    // The colour button gets fixed bounds after resized(), so the band-lock icon beside it lies
    // under x 630.
    e.colorOneButton.setBounds (600, 68, 14, 14);

    // Band-lock icon beside colour one.
    click (630.0f, 70.0f);
    EXPECT_TRUE (e.selectionBandLocked);

    // Note labels: press arms, release asks for the mode fade.
    e.noteLabelRects = { { 600.0f, 200.0f, 30.0f, 10.0f } };
    click (610.0f, 205.0f);
    EXPECT_TRUE (e.noteModeFadeOut);

    // Note-label switch.
    e.noteLabelToggleBounds = { 640, 90, 8, 8 };
    const bool shown = e.noteLabelsShown;
    click (641.0f, 91.0f);
    EXPECT_NE (e.noteLabelsShown, shown);
    EXPECT_TRUE (e.noteLabelsFading);

    // Any press closes the colour picker.
    e.colorPickerOpen = true;
    // A press on the display closes the picker.
    click (300.0f, 300.0f);
    EXPECT_FALSE (e.colorPickerOpen);
}

//==============================================================================
// Drags

TEST_F (PointerFixture, BottomBarDragSnaps)
{
    struct Case { float to; int expected; };
    // The pointer is pressed at y 716, inside an 800 px window whose bar top is at 710. Moving 5
    // px up gives a bar height of 95 and 10 px gives 100, while 4 px leaves it at 90, so the
    // height moves in 5 px steps.
    for (const auto& c : { Case { 711.0f, 95 }, Case { 712.0f, 90 }, Case { 706.0f, 100 } })
    {
        layOut (714, 800, 90, 90);
        auto& e = editor();
        press (300.0f, 716.0f);
        drag ({ 300.0f, 716.0f }, 300.0f, c.to);
        EXPECT_EQ (e.bottomBarHeight, c.expected) << c.to;
        // The snapped height is also written to the parameter while the drag is still going.
        EXPECT_EQ (static_cast<int> (parameter (paramId::bottomBar)), c.expected);
        EXPECT_TRUE (e.bottomBarDragActive);
        release (300.0f, c.to);
    }
}

TEST_F (PointerFixture, DragInTheDisplayPansAndUnpinsOnceItMoves)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    press (300.0f, 300.0f);
    // A press in the display pins the readout first.
    ASSERT_TRUE (e.readoutPinned);

    drag ({ 300.0f, 300.0f }, 300.0f, 300.0f);  // no movement yet: still pinned
    EXPECT_TRUE (e.readoutPinned);

    const float lo = e.logMinFrequency, hi = e.logMaxFrequency;
    drag ({ 300.0f, 300.0f }, 300.0f, 290.0f);  // ten pixels up
    EXPECT_FALSE (e.readoutPinned);
    // The hover row is measured from the top bar's edge: 290 - 90 = 200.
    EXPECT_EQ (e.hoverY.load(), 200);
    EXPECT_FLOAT_EQ (e.logMinFrequency, lo);                  // already at its limit
    EXPECT_LT (e.logMaxFrequency, hi);
    // The parameter must hold the value the shared conversion gives for the new upper limit.
    EXPECT_EQ (static_cast<int> (parameter (paramId::maxFreq)), draxlin::pointer::maxFreqParameterFor (e.logMaxFrequency));
}

//==============================================================================
// Double-click

TEST_F (PointerFixture, DoubleClicksSwitchTheGridLinesWhereTheyLand)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    struct Case { float x, y; bool display, scope; };
    // Rows 505 and 90 lie exactly on the bottom bar's and the top bar's edges, and a double-click
    // there switches neither grid.
    const Case cases[] = {
        { 300, 300, true, false },   // display
        { 300, 550, false, true },   // oscilloscope bar
        { 300, 505, false, false },  // exactly on the bar's edge
        { 300, 90, false, false },   // exactly on the top bar's edge
    };
    for (const auto& c : cases)
    {
        const bool grid = static_cast<bool> (parameter (paramId::gridLines));
        const bool scope = static_cast<bool> (parameter (paramId::oscGridLines));
        // The pin is set again before each case, so each double-click is shown to clear it.
        e.readoutPinned = true;
        doubleClick (c.x, c.y);
        EXPECT_FALSE (e.readoutPinned);
        EXPECT_EQ (static_cast<bool> (parameter (paramId::gridLines)) != grid, c.display) << c.y;
        EXPECT_EQ (static_cast<bool> (parameter (paramId::oscGridLines)) != scope, c.scope) << c.y;
    }
    EXPECT_TRUE (e.gridLinesFading);
    EXPECT_TRUE (e.oscGridLinesFading);
    EXPECT_DOUBLE_EQ (static_cast<double> (parameter (paramId::targetGridLinesAlpha)), 1.0);

    // Full screen: the bar counts as display.
    layOut (714, 595, 0, 90);
    const bool grid = static_cast<bool> (parameter (paramId::gridLines));
    doubleClick (300.0f, 550.0f);
    EXPECT_NE (static_cast<bool> (parameter (paramId::gridLines)), grid);
}

//==============================================================================
// Hover

TEST_F (PointerFixture, CursorOverNoteLabelsAndTheBarsEdge)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();

    // y 503 is 2 px above the bar's edge at 505, which lies inside the grab zone.
    move (300.0f, 503.0f);
    EXPECT_EQ (fake.cursor, PointerCursor::upDownResize);
    EXPECT_TRUE (e.resizeCursorShown);
    move (300.0f, 300.0f);
    EXPECT_EQ (fake.cursor, PointerCursor::normal);
    EXPECT_FALSE (e.resizeCursorShown);

    e.sidebarMode = true;
    e.resized();
    e.noteLabelRects = { { 596.0f, 498.0f, 30.0f, 10.0f } };
    // The label's rect covers the pointer inside the grab zone. The hand cursor is shown, but
    // resizeCursorShown stays set.
    move (600.0f, 503.0f);  // on a label inside the grab zone: the hand wins
    EXPECT_EQ (fake.cursor, PointerCursor::pointingHand);
    EXPECT_TRUE (e.resizeCursorShown);
    const int changes = fake.cursorChanges;
    move (601.0f, 503.0f);
    EXPECT_EQ (fake.cursorChanges, changes);  // the same cursor is not set again
}

TEST_F (PointerFixture, HoverRowReadoutsAndPresence)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    // Entering the window sets the presence colour before any move.
    e.mouseEnter (event (300.0f, 300.0f));
    EXPECT_EQ (e.fadeColorTarget, juce::Colours::lightgrey);

    move (300.0f, 300.0f);
    // 300 - 90 gives row 210, and the readouts fade in.
    EXPECT_EQ (e.hoverY.load(), 210);
    EXPECT_FLOAT_EQ (e.hoverFadeTarget, 1.0f);

    // Over the top bar the readouts fade out; a fade that has all but ended stops.
    e.hoverFadeAlpha = 0.005f;
    move (300.0f, 89.0f);
    EXPECT_FLOAT_EQ (e.hoverFadeTarget, 0.0f);
    // An alpha of 0.005 is treated as finished and is set straight to zero.
    EXPECT_FLOAT_EQ (e.hoverFadeAlpha, 0.0f);
    e.hoverFadeAlpha = 0.5f;
    move (300.0f, 90.0f);  // the top bar's edge still counts as display
    EXPECT_FLOAT_EQ (e.hoverFadeTarget, 1.0f);

    // Pinned, moves leave the row alone.
    e.readoutPinned = true;
    const int pinnedRow = e.hoverY.load();
    // While pinned, the row stays where it was.
    move (300.0f, 400.0f);
    EXPECT_EQ (e.hoverY.load(), pinnedRow);

    // Leaving onto a child keeps the presence colour; leaving the window does not.
    fake.pointerOver = &e.minFreqField;
    // With a child under the pointer, the exit keeps the presence colour.
    e.mouseExit (event (0.0f, 0.0f));
    EXPECT_EQ (e.fadeColorTarget, juce::Colours::lightgrey);
    EXPECT_FLOAT_EQ (e.hoverFadeTarget, 1.0f);  // pinned readouts stay
    fake.pointerOver = nullptr;
    e.mouseExit (event (0.0f, 0.0f));
    EXPECT_EQ (e.fadeColorTarget, juce::Colours::transparentBlack);
}

TEST_F (PointerFixture, LegendHoverCountsFromEnteringTheStrip)
{
    layOut (714, 595, 90, 90);
    auto& e = editor();
    e.sidebarMode = true;
    e.resized();
    // 714 - 75 - 6 = 633, so x 635 is two pixels into the strip.
    const float stripX = static_cast<float> (714 - 75 - 6 + 2);

    fake.nowMs = 1000;
    e.colorPickerLabel.setVisible (true);
    move (stripX, 200.0f);
    EXPECT_TRUE (e.legendHoverActive);
    // The hover start time is taken from the fake clock when the pointer enters the strip.
    EXPECT_EQ (e.legendHoverStartMs, 1000);
    fake.nowMs = 1499;
    move (stripX, 210.0f);
    // At 499 ms after entering, the label is still shown; it hides at 500 ms.
    EXPECT_TRUE (e.colorPickerLabel.isVisible());
    fake.nowMs = 1500;
    move (stripX, 220.0f);
    EXPECT_FALSE (e.colorPickerLabel.isVisible());

    move (stripX - 10.0f, 220.0f);
    EXPECT_FALSE (e.legendHoverActive);
    // Leaving the strip clears both the flag and the start time.
    EXPECT_EQ (e.legendHoverStartMs, 0);
}

namespace
{
// Counts how often the host would hear of a parameter change.
struct ChangeCounter : juce::AudioProcessorValueTreeState::Listener
{
    // Every callback is counted, whichever of the listened-to parameters changed.
    void parameterChanged (const juce::String&, float) override { ++changes; }
    int changes = 0;
};
} // namespace

TEST_F (PointerFixture, DragsWriteParametersOnlyWhenTheyChange)
{
    layOut (714, 595, 90, 90);
    ChangeCounter counter;
    auto& state = processor->valueTreeState;
    // The listener watches only the two range limits and the bottom bar.
    for (const auto* id : { paramId::minFreq, paramId::maxFreq, paramId::bottomBar })
        state.addParameterListener (id, &counter);

    // Sideways in the display: the range stays, so nothing reaches the host.
    press (300.0f, 300.0f);
    // These drags move sideways only, so the range stays the same and no write should reach a
    // listener.
    for (float x = 305.0f; x < 400.0f; x += 5.0f)
        drag ({ 300.0f, 300.0f }, x, 300.0f);
    EXPECT_EQ (counter.changes, 0);

    // Up: each event moves the range and writes it.
    drag ({ 300.0f, 300.0f }, 400.0f, 280.0f);
    EXPECT_GT (counter.changes, 0);

    // The counter is a local, so it is removed from the state before it is destroyed at the end of
    // the test.
    for (const auto* id : { paramId::minFreq, paramId::maxFreq, paramId::bottomBar })
        state.removeParameterListener (id, &counter);
}
