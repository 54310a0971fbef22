#include "editor/controls/NumericFieldTable.h"
#include "editor/frame/PluginEditor.h"
#include "editor/frame/BarHeights.h"
#include "editor/frame/ChromeGeometry.h"
#include "editor/frame/LabelSwitches.h"

#include <cmath>

// After a host state restore the timer copies the restored parameters into the
// editor's and the processor's working fields, in one go on the next tick.
// Slider-bound parameters follow through their attachments. The view mode, the
// oscilloscope options and the RMS switch keep the open window's values, and
// the fading flags are left alone, so a running fade continues from the
// restored alpha toward the restored target.
//
// The host may restore again on a thread of its own at any moment. The timer
// lowers the restore flag before it calls this, so a restore that lands while
// this runs raises it anew and the next tick reads again; and this holds the
// tree lock throughout, so a restore waits until it is done instead of being
// overwritten by values derived from the previous state.

namespace
{
namespace id = draxlin::paramId;

constexpr int lowestFrequencyHz = 20;
constexpr int highestFrequencyHz = 20480;
// A restored range within a hertz of its limits snaps to the limits.
constexpr int snapToLowestAtOrBelowHz = 21;
constexpr int snapToHighestAtOrAboveHz = 20479;

juce::uint8 lowByte (int value) { return static_cast<juce::uint8> (value & 0xff); }

std::vector<juce::uint8> colorBytes (const draxlin::ParameterAccess& p, const char* red, const char* green,
                                     const char* blue)
{
    return { lowByte (p.integer (red)), lowByte (p.integer (green)), lowByte (p.integer (blue)) };
}
} // namespace

void DRAXLINAudioProcessorEditor::rereadStateAfterRestore()
{
    const auto& p = audioProcessor.parameters;
    const juce::ScopedLock oneState (p.treeLock());

    // Window size first: the bottom bar is limited by the new height. The top
    // bar is taken as stored; a top bar that leaves the display no room closes
    // the bottom bar rather than giving it a negative height.
    setBounds (getX(), getY(), p.integer (id::guiWidthState), p.integer (id::guiHeightState));
    topBarHeight = p.integer (id::topBar);
    bottomBarHeight = draxlin::bars::bottomBarHeightAtOpen (p.integer (id::bottomBar), getHeight(), topBarHeight);

    colorOneRgb = colorBytes (p, id::c1_r, id::c1_g, id::c1_b);
    colorTwoRgb = colorBytes (p, id::c2_r, id::c2_g, id::c2_b);
    colorOneButtonRgb = colorBytes (p, id::c1ButtonColor_r, id::c1ButtonColor_g, id::c1ButtonColor_b);
    colorTwoButtonRgb = colorBytes (p, id::c2ButtonColor_r, id::c2ButtonColor_g, id::c2ButtonColor_b);
    const auto buttonOne = juce::Colour (colorOneButtonRgb[0], colorOneButtonRgb[1], colorOneButtonRgb[2]);
    const auto buttonTwo = juce::Colour (colorTwoButtonRgb[0], colorTwoButtonRgb[1], colorTwoButtonRgb[2]);
    colorOneButton.setColours (buttonOne, buttonOne, buttonOne);
    colorTwoButton.setColours (buttonTwo, buttonTwo, buttonTwo);

    if (p.integer (id::minFreq) <= snapToLowestAtOrBelowHz)
        p.set (id::minFreq, lowestFrequencyHz);
    if (p.integer (id::maxFreq) >= snapToHighestAtOrAboveHz)
        p.set (id::maxFreq, highestFrequencyHz);
    // The fields show the whole hertz that the display maps, as they do
    // everywhere else; a host or automation may have written a fraction
    // ("4429.1298828125"), whose tail is all a narrow field would show.
    minFreqField.setText (juce::String (p.integer (id::minFreq)), true);
    maxFreqField.setText (juce::String (p.integer (id::maxFreq)), true);
    logMinFrequency = std::log10 (static_cast<float> (p.integer (id::minFreq)));
    logMaxFrequency = std::log10 (static_cast<float> (p.integer (id::maxFreq)));

    // All four settings first, then their fields. A restore changes the
    // buffer speed without restarting the readout averages.
    const auto& fields = draxlin::numericFields();
    for (const auto& entry : fields)
        if (entry.setting != nullptr)
            entry.setting->take (*this, p.integer (entry.parameterId));
    for (const auto& entry : fields)
        if (entry.setting != nullptr)
            (this->*entry.field).setText (juce::String (entry.setting->value (*this)), true);

    audioProcessor.monoActive.store (p.flag (id::monoButton));

    brightnessFloorSlider.setValue (p.real (id::brightnessFloorSliderValue), juce::dontSendNotification);
    brightnessFloorValue = p.number (id::brightnessFloor);
    dynamicRangeSlider.setValue (p.real (id::dynamicRangeSliderValue), juce::dontSendNotification);
    dynamicRangeLinear = p.number (id::dynamicRange);
    dynamicRangeDb = p.number (id::dynamicRangeDB);
    updateGradientCache();

    for (const auto& labelSwitch : draxlin::labelSwitches())
    {
        this->*labelSwitch.targetAlpha = p.number (labelSwitch.targetId);
        this->*labelSwitch.alpha = p.number (labelSwitch.currentId);
        if (labelSwitch.enabled != nullptr)
            this->*labelSwitch.enabled = p.flag (labelSwitch.switchId);
    }
    lcrActive = p.flag (id::lcrActive) ? 1 : 0;

    audioProcessor.headphoneMode.store (p.flag (id::headphoneModeActive));

    adjustButtonAndTextboxPositions();
    gridPanelOrigin = draxlin::chrome::gridPanelHomeOrigin;
    gridPanelHeight = draxlin::chrome::gridPanelHomeHeight;
    gridPanelWidth = computeGridPanelWidth();
    updateGridSlidersPosition();

    // A restore that lands while a person drags is not the person's edit.
    personEdits.restartComparison();
}
