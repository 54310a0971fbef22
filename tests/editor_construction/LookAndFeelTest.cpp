#include "editor/frame/ControlLook.h"
#include "tests/editor_construction/ConstructionFixture.h"

using draxlin::test::ConstructionFixture;

namespace
{
class LookAndFeel : public ConstructionFixture
{
protected:
    // The button's background (and icon) as the editor's look-and-feel draws
    // it, over `ground`.
    juce::Image drawButton (juce::Button& button, int w, int h, bool highlighted, bool down,
                            juce::Colour ground = juce::Colours::transparentBlack,
                            juce::Colour buttonColour = juce::Colour (0x00282828))
    {
        button.setSize (w, h);
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.fillAll (ground);
        editor().drawButtonBackground (g, button, buttonColour, highlighted, down);
        return image;
    }

    static bool isWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
    static bool isDark (juce::Colour c) { return c.getRed() < 80 && c.getGreen() < 80 && c.getBlue() < 80; }
};
} // namespace

// Pressed: translucent greys; hovered: fixed greys whatever the button's
// colour; at rest: the button's own colour, which for the editor's buttons has
// no alpha and shows as a faint white film.
TEST_F (LookAndFeel, ButtonBackgroundsForEachState)
{
    struct Case
    {
        const char* name;
        bool highlighted, down;
        juce::Colour buttonColour;
        juce::uint8 topAlpha;
        int topGrey, bottomGrey; // the grey near the top and the bottom edge, -1 to skip
    };
    const Case cases[] = {
        { "pressed", true, true, juce::Colour (0x00282828), 0xa0, 0x21, 0x4b },
        { "hovered", true, false, juce::Colour (0x00282828), 0xff, 0x3b, 0x24 },
        { "hovered red button", true, false, juce::Colours::red, 0xff, 0x3b, 0x24 },
        { "at rest", false, false, juce::Colour (0x00282828), 0x0d, -1, -1 },
    };
    auto& button = editor().freezeButton;
    constexpr int w = 60, h = 40;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = drawButton (button, w, h, c.highlighted, c.down, juce::Colours::transparentBlack, c.buttonColour);
        // The gradient runs from y 0.5 to y 39.5: sample it one pixel inside the edge line.
        const auto top = image.getPixelAt (w / 2, 1);
        const auto bottom = image.getPixelAt (w / 2, h - 2);
        EXPECT_NEAR (top.getAlpha(), c.topAlpha, 1);
        if (c.topGrey >= 0)
        {
            EXPECT_NEAR (top.getRed(), c.topGrey, 2);
            EXPECT_EQ (top.getRed(), top.getBlue());
            EXPECT_NEAR (bottom.getRed(), c.bottomGrey, 2);
        }
        // The outline in the text-field outline colour, the corners rounded off.
        EXPECT_EQ (image.getPixelAt (0, h / 2), juce::Colour (0xff8e989b));
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    }
}

// The icons take their form from the editor's flags, not the button's toggle.
TEST_F (LookAndFeel, IconsFollowTheEditorsFlags)
{
    auto& e = editor();
    struct Case
    {
        const char* name;
        juce::TextButton& button;
        bool& flag;
        juce::Point<int> whiteWhenOn, whiteWhenOff;
    };
    const Case cases[] = {
        { "channels separated", e.oscChannelSeparatedButton, e.isOscChannelSeparated, { 10, 12 }, { 4, 13 } },
        { "width mode", e.widthModeButton, e.widthModeActive, { 8, 6 }, { 10, 8 } },
        { "normalised", e.oscNormalizedButton, e.isOscNormalized, { 7, 19 }, { 7, 10 } },
    };
    constexpr int w = 20, h = 26; // the size the layout gives them
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const bool on : { true, false })
        {
            SCOPED_TRACE (on ? "on" : "off");
            c.flag = on;
            c.button.setToggleState (! on, juce::dontSendNotification);
            const auto image = drawButton (c.button, w, h, false, false, juce::Colours::black);
            const auto shouldBeWhite = on ? c.whiteWhenOn : c.whiteWhenOff;
            const auto shouldBeDark = on ? c.whiteWhenOff : c.whiteWhenOn;
            EXPECT_TRUE (isWhite (image.getPixelAt (shouldBeWhite.x, shouldBeWhite.y)))
                << image.getPixelAt (shouldBeWhite.x, shouldBeWhite.y).toDisplayString (true);
            EXPECT_TRUE (isDark (image.getPixelAt (shouldBeDark.x, shouldBeDark.y)))
                << image.getPixelAt (shouldBeDark.x, shouldBeDark.y).toDisplayString (true);
        }
    }
}

TEST_F (LookAndFeel, PeakRingShowsThePressTheHoverAndItsDots)
{
    // The lower dot reaches below the ring.
    for (const bool on : { true, false })
    {
        editor().isOscPeakActive = on;
        editor().oscPeakButton.setToggleState (! on, juce::dontSendNotification);
        const auto below = drawButton (editor().oscPeakButton, 20, 26, false, false, juce::Colours::black).getPixelAt (10, 21);
        EXPECT_EQ (isWhite (below), on) << below.toDisplayString (true);
    }

    struct Case
    {
        bool highlighted, down;
        juce::uint32 inside;
    };
    const Case cases[] = { { true, true, 0xff242424 }, { true, false, 0xff282828 }, { false, false, 0xff000000 } };
    for (const auto& c : cases)
    {
        const auto image = drawButton (editor().oscPeakButton, 20, 26, c.highlighted, c.down, juce::Colours::black);
        EXPECT_EQ (image.getPixelAt (10, 13).getARGB(), c.inside);
    }
}

// Buttons that the look-and-feel does not recognise get no icon.
TEST_F (LookAndFeel, OnlyTheEightOptionButtonsGetIcons)
{
    juce::TextButton stranger;
    stranger.setLookAndFeel (&editor());
    editor().isOscPeakActive = true;
    const auto image = drawButton (stranger, 20, 26, false, false, juce::Colours::black);
    for (int y = 4; y < 22; ++y)
        for (int x = 4; x < 16; ++x)
            ASSERT_TRUE (isDark (image.getPixelAt (x, y))) << x << ", " << y;
    stranger.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeel, SlidersDrawOnlyTheirThumbs)
{
    auto& e = editor();
    e.colorOneRgb = { 255, 0, 0 };
    e.colorTwoRgb = { 0, 0, 255 };

    auto drawSlider = [&e] (juce::Slider& slider, int w, int h, float sliderPos)
    {
        slider.setSize (w, h);
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        e.drawLinearSlider (g, 0, 0, w, h, sliderPos, 0.0f, static_cast<float> (slider.isHorizontal() ? w : h),
                            slider.getSliderStyle(), slider);
        return image;
    };

    // Horizontal: a white dot 3 px left of and above the thumb point (50, 6); no track.
    const auto columns = drawSlider (e.numColumnsSliderGroup.slider, 100, 12, 50.0f);
    EXPECT_TRUE (isWhite (columns.getPixelAt (46, 2)));
    EXPECT_TRUE (isDark (columns.getPixelAt (50, 6)));
    EXPECT_TRUE (isDark (columns.getPixelAt (20, 6)));

    struct Case
    {
        const char* name;
        juce::Slider& slider;
        juce::Colour centre;
    };
    const Case cases[] = {
        { "left gain", e.leftAmpOscSliderGroup.slider, juce::Colours::red },
        { "right gain", e.rightAmpOscSliderGroup.slider, juce::Colours::blue },
        { "stereo gain", e.stereoAmpOscSliderGroup.slider, juce::Colours::red.interpolatedWith (juce::Colours::blue, 0.5f) },
        { "brightness", e.brightnessFloorSlider, juce::Colours::lightgrey },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = drawSlider (c.slider, 20, 100, 40.0f);
        EXPECT_EQ (image.getPixelAt (10, 40), c.centre);
        EXPECT_TRUE (isDark (image.getPixelAt (10, 80))); // no track below the thumb
    }
    // The brightness bar is 20 px wide; the gain dots only 6.
    EXPECT_EQ (drawSlider (e.brightnessFloorSlider, 20, 100, 40.0f).getPixelAt (3, 40), juce::Colours::lightgrey);
    EXPECT_TRUE (isDark (drawSlider (e.leftAmpOscSliderGroup.slider, 20, 100, 40.0f).getPixelAt (3, 40)));

    // Shade sliders: triangles pointing at the hue slider between them.
    const auto left = drawSlider (e.shadeSliderLeft, 17, 100, 50.0f);
    EXPECT_EQ (left.getPixelAt (9, 50), juce::Colours::lightgrey);
    EXPECT_TRUE (isDark (left.getPixelAt (5, 50)));
    const auto right = drawSlider (e.shadeSliderRight, 17, 100, 50.0f);
    EXPECT_EQ (right.getPixelAt (8, 50), juce::Colours::lightgrey);
    EXPECT_TRUE (isDark (right.getPixelAt (12, 50)));
}

TEST_F (LookAndFeel, TextFields)
{
    auto& field = editor().minFreqField;
    auto drawField = [this, &field]
    {
        juce::Image image (juce::Image::ARGB, field.getWidth(), field.getHeight(), true);
        juce::Graphics g (image);
        editor().fillTextEditorBackground (g, 1, 1, field);
        editor().drawTextEditorOutline (g, 1, 1, field);
        return image;
    };
    field.setSize (80, 20);

    // The transparent background becomes a faint white film inside the outline.
    auto image = drawField();
    EXPECT_EQ (image.getPixelAt (40, 10).getARGB(), 0x0dffffffu);
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colour (0xff8e989b));

    // Disabled: half alpha and no outline.
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff404040));
    image = drawField();
    EXPECT_EQ (image.getPixelAt (40, 10).getAlpha(), 0xff);
    field.setEnabled (false);
    image = drawField();
    EXPECT_NEAR (image.getPixelAt (40, 10).getAlpha(), 0x86, 2);
    EXPECT_LT (image.getPixelAt (0, 10).getAlpha(), 0x86) << "no outline";
    field.setEnabled (true);
}

TEST_F (LookAndFeel, ButtonTextIsFittedAndSkippedOnTinyButtons)
{
    struct Case
    {
        int w, h;
        bool hasArea;
        juce::Rectangle<int> area;
    };
    const Case cases[] = {
        { 57, 24, true, { 6, 2, 45, 20 } },
        { 80, 20, true, { 5, 2, 70, 16 } },
        { 11, 10, true, { 5, 1, 1, 8 } },
        { 10, 10, false, {} }, // no width left
        { 0, 30, false, {} },
        { 60, 4, false, {} },  // no inset to divide by
        { 60, 1, false, {} },
        { 1, 0, false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto area = draxlin::look::buttonTextArea (c.w, c.h);
        ASSERT_EQ (area.has_value(), c.hasArea);
        if (c.hasArea)
        {
            EXPECT_EQ (*area, c.area);
        }
    }

    EXPECT_FLOAT_EQ (editor().getTextButtonFont (editor().freezeButton, 24).getHeight(), 14.4f);
    EXPECT_FLOAT_EQ (editor().getTextButtonFont (editor().freezeButton, 40).getHeight(), 16.0f);
    EXPECT_FALSE (editor().getTextButtonFont (editor().freezeButton, 20).isBold());

    // A button 4 px high draws its background but no text, and does not fail.
    auto& button = editor().freezeButton;
    for (const int height : { 4, 24 })
    {
        button.setSize (57, height);
        juce::Image image (juce::Image::ARGB, 57, height, true);
        juce::Graphics g (image);
        editor().drawButtonText (g, button, false, false);
        bool anyInk = false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 57; ++x)
                anyInk = anyInk || image.getPixelAt (x, y).getAlpha() != 0;
        EXPECT_EQ (anyInk, height == 24) << height;
    }
}

// The resize corner is not drawn, yet it is there to be dragged.
TEST_F (LookAndFeel, TheResizeCornerIsInvisible)
{
    auto& e = editor();
    juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
    juce::Graphics g (image);
    e.paintEntireComponent (g, true);
    for (int d = 1; d < 18; ++d)
        EXPECT_EQ (image.getPixelAt (e.getWidth() - d, e.getHeight() - d), juce::Colours::black) << d;
    EXPECT_NE (e.getComponentAt (e.getWidth() - 3, e.getHeight() - 3), &e);
}
