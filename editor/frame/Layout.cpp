#include "editor/frame/BarHeights.h"
#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"
#include "editor/frame/ChromeGeometry.h"
#include "editor/frame/WindowSize.h"

#include <iostream>

namespace
{
constexpr int versionTextMinControlX = 238; // the version text ends left of this

// Without limits (before the constructor sets them) every height counts.
bool isHeightWithinResizeLimits (const juce::ComponentBoundsConstrainer* limits, int height)
{
    return limits == nullptr || height >= limits->getMinimumHeight();
}

// Whether the window's size is one a person gave it, to be stored. Hosts give
// their container of the window passing sizes far outside its limits while
// they attach it: Ardour sizes a VST3 view 1 x 1 and then its real size, and
// an LV2 host's container can start at 1 x 1 too, which the library's LV2
// wrapper hands on through the limits as 300 x 300. Neither is a choice: it
// would reach the host as an edit each time the window opens, and the stored
// size would follow it. A person only ever reaches sizes within the limits,
// through the resize corner, the Standalone's window or a host window's edge
// (the host's container then has the window's size), so both the window and
// its container must be within them.
bool isSizeToStore (const juce::Component& editor)
{
    if (! draxlin::window::isWithinLimits (editor.getWidth(), editor.getHeight()))
        return false;

    const auto* container = editor.getParentComponent();
    if (container == nullptr)
        return true;

    const auto area = editor.getLocalArea (container, container->getLocalBounds());
    return draxlin::window::isWithinLimits (area.getWidth(), area.getHeight());
}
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

    // The bottom bar gives way to the display area. The top bar keeps its
    // height, except that a restored or automated one taller than the window
    // less the display area's minimum would leave no display at all.
    // A height below the window's minimum is a host's passing state, not a
    // size the user chose (Ardour sizes a VST3 view 1 x 1 before its real
    // size): the bars keep their heights through it, or the top bar would
    // collapse to 0, which is full screen, the oscilloscope bar would close,
    // and neither would come back with the real size.
    if (isHeightWithinResizeLimits (getConstrainer(), height))
    {
        topBarHeight = draxlin::bars::limitTopBarHeight (topBarHeight, height);
        bottomBarHeight = draxlin::bars::bottomBarHeightAfterResize (bottomBarHeight, height, topBarHeight);
    }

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
        exitFullscreenButton.setBounds (draxlin::chrome::exitButtonBounds (width));
    exitFullscreenButton.setVisible (topBarHeight == 0);
    repaint();
    if (topBarHeight != 0)
        settingsButton.setBounds (draxlin::chrome::settingsButtonBounds (width));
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
    placePresetMessage();

    // Before painting has built the gradient cache once, building it is left to painting.
    if (gradientCacheBuilt)
        updateGradientCache();

    // Only the image's size is used: the display area's, never below one pixel.
    const int areaHeight = draxlin::bars::displayAreaImageHeight (height, topBarHeight, bottomBarHeight);
    spectrogramAreaImage = spectrogramAreaImage.rescaled (juce::jmax (1, width), areaHeight,
                                                          juce::Graphics::mediumResamplingQuality);

    // A frozen capture never survives a resize.
    isFrozen = false;
    updateFreezeButtonPosition();

    if (suppressNextSizeSave)
        suppressNextSizeSave = false;
    else if (isSizeToStore (*this))
        storeWindowSize (width, height);

    std::cout << width << std::endl;
    std::cout << height << std::endl;
}

// The constructor's pass at the stored size, a restore and a preset load write
// the size the parameters already hold; a size that differs is a person's
// resize, and an edit of the session.
void DRAXLINAudioProcessorEditor::storeWindowSize (int width, int height)
{
    const auto& parameters = audioProcessor.parameters;
    const bool changed = parameters.liveInteger (draxlin::paramId::guiWidthState) != width
                         || parameters.liveInteger (draxlin::paramId::guiHeightState) != height;
    parameters.set (draxlin::paramId::guiWidthState, width);
    parameters.set (draxlin::paramId::guiHeightState, height);
    if (changed)
        personEdits.noteResize();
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
