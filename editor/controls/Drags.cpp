#include "editor/controls/PointerMath.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

#include <cmath>

namespace pointer = draxlin::pointer;
namespace paramId = draxlin::paramId;

namespace
{
// The pan's zone reaches this far into the sidebar, over the strip.
constexpr int panReachIntoSidebar = 38;
} // namespace

// A drag resizes the oscilloscope bar by its edge, or else pans the frequency
// range; once it has taken the edge it resizes until the release.
void DRAXLINAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);
    const int x = e.x, y = e.y, w = getWidth(), h = getHeight();
    const auto& parameters = audioProcessor.parameters;

    const float deltaUp = dragLastY - static_cast<float> (y);
    dragLastY = static_cast<float> (y);

    if (draxlin::geometry::isInBottomBarGrabRows (y, h, bottomBarHeight) || bottomBarDragActive)
    {
        auto resized = pointer::resizeBottomBar (bottomBarHeight, deltaUp, h, topBarHeight);
        bottomBarHeight = resized.height;
        bottomBarSnapHeights = std::move (resized.snapHeights);
        bottomBarDragActive = true;
    }

    // Only a change reaches the host: a drag sends dozens of events a second,
    // and each write would be an automation point.
    if (static_cast<int> (parameters.stored (paramId::bottomBar)) != bottomBarHeight)
        parameters.set (paramId::bottomBar, bottomBarHeight);
    updateAmpSlidersPosition();

    if (bottomBarDragActive)
        return;

    const auto press = mouseDownPosition;
    auto inDisplay = [&] (float px, float py)
    {
        if (topBarHeight != 0 && ! (static_cast<float> (topBarHeight) < py && py < static_cast<float> (h - bottomBarHeight)))
            return false;
        return ! sidebarMode || px < static_cast<float> (w - sidebarWidth + panReachIntoSidebar);
    };
    if (! inDisplay (static_cast<float> (x), static_cast<float> (y)) || ! inDisplay (press.x, press.y))
        return;

    // Only a click that did not move leaves the readout pinned.
    if (juce::roundToInt (e.position.getDistanceFrom (press)) >= 1)
    {
        readoutPinned = false;
        hoverY.store (y - topBarHeight);
    }

    const auto step = pointer::panRange ({ logMinFrequency, logMaxFrequency }, deltaUp);
    if (step.outcome == pointer::RangeOutcome::stored)
    {
        logMinFrequency = step.range.lo;
        logMaxFrequency = step.range.hi;
        minFreqField.setText (pointer::frequencyFieldText (step.range.lo), false);
        maxFreqField.setText (pointer::frequencyFieldText (step.range.hi), false);
        auto write = [&parameters] (const char* id, int value)
        {
            if (static_cast<int> (parameters.stored (id)) != value)
                parameters.set (id, value);
        };
        write (paramId::minFreq, pointer::minFreqParameterFor (step.range.lo));
        write (paramId::maxFreq, pointer::maxFreqParameterFor (step.range.hi));
    }

    isFrozen = false;
    updateFreezeButtonPosition();
    repaint();
}
