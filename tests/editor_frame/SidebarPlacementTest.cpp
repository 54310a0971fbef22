/*
 * Checks where the editor places the sidebar strip of sliders, colour swatches and oscilloscope
 * buttons, and which controls it hides, in the sidebar and widescreen layouts. Tests set
 * sidebarMode and then force a layout through setSize. stripControls lists what the sidebar shows
 * and widescreen hides; neverShown lists gain sliders and value labels that stay hidden in both
 * layouts yet still receive bounds. The colour picker test drives updateColorSliderPosition after
 * setting colorPickerOpen.
 */
#include "tests/editor_frame/EditorFixture.h"

using draxlin::test::EditorFixture;

class SidebarPlacement : public EditorFixture
{
protected:
    // The library does not lay out again when setSize is given the current size, so the width goes
    // up by one and back; both calls lay out, the second at the original size.
    void switchLayout (bool sidebar)
    {
        editor().sidebarMode = sidebar;
        editor().setSize (editor().getWidth() + 1, editor().getHeight()); // a full layout pass
        editor().setSize (editor().getWidth() - 1, editor().getHeight());
    }

    // Controls that the sidebar layout shows and the widescreen layout hides.
    std::vector<juce::Component*> stripControls()
    {
        auto& e = editor();
        return { &e.dynamicRangeSlider, &e.slopeWeightSlider, &e.brightnessFloorSlider, &e.inputGainSlider,
                 &e.colorOneButton, &e.colorTwoButton, &e.oscWindowSliderGroup.slider, &e.oscFilledInButton,
                 &e.oscShadedButton, &e.oscNormalizedButton, &e.oscChannelSeparatedButton, &e.oscPeakButton,
                 &e.oscMidSideButton };
    }

    // Controls that neither layout shows; the default window test still checks their bounds.
    std::vector<juce::Component*> neverShown()
    {
        auto& e = editor();
        return { &e.leftAmpOscSliderGroup.slider, &e.rightAmpOscSliderGroup.slider, &e.stereoAmpOscSliderGroup.slider,
                 &e.numColumnsValueLabel, &e.numRowsValueLabel, &e.alphaDecayValueLabel, &e.oscWindowValueLabel,
                 &e.leftAmpOscValueLabel, &e.stereoAmpOscValueLabel, &e.rightAmpOscValueLabel,
                 &e.inputGainValueLabel, &e.slopeWeightValueLabel, &e.brightnessFloorValueLabel,
                 &e.dynamicRangeValueLabel };
    }
};

TEST_F (SidebarPlacement, WidescreenHidesTheStrip)
{
    switchLayout (false);
    for (auto* control : stripControls())
        EXPECT_FALSE (control->isVisible()) << control->getName();
    for (auto* control : neverShown())
        EXPECT_FALSE (control->isVisible());
    // The hue slider stays hidden in widescreen, and the colour picker test shows it stays hidden
    // there even with the picker open.
    EXPECT_FALSE (editor().hueSlider.isVisible());
}

TEST_F (SidebarPlacement, StripControlsAtTheDefaultWindow)
{
    auto& e = editor();
    switchLayout (true);

    for (auto* control : stripControls())
        EXPECT_TRUE (control->isVisible()) << control->getName();
    for (auto* control : neverShown())
        EXPECT_FALSE (control->isVisible());

    struct Case
    {
        const char* name;
        juce::Component* control;
        juce::Rectangle<int> bounds;
    };
    // At the default window the slider columns sit at x 659 and 689, 30 px apart; the upper pair
    // runs from y 102 to 279 and the lower pair from 301 to 487, and the oscilloscope buttons form
    // two rows of three at y 522 and 556. The hidden gain sliders and value labels get bounds too,
    // and both value labels listed share one rectangle.
    const Case cases[] = {
        { "dynamic range", &e.dynamicRangeSlider, { 659, 102, 20, 177 } },
        { "slope", &e.slopeWeightSlider, { 689, 102, 20, 177 } },
        { "brightness", &e.brightnessFloorSlider, { 659, 301, 20, 186 } },
        { "input gain", &e.inputGainSlider, { 689, 301, 20, 186 } },
        { "colour one", &e.colorOneButton, { 632, 68, 14, 14 } },
        { "colour two", &e.colorTwoButton, { 632, 486, 14, 14 } },
        { "oscilloscope window", &e.oscWindowSliderGroup.slider, { 632, 505, 80, 20 } },
        { "filled", &e.oscFilledInButton, { 629, 522, 20, 26 } },
        { "shaded", &e.oscShadedButton, { 659, 522, 20, 26 } },
        { "normalised", &e.oscNormalizedButton, { 689, 522, 20, 26 } },
        { "separate channels", &e.oscChannelSeparatedButton, { 629, 556, 20, 26 } },
        { "peak", &e.oscPeakButton, { 659, 556, 20, 26 } },
        { "mid/side", &e.oscMidSideButton, { 689, 556, 20, 26 } },
        { "left gain", &e.leftAmpOscSliderGroup.slider, { 599, 512, 6, 77 } },
        { "stereo gain", &e.stereoAmpOscSliderGroup.slider, { 609, 512, 6, 77 } },
        { "right gain", &e.rightAmpOscSliderGroup.slider, { 619, 512, 6, 77 } },
        { "a value label", &e.dynamicRangeValueLabel, { 659, 86, 55, 20 } },
        { "a gain value label", &e.leftAmpOscValueLabel, { 659, 86, 55, 20 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.control->getBounds(), c.bounds) << c.name;
}

TEST_F (SidebarPlacement, ColourPickerOpensBesideTheSwatches)
{
    auto& e = editor();
    switchLayout (true);
    EXPECT_FALSE (e.hueSlider.isVisible());

    // Opening the picker puts the hue slider at x 629 between two 17 px shade sliders inset 2 px
    // at top and bottom, its bottom 108 px above the window's edge (595 - 108 = 487).
    e.colorPickerOpen = true;
    e.updateColorSliderPosition();
    EXPECT_TRUE (e.hueSlider.isVisible());
    EXPECT_TRUE (e.shadeSliderLeft.isVisible());
    EXPECT_TRUE (e.shadeSliderRight.isVisible());
    EXPECT_EQ (e.hueSlider.getBounds(), juce::Rectangle<int> (629, 81, 20, 406));
    EXPECT_EQ (e.shadeSliderLeft.getBounds(), juce::Rectangle<int> (612, 83, 17, 402));
    EXPECT_EQ (e.shadeSliderRight.getBounds(), juce::Rectangle<int> (648, 83, 17, 402));
    EXPECT_EQ (e.hueSlider.getBottom(), e.getHeight() - 108);

    // Leaving the sidebar hides the slider even though colorPickerOpen stays true.
    e.sidebarMode = false;
    e.updateColorSliderPosition();
    EXPECT_FALSE (e.hueSlider.isVisible());
}

TEST_F (SidebarPlacement, LargerWindowAndBottomBar)
{
    auto& e = editor();
    e.sidebarMode = true;
    // The slider column stays 55 px from the right edge (1000 - 55 = 945, as 714 - 55 = 659),
    // while the taller window and bottom bar stretch the sliders: dynamic range from 177 to 280 px
    // and each gain slider from 77 to 137.
    e.bottomBarHeight = 150;
    e.setSize (1000, 800);

    EXPECT_EQ (e.dynamicRangeSlider.getBounds(), juce::Rectangle<int> (945, 102, 20, 280));
    EXPECT_EQ (e.inputGainSlider.getBounds(), juce::Rectangle<int> (975, 404, 20, 288));
    EXPECT_EQ (e.colorTwoButton.getBounds(), juce::Rectangle<int> (918, 691, 14, 14));
    EXPECT_EQ (e.leftAmpOscSliderGroup.slider.getBounds(), juce::Rectangle<int> (885, 657, 6, 137));
    EXPECT_EQ (e.oscMidSideButton.getBounds(), juce::Rectangle<int> (975, 761, 20, 26));
}

TEST_F (SidebarPlacement, OscilloscopeBoundsAreSetInEitherLayout)
{
    auto& e = editor();
    switchLayout (false);
    // The oscilloscope controls get bounds in widescreen too, kept from the bottom-right corner
    // (900 - 82 = 818 and 700 - 90 = 610, as 714 - 82 = 632 and 595 - 90 = 505 in the sidebar),
    // while staying hidden.
    e.setSize (900, 700);
    EXPECT_EQ (e.oscWindowSliderGroup.slider.getBounds(), juce::Rectangle<int> (818, 610, 80, 20));
    EXPECT_EQ (e.oscFilledInButton.getBounds(), juce::Rectangle<int> (815, 627, 20, 26));
    EXPECT_FALSE (e.oscWindowSliderGroup.slider.isVisible());
}
