/*
 * Places the grid-options panel's controls from the editor's panel origin, height and width
 * members, so resized sets those first and then calls updateGridSlidersPosition. In the bar view
 * or full screen, all five controls and the three value labels are hidden. Otherwise the three
 * sliders stack inside the panel, the mini-spectrum button sits at its right end, and the
 * width-mode button sits at its left end.
 */
#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

using namespace draxlin::placement;

namespace
{
constexpr float sliderInsetX = 21.0f;         // right of the width-mode button
constexpr float sliderRightMargin = 36.0f;    // left of the mini-spectrum button
constexpr float iconButtonWidth = 20.0f;
constexpr float miniSpecButtonMaxX = 456.0f;  // 476 less its own width
} // namespace

void DRAXLINAudioProcessorEditor::updateGridSlidersPosition()
{
    juce::Component* panelControls[] = { &numColumnsSliderGroup.slider, &alphaDecaySliderGroup.slider,
                                         &numRowsSliderGroup.slider, &miniSpecButton, &widthModeButton };
    juce::Label* valueLabels[] = { &numColumnsValueLabel, &alphaDecayValueLabel, &numRowsValueLabel };

    // The panel is a grid-view control: the bar view and full screen have none.
    if (isMiniSpecActive || topBarHeight == 0)
    {
        for (auto* control : panelControls)
            control->setVisible (false);
        for (auto* label : valueLabels)
            label->setVisible (false);
        return;
    }

    const float ox = gridPanelOrigin.x;
    const float oy = gridPanelOrigin.y;
    const float gh = gridPanelHeight;
    const float gw = gridPanelWidth;

    // Three slider rows 10 px apart, centred in the panel's height.
    numColumnsSliderGroup.slider.setBounds (truncatedBounds (ox + sliderInsetX, oy - 7.0f + gh / 4.0f,
                                                             gw - sliderRightMargin, gh / 2.0f));
    // With oy 36 and gh 24, gh / 4 is 6, so this row's top is 36 + 3 + 6 = 45. The rows above and
    // below start at 35 and 55, each 12 high and gw − 36 wide.
    alphaDecaySliderGroup.slider.setBounds (truncatedBounds (ox + sliderInsetX, oy + 3.0f + gh / 4.0f,
                                                             gw - sliderRightMargin, gh / 2.0f));
    numRowsSliderGroup.slider.setBounds (truncatedBounds (ox + sliderInsetX, oy + 13.0f + gh / 4.0f,
                                                          gw - sliderRightMargin, gh / 2.0f));
    // The button's left edge is the panel's right edge less its 20 px width, kept within 0 to 456.
    // For example, gw 400 gives 475, which is clamped to 456.
    miniSpecButton.setBounds (truncatedBounds (juce::jlimit (0.0f, miniSpecButtonMaxX, ox + gw - iconButtonWidth),
                                               oy - 1.0f, iconButtonWidth, gh + 2.0f));
    widthModeButton.setBounds (truncatedBounds (ox, oy - 1.0f, iconButtonWidth, gh + 2.0f));

    for (auto* control : panelControls)
        control->setVisible (true);

    const auto labelBounds = sliderValueLabelBounds (getWidth(), sidebarWidth);
    for (auto* label : valueLabels)
    {
        label->setBounds (labelBounds);
        // The labels share one set of bounds taken from the editor and sidebar widths, and this
        // method always leaves them hidden.
        label->setVisible (false);
    }
}
