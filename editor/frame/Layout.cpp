#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

#include <iostream>

namespace
{
// The display area between the bars keeps at least this height while the
// bottom bar has height to give.
constexpr int minimumDisplayHeight = 120;
constexpr int versionTextMinControlX = 238; // the version text ends left of this
constexpr int gearSize = 18;
constexpr int exitButtonSize = 20;
} // namespace

void DRAXLINAudioProcessorEditor::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    // A new height releases a pinned readout row: its row may no longer exist.
    if (height != lastResizeHeight)
    {
        readoutPinned = false;
        lastResizeHeight = height;
    }

    // The top bar is never reduced; the bottom bar gives way.
    const int room = height - topBarHeight;
    if (room - bottomBarHeight < minimumDisplayHeight)
        bottomBarHeight = room < minimumDisplayHeight ? 0 : room - minimumDisplayHeight;

    updateSidebarDisplayButtonPosition();
    updateFreezeButtonPosition();
    updateMonoButtonPosition();
    updateBrightnessFloorSliderPosition();
    updateDynamicRangeSliderPosition();
    updateColorButtonPositions();
    updateColorSliderPosition();
    updateOscSlidersPosition();
    updateAmpSlidersPosition();
    updateInputGainSliderPosition();
    updateSlopeWeightSliderPosition();

    // Top-right icons: the exit cross in full screen, the gear otherwise.
    if (topBarHeight == 0)
        exitFullscreenButton.setBounds (width - 25, 5, exitButtonSize, exitButtonSize);
    exitFullscreenButton.setVisible (topBarHeight == 0);
    repaint();
    if (topBarHeight != 0)
        settingsButton.setBounds (width - 25, 11, gearSize, gearSize);
    settingsButton.setVisible (topBarHeight != 0);

    adjustButtonAndTextboxPositions();
    updateLabelPositionArrowButtonPosition();

    gridPanelOrigin = { 95.0f, 36.0f };
    gridPanelHeight = 24.0f;
    gridPanelWidth = computeGridPanelWidth();
    updateGridSlidersPosition();

    // The construction pass at 300 x 300 runs before any child is set up.
    if (! suppressNextSizeSave)
        updateLabelPositions (0, 0, false, false);

    updateVersionLabelVisibleFlag();

    // Before painting has built the gradient cache once, building it is left to painting.
    if (gradientCacheBuilt)
        updateGradientCache();

    // Only the image's size is used: the display area's. A top bar taller than
    // the window leaves no area; keep one pixel rather than an invalid image.
    const int areaHeight = juce::jmax (1, height - topBarHeight - bottomBarHeight);
    spectrogramAreaImage = spectrogramAreaImage.rescaled (juce::jmax (1, width), areaHeight,
                                                          juce::Graphics::mediumResamplingQuality);

    // A frozen capture never survives a resize.
    isFrozen = false;
    updateFreezeButtonPosition();

    if (suppressNextSizeSave)
    {
        suppressNextSizeSave = false;
    }
    else
    {
        audioProcessor.valueTreeState.getParameterAsValue ("guiWidthState").setValue (width);
        audioProcessor.valueTreeState.getParameterAsValue ("guiHeightState").setValue (height);
    }

    std::cout << width << std::endl;
    std::cout << height << std::endl;
}

float DRAXLINAudioProcessorEditor::computeGridPanelWidth() const
{
    juce::Array<int> visibleXs;
    for (const juce::Component* control : std::initializer_list<const juce::Component*> { &minFreqField, &maxFreqField,
                                            &bufferSpeedField, &masterTuningField, &monoToggleButton,
                                            &freezeButton, &displayModeButton })
        if (control->isVisible())
            visibleXs.add (control->getX());

    return draxlin::placement::gridPanelWidthFor (visibleXs);
}

void DRAXLINAudioProcessorEditor::updateVersionLabelVisibleFlag()
{
    // With none of the three visible (full screen in the wide top bar) the flag keeps its value.
    for (const juce::Component* control : std::initializer_list<const juce::Component*> { &minFreqField, &bufferSpeedField,
                                            &monoToggleButton })
    {
        if (control->isVisible())
        {
            versionLabelVisible = control->getX() > versionTextMinControlX;
            return;
        }
    }
}
