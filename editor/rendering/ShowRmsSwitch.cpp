#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/rendering/ChromeMaths.h"
#include "processor/ParameterAccess.h"

namespace chrome = draxlin::chrome;

namespace
{
// The eye's outline at (x, y) and scale s, its corners rounded.
juce::Path eyeOutline (juce::Point<float> eye, float s)
{
    const float x = eye.x, y = eye.y;
    juce::Path path;
    path.startNewSubPath (x, y + 4.5f * s);
    path.quadraticTo (x + 5.25f * s, y - 1.8f * s, x + 10.5f * s, y + 4.5f * s);
    path.quadraticTo (x + 5.25f * s, y + 10.8f * s, x, y + 4.5f * s);
    path.closeSubPath();
    return path.createPathWithRoundedCorners (2.0f * s);
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter);
}

chrome::ShowRmsState showRmsStateOf (const DRAXLINAudioProcessorEditor& e)
{
    return { e.showRmsHoverAlpha,  e.showRmsPupilAlpha,   e.rmsTextAlpha,      e.rmsBoxAlpha,
             e.showRmsHoverFrames, e.showRmsHoverLatched, e.showRmsTextValues, e.showRmsSwitchReleased };
}
} // namespace

// The readouts are drawn before the switch, with the state its previous step
// left. A paint that takes several steps shows them the state one step short
// of where the switch is going: all its steps but the last, taken here on a copy.
DRAXLINAudioProcessorEditor::RmsReadoutLook DRAXLINAudioProcessorEditor::rmsReadoutLook (const PaintSteps& steps) const
{
    const bool over = mouseOverShowRmsSwitch;
    const auto state = steps.drawn (showRmsStateOf (*this), [over] (chrome::ShowRmsState s)
    {
        chrome::stepShowRms (s, over);
        return s;
    });
    return { state.textAlpha, state.boxAlpha, state.showValues };
}

// Two eyes, one after each RMS readout; a click on either hides or shows the
// RMS values once the animation has closed the eyes.
void DRAXLINAudioProcessorEditor::drawShowRmsSwitch (juce::Graphics& g, const PaintSteps& steps)
{
    auto state = showRmsStateOf (*this);
    auto store = [this, &state]
    {
        showRmsHoverAlpha = state.hoverAlpha;
        showRmsPupilAlpha = state.pupilAlpha;
        rmsTextAlpha = state.textAlpha;
        rmsBoxAlpha = state.boxAlpha;
        showRmsHoverFrames = state.hoverFrames;
        showRmsHoverLatched = state.latched;
        showRmsTextValues = state.showValues;
        showRmsSwitchReleased = state.released;
    };

    // The fades take one step for each timer tick since the previous paint;
    // while the switch rests the ticks pass without a step.
    if (settingsPanelOpen || topBarHeight == 0)
    {
        chrome::restShowRms (state);
        store();
        return;
    }

    // The eyes belong to the RMS readouts: where the level boxes found no
    // room for a meter (a window narrower than its limits, whose top-bar
    // controls have no width), there are no readouts, so no switch is drawn
    // and none can be clicked.
    if (! draxlin::geometry::meterGeometry (visibleTopBarControlBounds, settingsPanelOpen, topBarHeight).isSet())
    {
        chrome::restShowRms (state);
        store();
        showRmsSwitchBoundsLeft = showRmsSwitchBoundsRight = {};
        return;
    }

    state = steps.kept (state, [this] (chrome::ShowRmsState s)
    {
        // Only a click on the switch leads here: the switch the person asked
        // for is carried out now, an edit of the session.
        if (chrome::stepShowRms (s, mouseOverShowRmsSwitch))
        {
            audioProcessor.parameters.set (draxlin::paramId::showRMS_TextValues, s.showValues);
            personEdits.noteEdit();
        }
        return s;
    });
    store();

    const std::optional<float> anchor = minFreqField.isVisible() ? std::optional<float> (static_cast<float> (minFreqField.getRight()))
                                                                 : std::nullopt;
    const auto eyes = draxlin::geometry::showRmsEyes (rmsTextBoxLeft, rmsTextBoxRight, anchor, showRmsSwitchArmed);
    const float s = eyes.scale;
    showRmsSwitchBoundsLeft = eyes.leftBounds;
    showRmsSwitchBoundsRight = eyes.rightBounds;

    const float fadeLeft = peakBarAnimLeft.fade;
    const float fadeRight = peakBarAnimRight.fade;
    const juce::Point<float> centreOffset (5.25f * s, 4.5f * s);
    const auto centreLeft = eyes.left + centreOffset;
    const auto centreRight = eyes.right + centreOffset;
    const juce::PathStrokeType stroke (2.5f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (juce::Colours::lightgrey.withAlpha (std::min (showRmsHoverAlpha, fadeLeft)));
    g.strokePath (eyeOutline (eyes.left, s), stroke);
    g.setColour (juce::Colours::lightgrey.withAlpha (std::min (showRmsHoverAlpha, fadeRight)));
    g.strokePath (eyeOutline (eyes.right, s), stroke);

    constexpr float pupilDiameter = 6.75f, innerDotDiameter = 3.375f;
    g.setColour (juce::Colours::black.withAlpha (std::min (showRmsPupilAlpha, fadeLeft)));
    fillCircle (g, centreLeft, pupilDiameter * s);
    g.setColour (juce::Colours::black.withAlpha (std::min (showRmsPupilAlpha, fadeRight)));
    fillCircle (g, centreRight, pupilDiameter * s);

    g.setColour (juce::Colours::lightgrey.withAlpha (std::min (showRmsHoverAlpha, fadeLeft)));
    fillCircle (g, centreLeft, innerDotDiameter * s);
    g.setColour (juce::Colours::lightgrey.withAlpha (std::min (showRmsHoverAlpha, fadeRight)));
    fillCircle (g, centreRight, innerDotDiameter * s);
}
