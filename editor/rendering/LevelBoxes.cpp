#include "editor/frame/PluginEditor.h"
#include "editor/rendering/LevelBoxSteps.h"
#include "editor/rendering/RgbColour.h"

#include <algorithm>
#include <utility>

namespace
{
// The block peaks (left, right) the boxes and the overload pulse show. Only a
// processed block writes them, so once the audio counts as stopped (no
// blocks, or bypassed ones) they would hold the last block's level for good:
// from then on the boxes and the pulse read silence and fall as they do in it.
std::pair<float, float> levelBoxBlockPeaks (const DRAXLINAudioProcessor& processor)
{
    if (! processor.audioActive.load())
        return { 0.0f, 0.0f };
    // The audio thread writes the block peaks; each is read once, whole.
    return { processor.blockPeakLeft.load (std::memory_order_relaxed),
             processor.blockPeakRight.load (std::memory_order_relaxed) };
}
} // namespace

// The same shape as a rounded-rectangle fill, kept until the control moves.
const juce::Path& DRAXLINAudioProcessorEditor::levelBoxPath (size_t entry, juce::Rectangle<float> box)
{
    auto& path = levelBoxPaths[entry];
    if (levelBoxPathBounds[entry] != box || path.isEmpty())
    {
        path.clear();
        path.addRoundedRectangle (box, draxlin::geometry::levelBoxCorner);
        levelBoxPathBounds[entry] = box;
    }
    return path;
}

void DRAXLINAudioProcessorEditor::stepOverloadPulse (int steps)
{
    using namespace draxlin::levelboxes;

    const auto [peakLeft, peakRight] = levelBoxBlockPeaks (audioProcessor);
    const auto inputGainDb = static_cast<float> (inputGainSlider.getValue());
    const auto colorTwo = draxlin::opaqueRgb (colorTwoButtonRgb);

    for (int i = 0; i < steps; ++i)
    {
        const auto overload = stepOverload ({ overloadPulse, overloadRising, overloadQuietFrames }, peakLeft, peakRight,
                                            inputGainDb);
        overloadPulse = overload.pulse;
        overloadRising = overload.rising;
        overloadQuietFrames = overload.quietFrames;
        pushColor (overloadColorBuffer, overloadColor (colorTwo, overloadPulse), overloadRingSize);
    }
}

// The overload pulse, then one level box under each visible top-bar control.
// Returns the meter geometry the level bars are drawn on: the span of the
// visible controls, or the fallback while the panel is open or in full screen.
DRAXLINAudioProcessorEditor::LevelMeterGeometry DRAXLINAudioProcessorEditor::paintLevelBoxesAndOverloadPulse (juce::Graphics& g,
                                                                                                          const PaintSteps& steps)
{
    using namespace draxlin::levelboxes;

    const auto colorOne = draxlin::opaqueRgb (colorOneButtonRgb);
    const auto colorTwo = draxlin::opaqueRgb (colorTwoButtonRgb);

    // The pulse takes one step for each timer tick since the previous paint
    // (less those taken ahead of the layers that read it), the rings one for
    // each tick: nothing reads them before they are drawn here.
    stepOverloadPulse (steps.metersAtTheirLayer());

    if (settingsPanelOpen)
        return levelMeterGeometry();

    const auto controls = levelBoxControls();
    int visible = 0;
    for (const auto& control : controls)
        visible += control.first->isVisible() ? 1 : 0;

    // With a count that has no band table no box is drawn, but the meters
    // still take their place from the controls.
    const auto bands = bandTable (visible);
    const float step = visible >= 2 ? 1.0f / static_cast<float> (visible - 1) : 0.0f;
    const auto [peakLeft, peakRight] = levelBoxBlockPeaks (audioProcessor);
    const float level = gainedPeak (peakLeft, peakRight, static_cast<float> (inputGainSlider.getValue()));
    float proportion = 0.0f;
    int index = 0;

    for (size_t entry = 0; entry < std::size (controls); ++entry)
    {
        const auto& [control, ring] = controls[entry];
        if (! control->isVisible())
            continue;

        const auto bounds = control->getBounds();
        if (bands)
        {
            // One colour for all the paint's steps: past a ring's length, more
            // pushes of it leave the same colours in the ring.
            const auto colour = boxColor (colorOne, colorTwo, proportion, bandFill (bands->first[index], level));
            for (int i = 0; i < std::min (steps.count, levelRingSize); ++i)
                pushColor (*ring, colour, levelRingSize);
            g.setColour (meanColor (*ring, levelRingSize));
            g.fillPath (levelBoxPath (entry, draxlin::geometry::levelBox (bounds)));
        }

        ++index;
        proportion += step;
    }

    return levelMeterGeometry();
}

std::array<std::pair<juce::Component*, DRAXLINAudioProcessorEditor::ColorBuffer*>, 7> DRAXLINAudioProcessorEditor::levelBoxControls()
{
    // The two field pairs that share a ring are never shown together.
    return { { { &minFreqField, &levelColorBuffers[0] },      { &maxFreqField, &levelColorBuffers[1] },
               { &bufferSpeedField, &levelColorBuffers[0] },  { &masterTuningField, &levelColorBuffers[1] },
               { &monoToggleButton, &levelColorBuffers[4] },  { &freezeButton, &levelColorBuffers[5] },
               { &displayModeButton, &levelColorBuffers[6] } } };
}

// The span of the visible controls, the fallback while the settings panel is
// open, or the fixed span in full screen.
DRAXLINAudioProcessorEditor::LevelMeterGeometry DRAXLINAudioProcessorEditor::levelMeterGeometry()
{
    auto& visibleBounds = visibleTopBarControlBounds; // kept, so no paint allocates it
    visibleBounds.clear();
    if (! settingsPanelOpen)
        for (const auto& control : levelBoxControls())
            if (control.first->isVisible())
                visibleBounds.push_back (control.first->getBounds());

    const auto m = draxlin::geometry::meterGeometry (visibleBounds, settingsPanelOpen, topBarHeight);
    return { m.minX, m.maxRight, m.barY };
}
