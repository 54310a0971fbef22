#include "tests/controls/ControlsFixture.h"

using draxlin::test::ControlsFixture;
namespace id = draxlin::paramId;

namespace
{
using ButtonActions = ControlsFixture;
} // namespace

// Buttons that flip one editor flag and write the parameter of the same name
// (the freeze button writes none): two clicks go there and back.
TEST_F (ButtonActions, TogglesFlipTheirFlagAndParameter)
{
    auto& e = editor();
    struct Case
    {
        juce::Button& button;
        bool& flag;
        const char* parameterId;
    };
    const Case cases[] = {
        { e.freezeButton, e.isFrozen, nullptr },
        { e.widthModeButton, e.widthModeActive, id::widthModeActive },
        { e.oscFilledInButton, e.isOscFilledIn, id::isOscFilledIn },
        { e.oscShadedButton, e.isOscShaded, id::isOscShaded },
        { e.oscNormalizedButton, e.isOscNormalized, id::isOscNormalized },
        { e.oscChannelSeparatedButton, e.isOscChannelSeparated, id::isOscChannelSeparated },
        { e.oscPeakButton, e.isOscPeakActive, id::isOscPeakActive },
        { e.oscMidSideButton, e.isOscMidSideActive, id::isOscMidSideActive },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameterId != nullptr ? c.parameterId : "freeze");
        const bool before = c.flag;
        for (const bool expected : { ! before, before })
        {
            click (c.button);
            EXPECT_EQ (c.flag, expected);
            if (c.parameterId != nullptr)
            {
                EXPECT_EQ (parameter (c.parameterId) >= 0.5, expected);
            }
        }
    }
}

TEST_F (ButtonActions, FreezeButtonShowsTheFrozenState)
{
    auto& e = editor();
    click (e.freezeButton);
    EXPECT_TRUE (e.freezeButton.getButtonText() == "Unfreeze" || e.freezeButton.getButtonText() == "U");
    click (e.freezeButton);
    EXPECT_TRUE (e.freezeButton.getButtonText() == "Freeze" || e.freezeButton.getButtonText() == "F");
}

// Mono flips and unfreezes in the wide layout. In the sidebar layout the
// button is disabled: a click that gets through changes nothing but writes
// the unchanged mono state to the parameter.
TEST_F (ButtonActions, MonoFollowsTheLayout)
{
    struct Case
    {
        bool sidebar;
        bool monoBefore;
        bool monoAfter;
        bool frozenAfter;
    };
    const Case cases[] = {
        { false, false, true, false },
        { false, true, false, false },
        { true, true, true, true },
        { true, false, false, true },
    };
    auto& e = editor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "sidebar " << c.sidebar << ", mono " << c.monoBefore);
        e.sidebarMode = c.sidebar;
        e.isFrozen = true;
        processor->monoActive.store (c.monoBefore);
        setParameter (id::monoButton, ! c.monoAfter);

        click (e.monoToggleButton);
        EXPECT_EQ (processor->monoActive.load(), c.monoAfter);
        EXPECT_EQ (e.isFrozen, c.frozenAfter);
        EXPECT_EQ (parameter (id::monoButton) >= 0.5, c.monoAfter);
    }
}

// The layout switches on the next frame; mono goes off at once.
TEST_F (ButtonActions, DisplayModeTurnsMonoOffAtOnce)
{
    auto& e = editor();
    processor->monoActive.store (true);
    setParameter (id::monoButton, true);
    e.isFrozen = true;

    click (e.displayModeButton);
    EXPECT_TRUE (e.displayModeRequest);
    EXPECT_FALSE (e.sidebarMode);
    EXPECT_FALSE (processor->monoActive.load());
    EXPECT_FALSE (parameter (id::monoButton) >= 0.5);
    EXPECT_FALSE (e.isFrozen);
}

TEST_F (ButtonActions, RequestsWaitForTheNextFrame)
{
    auto& e = editor();
    struct Case
    {
        juce::Button& button;
        bool& request;
    };
    const Case cases[] = {
        { e.exitFullscreenButton, e.exitFullscreenRequest },
        { e.resetButton, e.resetRequest },
    };
    for (const auto& c : cases)
    {
        c.request = false;
        click (c.button);
        EXPECT_TRUE (c.request);
    }
}

// Open: the four settings fields and Load, Save, Reset replace the frequency
// fields. Closing brings the frequency fields back. In the narrow top bar
// the fields stay as the layout left them.
TEST_F (ButtonActions, SettingsPanelSwapsTheTopBarControls)
{
    auto& e = editor();
    ASSERT_TRUE (e.wideTopBar);
    const std::vector<juce::Component*> settingsControls = { &e.bufferSpeedField, &e.masterTuningField,
                                                             &e.maxWidthPixelField, &e.latencyField,
                                                             &e.loadPresetButton, &e.savePresetButton,
                                                             &e.resetButton };
    for (const bool open : { true, false })
    {
        SCOPED_TRACE (open ? "opened" : "closed");
        e.monoToggleButton.setVisible (false);
        click (e.settingsButton);
        EXPECT_EQ (e.settingsPanelOpen, open);
        EXPECT_EQ (e.minFreqField.isVisible(), ! open);
        EXPECT_EQ (e.maxFreqField.isVisible(), ! open);
        for (auto* control : settingsControls)
            EXPECT_EQ (control->isVisible(), open);
        EXPECT_TRUE (e.monoToggleButton.isVisible());
        EXPECT_TRUE (e.freezeButton.isVisible());
    }

    e.wideTopBar = false; // as the layout leaves it in a narrow window
    click (e.settingsButton);
    EXPECT_TRUE (e.minFreqField.isVisible());
    EXPECT_FALSE (e.latencyField.isVisible());
    EXPECT_TRUE (e.loadPresetButton.isVisible());
}

// The first colour click after a reset puts the picker home and stores the
// home positions of both colours; later clicks bring back the clicked
// colour's stored positions. No colour changes on a click.
TEST_F (ButtonActions, ColorButtonsOpenThePicker)
{
    auto& e = editor();
    const auto colorOneBefore = e.colorOneRgb;
    setParameter (id::lastSliderPositionColorOne, 0.3);
    setParameter (id::lastSliderPositionColorTwo, 0.6);
    setParameter (id::lastBRGBWSliderPositionColorOne, 0.2);
    setParameter (id::lastBRGBWSliderPositionColorTwo, 0.9);
    e.resetInitColorSlider = true;
    setParameter (id::resetInitColorSlider, true);

    struct Case
    {
        const char* name;
        juce::ShapeButton& button;
        double hue, shade;
        double storedHueOne, storedHueTwo, storedShadeOne, storedShadeTwo;
    };
    const Case cases[] = {
        { "first click after a reset, colour two", e.colorTwoButton, 1.0, 0.5, 0.0, 1.0, 0.5, 0.5 },
        { "colour one, stored positions", e.colorOneButton, 0.0, 0.5, 0.0, 1.0, 0.5, 0.5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        click (c.button);
        EXPECT_EQ (e.selectedColorButton, &c.button);
        EXPECT_TRUE (e.colorPickerOpen);
        EXPECT_DOUBLE_EQ (e.hueSlider.getValue(), c.hue);
        EXPECT_DOUBLE_EQ (e.shadeSliderLeft.getValue(), c.shade);
        EXPECT_DOUBLE_EQ (e.shadeSliderRight.getValue(), c.shade);
        EXPECT_DOUBLE_EQ (parameter (id::lastSliderPositionColorOne), c.storedHueOne);
        EXPECT_DOUBLE_EQ (parameter (id::lastSliderPositionColorTwo), c.storedHueTwo);
        EXPECT_DOUBLE_EQ (parameter (id::lastBRGBWSliderPositionColorOne), c.storedShadeOne);
        EXPECT_DOUBLE_EQ (parameter (id::lastBRGBWSliderPositionColorTwo), c.storedShadeTwo);
        EXPECT_FALSE (e.resetInitColorSlider);
        EXPECT_FALSE (parameter (id::resetInitColorSlider) >= 0.5);
    }

    setParameter (id::lastSliderPositionColorTwo, 0.65);
    setParameter (id::lastBRGBWSliderPositionColorTwo, 0.75);
    click (e.colorTwoButton);
    EXPECT_NEAR (e.hueSlider.getValue(), 0.65, 1e-6);
    EXPECT_NEAR (e.shadeSliderLeft.getValue(), 0.75, 1e-6);
    EXPECT_NEAR (e.shadeSliderRight.getValue(), 0.75, 1e-6);
    EXPECT_EQ (e.colorOneRgb, colorOneBefore);
}

// The bar view also switches the full-brightness grid mode off.
TEST_F (ButtonActions, BarViewDropsTheFullBrightnessGrid)
{
    auto& e = editor();
    e.isMiniSpecActive = false;
    setParameter (id::isMiniSpecActive, false);
    click (e.widthModeButton);
    ASSERT_TRUE (e.widthModeActive);

    click (e.miniSpecButton);
    EXPECT_TRUE (e.isMiniSpecActive);
    EXPECT_TRUE (parameter (id::isMiniSpecActive) >= 0.5);
    EXPECT_FALSE (e.widthModeActive);
    EXPECT_FALSE (parameter (id::widthModeActive) >= 0.5);
    EXPECT_FALSE (e.miniSpecButton.isVisible()); // the grid panel's controls hide with the bar view
}

// The arrow turns and the readouts move to the pointer's current row.
TEST_F (ButtonActions, LabelPositionFollowsThePointer)
{
    auto& e = editor();
    fake.pointer = { 200, 250 };
    const bool before = e.labelPositionFlag;
    click (e.labelPositionButton);
    EXPECT_EQ (e.labelPositionFlag, ! before);
    EXPECT_EQ (e.hoverY.load(), 250 - e.topBarHeight);
}

TEST_F (ButtonActions, PresetButtonsOpenTheirDialogsInThePresetsFolder)
{
    auto& e = editor();
    click (e.loadPresetButton);
    click (e.savePresetButton);
    ASSERT_EQ (fake.dialogs.size(), 2u);
    const std::pair<const char*, bool> expected[] = { { "Load Preset", false }, { "Save Preset", true } };
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& request = fake.dialogs[i].request;
        EXPECT_EQ (request.title, expected[i].first);
        EXPECT_EQ (request.forSaving, expected[i].second);
        EXPECT_EQ (request.filePattern, "*.xml");
        EXPECT_EQ (request.initialLocation, processor->presetsFolder);
    }
}

// The library's own click path reaches the handler for every kind of button.
// (The timer runs while the messages are pumped, so no request is checked
// here: the frame would already have carried it out.)
TEST_F (ButtonActions, LibraryClicksReachTheHandler)
{
    auto& e = editor();
    e.freezeButton.triggerClick();
    e.widthModeButton.triggerClick();
    e.oscPeakButton.triggerClick();
    e.colorOneButton.triggerClick();
    pumpMessages();
    EXPECT_TRUE (e.isFrozen);
    EXPECT_TRUE (e.widthModeActive);
    EXPECT_TRUE (e.isOscPeakActive);
    EXPECT_EQ (e.selectedColorButton, &e.colorOneButton);
}
