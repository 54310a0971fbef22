/*
 * Checks where the grid view's panel controls go: three sliders plus the mini-spectrum and
 * width-mode buttons. They stay hidden while the mini spectrum is active or while the top bar is
 * 0, which is full screen. In a grid view, the slider width and the mini-spectrum button's x
 * follow the window width. Tests flip isMiniSpecActive directly, then either resize or call
 * updateGridSlidersPosition to run the placement again.
 */
#include "tests/editor_frame/EditorFixture.h"

using draxlin::test::EditorFixture;

class GridPanelPlacement : public EditorFixture
{
protected:
    // The five controls that appear and disappear together with the grid panel.
    std::vector<juce::Component*> panelControls()
    {
        auto& e = editor();
        return { &e.numColumnsSliderGroup.slider, &e.alphaDecaySliderGroup.slider, &e.numRowsSliderGroup.slider,
                 &e.miniSpecButton, &e.widthModeButton };
    }
};

TEST_F (GridPanelPlacement, HiddenInTheBarView)
{
    ASSERT_TRUE (editor().isMiniSpecActive);
    for (auto* control : panelControls())
        EXPECT_FALSE (control->isVisible());
}

TEST_F (GridPanelPlacement, GridViewSlidersByWindowWidth)
{
    struct Case
    {
        int width;
        int sliderWidth;
        int miniSpecX;
    };
    // The slider is 36 px narrower than the panel, and the panel ends 105 px before the leftmost
    // top-bar control. At 714 px the first field is at 239, so 239 - 105 = 134 and 134 - 36 = 98.
    // The button's x is always 116 + sliderWidth - 5.
    const Case cases[] = {
        { 1000, 335, 446 }, // never wider than 371
        { 500, 130, 241 },  // narrow bar: the Mono button at 271 bounds it
        { 300, 29, 140 },
        { 714, 98, 209 },   // panel 134 wide: ends 10 px before the first field at 239
    };

    auto& e = editor();
    e.isMiniSpecActive = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        e.setSize (c.width, 595);
        for (auto* control : panelControls())
            EXPECT_TRUE (control->isVisible());

        EXPECT_EQ (e.numColumnsSliderGroup.slider.getBounds(), juce::Rectangle<int> (116, 35, c.sliderWidth, 12));
        EXPECT_EQ (e.alphaDecaySliderGroup.slider.getBounds(), juce::Rectangle<int> (116, 45, c.sliderWidth, 12));
        EXPECT_EQ (e.numRowsSliderGroup.slider.getBounds(), juce::Rectangle<int> (116, 55, c.sliderWidth, 12));
        EXPECT_EQ (e.miniSpecButton.getBounds(), juce::Rectangle<int> (c.miniSpecX, 35, 20, 26));
        EXPECT_EQ (e.widthModeButton.getBounds(), juce::Rectangle<int> (95, 35, 20, 26));
        // The columns value label is placed at the right edge, 55 px in, but stays hidden.
        EXPECT_EQ (e.numColumnsValueLabel.getBounds(), juce::Rectangle<int> (c.width - 55, 86, 55, 20));
        EXPECT_FALSE (e.numColumnsValueLabel.isVisible());
    }
}

TEST_F (GridPanelPlacement, HiddenInFullScreenEvenInAGridView)
{
    auto& e = editor();
    e.isMiniSpecActive = false;
    e.topBarHeight = 0;
    e.updateGridSlidersPosition();
    for (auto* control : panelControls())
        EXPECT_FALSE (control->isVisible());
}

TEST_F (GridPanelPlacement, MiniSpectrumButtonStaysInsideTheTopBar)
{
    auto& e = editor();
    e.isMiniSpecActive = false;

    // The button's x is held in range at both ends: 456 for a 500 px panel, and 0 for -105, the
    // width gridPanelWidthFor returns when no control is visible.
    e.gridPanelWidth = 500.0f;
    e.updateGridSlidersPosition();
    EXPECT_EQ (e.miniSpecButton.getX(), 456);

    e.gridPanelWidth = -105.0f;
    e.updateGridSlidersPosition();
    EXPECT_EQ (e.miniSpecButton.getX(), 0);
}
