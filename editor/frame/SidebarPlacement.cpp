/*
 * Lays out the sidebar's controls: four strip sliders, two colour swatches, the hue and shade
 * sliders, the oscilloscope window slider with its six buttons, and the amplitude sliders.
 * Positions come from computeSidebarGeometry or fixed offsets from the right and bottom edges.
 * Each method reads the current width, height, bar heights and sidebarWidth, so it must run again
 * after any of them changes. The amplitude sliders stay hidden, every value label stays hidden,
 * and the other controls show only in sidebar mode.
 */
#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

using namespace draxlin::placement;

namespace
{
// Also the width of the hue slider.
constexpr int stripSliderWidth = 20;
constexpr int colorButtonSize = 14;
constexpr int shadeSliderWidth = 17;

// Shows a sidebar slider at its bounds in the sidebar layout and hides it in
// the wide one; its value label only ever moves with it and stays hidden.
void placeSidebarSlider (juce::Slider& slider, juce::Label& valueLabel, bool sidebarMode,
                         juce::Rectangle<int> bounds, juce::Rectangle<int> labelBounds)
{
    // Bounds change only in sidebar mode, so a hidden slider keeps its last sidebar position until
    // the mode returns.
    if (sidebarMode)
    {
        slider.setBounds (bounds);
        valueLabel.setBounds (labelBounds);
    }
    slider.setVisible (sidebarMode);
    valueLabel.setVisible (false);
}
} // namespace

void DRAXLINAudioProcessorEditor::updateDynamicRangeSliderPosition()
{
    // The four strip sliders fill a two-by-two grid: columns xB and xC, rows upper and lower.
    const auto g = computeSidebarGeometry (getWidth(), getHeight(), topBarHeight, sidebarWidth);
    placeSidebarSlider (dynamicRangeSlider, dynamicRangeValueLabel, sidebarMode,
                        { g.xB, g.upperY, stripSliderWidth, g.upperHeight },
                        sliderValueLabelBounds (getWidth(), sidebarWidth));
}

void DRAXLINAudioProcessorEditor::updateSlopeWeightSliderPosition()
{
    const auto g = computeSidebarGeometry (getWidth(), getHeight(), topBarHeight, sidebarWidth);
    placeSidebarSlider (slopeWeightSlider, slopeWeightValueLabel, sidebarMode,
                        { g.xC, g.upperY, stripSliderWidth, g.upperHeight },
                        sliderValueLabelBounds (getWidth(), sidebarWidth));
}

void DRAXLINAudioProcessorEditor::updateBrightnessFloorSliderPosition()
{
    const auto g = computeSidebarGeometry (getWidth(), getHeight(), topBarHeight, sidebarWidth);
    placeSidebarSlider (brightnessFloorSlider, brightnessFloorValueLabel, sidebarMode,
                        { g.xB, g.lowerY, stripSliderWidth, g.lowerHeight },
                        sliderValueLabelBounds (getWidth(), sidebarWidth));
}

void DRAXLINAudioProcessorEditor::updateInputGainSliderPosition()
{
    const auto g = computeSidebarGeometry (getWidth(), getHeight(), topBarHeight, sidebarWidth);
    placeSidebarSlider (inputGainSlider, inputGainValueLabel, sidebarMode,
                        { g.xC, g.lowerY, stripSliderWidth, g.lowerHeight },
                        sliderValueLabelBounds (getWidth(), sidebarWidth));
}

void DRAXLINAudioProcessorEditor::updateColorButtonPositions()
{
    // The two swatches sit at the ends of the colour picker's hue slider.
    if (sidebarMode)
    {
        // With a 120 px sidebar: 75 + 7, so both swatches start 82 px left of the right edge.
        const int x = getWidth() - (5 * sidebarWidth) / 8 - 7;
        // The first swatch starts 22 px above the top bar's lower edge. The second starts 109 px
        // above the window's bottom.
        colorOneButton.setBounds (x, topBarHeight - 22, colorButtonSize, colorButtonSize);
        colorTwoButton.setBounds (x, getHeight() - 109, colorButtonSize, colorButtonSize);
    }
    colorOneButton.setVisible (sidebarMode);
    colorTwoButton.setVisible (sidebarMode);
}

void DRAXLINAudioProcessorEditor::updateColorSliderPosition()
{
    const bool shown = sidebarMode && colorPickerOpen;

    if (shown)
    {
        const auto g = computeSidebarGeometry (getWidth(), getHeight(), topBarHeight, sidebarWidth);
        // From T - 9 down to H - 108, the shade sliders 2 px shorter at each end.
        const int hueHeight = std::abs (topBarHeight + 99 - getHeight());
        hueSlider.setBounds (g.xA, topBarHeight - 9, stripSliderWidth, hueHeight);
        // The shade sliders flank the hue slider: the left one ends at its left edge, the right
        // one starts 19 px in.
        shadeSliderLeft.setBounds (g.xA - shadeSliderWidth, topBarHeight - 7, shadeSliderWidth, hueHeight - 4);
        shadeSliderRight.setBounds (g.xA + 19, topBarHeight - 7, shadeSliderWidth, hueHeight - 4);
    }

    hueSlider.setVisible (shown);
    shadeSliderLeft.setVisible (shown);
    shadeSliderRight.setVisible (shown);
}

void DRAXLINAudioProcessorEditor::updateOscSlidersPosition()
{
    const int w = getWidth();
    const int h = getHeight();
    const float s = static_cast<float> (sidebarWidth);
    const float gh = gridPanelHeight;

    // Starts 38 px inside the sidebar's left edge and, at sidebarWidth - 40 wide, ends 2 px short
    // of the window's right edge.
    oscWindowSliderGroup.slider.setBounds (w + 38 - sidebarWidth, h - 90, sidebarWidth - 40, 20);

    // Two rows of three icon buttons in the sidebar's three columns
    // (85, 55 and 25 px from the right edge with a 120 px sidebar).
    juce::Button* rows[2][3] = { { &oscFilledInButton, &oscShadedButton, &oscNormalizedButton },
                                 { &oscChannelSeparatedButton, &oscPeakButton, &oscMidSideButton } };
    // The lower row is placed first at h - 73. The upper row's y grows with gridPanelHeight, h -
    // 63 + gh.
    const float rowY[2] = { static_cast<float> (h - 73), static_cast<float> (h - 90) + 27.0f + gh };
    // The columns are 30 px apart at any sidebar width and shift by 0.625 of it.
    const float columnX[3] = { static_cast<float> (w) - 10.0f - 0.625f * s, static_cast<float> (w) + 20.0f - 0.625f * s,
                               static_cast<float> (w) + 50.0f - 0.625f * s };

    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            rows[r][c]->setBounds (truncatedBounds (columnX[c], rowY[r], 20.0f, gh + 2.0f));

    oscWindowSliderGroup.slider.setVisible (sidebarMode);
    for (auto& row : rows)
        for (auto* button : row)
            button->setVisible (sidebarMode);

    // The value label gets bounds even outside sidebar mode, unlike the sliders above, and is
    // always hidden.
    oscWindowValueLabel.setBounds (sliderValueLabelBounds (w, sidebarWidth));
    oscWindowValueLabel.setVisible (false);
}

void DRAXLINAudioProcessorEditor::updateAmpSlidersPosition()
{
    // These sliders are never shown: they hold the oscilloscope gains for their
    // parameter attachments. Their bounds follow the bottom bar all the same.
    const int a = getWidth() - sidebarWidth;
    // The sliders start 7 px below the bottom bar's top and end 6 px above its bottom, hence the
    // height minus 13.
    const int y = getHeight() - bottomBarHeight + 7;
    const int sliderHeight = bottomBarHeight - 13;

    // Three 6 px strips on a 10 px pitch, starting 5 px inside the sidebar's left edge.
    leftAmpOscSliderGroup.slider.setBounds (a + 5, y, 6, sliderHeight);
    stereoAmpOscSliderGroup.slider.setBounds (a + 15, y, 6, sliderHeight);
    rightAmpOscSliderGroup.slider.setBounds (a + 25, y, 6, sliderHeight);

    const auto labelBounds = sliderValueLabelBounds (getWidth(), sidebarWidth);
    for (auto* group : { &leftAmpOscSliderGroup, &stereoAmpOscSliderGroup, &rightAmpOscSliderGroup })
        group->slider.setVisible (false);
    for (auto* label : { &leftAmpOscValueLabel, &stereoAmpOscValueLabel, &rightAmpOscValueLabel })
    {
        label->setBounds (labelBounds);
        label->setVisible (false);
    }
}
