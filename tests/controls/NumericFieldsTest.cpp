#include "editor/controls/NumericFieldTable.h"
#include "tests/controls/ControlsFixture.h"

#include <cmath>
#include <cstdlib>

using draxlin::test::ControlsFixture;
namespace id = draxlin::paramId;

namespace
{
class NumericFields : public ControlsFixture
{
protected:
    // Types text into a field and applies it as a focus loss does.
    Console apply (juce::TextEditor& field, const juce::String& text)
    {
        typeInto (field, text);
        return capture ([&] { editor().textEditorFocusLost (field); });
    }
};
} // namespace

// Digits-only fields: the text, the parameter and the copy all end at the
// accepted or default value; rejections print one line.
TEST_F (NumericFields, DigitFieldsStoreTheClampedOrDefaultValue)
{
    auto& e = editor();
    using Copy = int (*) (Editor&);
    const Copy maxWidth = [] (Editor& ed) { return static_cast<int> (ed.maxWidthPixel); };
    const Copy latency = [] (Editor& ed) { return ed.audioProcessor.requestedLatency.load(); };
    const Copy bufferSpeed = [] (Editor& ed) { return static_cast<int> (ed.bufferSpeed); };
    const Copy tuning = [] (Editor& ed) { return ed.audioProcessor.masterTuningHz; };

    struct Case
    {
        juce::TextEditor& field;
        const char* parameterId;
        Copy copy;
        const char* typed;
        int expected;
        std::string err;
    };
    const Case cases[] = {
        { e.maxWidthPixelField, id::maxWidthPixel, maxWidth, "0", 1, "" },
        { e.maxWidthPixelField, id::maxWidthPixel, maxWidth, "6000", 5999, "" },
        { e.maxWidthPixelField, id::maxWidthPixel, maxWidth, "0012", 12, "" },
        { e.maxWidthPixelField, id::maxWidthPixel, maxWidth, "-5", 8, "Invalid input: non-digit characters present\n" },
        { e.latencyField, id::latencySamples, latency, "512", 512, "" },
        { e.latencyField, id::latencySamples, latency, "", 16384, "Invalid input: stoi\n" },
        { e.bufferSpeedField, id::bufferSpeed, bufferSpeed, "1000", 100, "" },
        { e.bufferSpeedField, id::bufferSpeed, bufferSpeed, "99999999999", 50, "Out of range: stoi\n" },
        { e.masterTuningField, id::masterTuning, tuning, "300", 400, "" },
        { e.masterTuningField, id::masterTuning, tuning, "12.5", 440, "Invalid input: non-digit characters present\n" },
    };
    // Each case starts from the value the one before left (the defaults
    // first), so every case changes its setting.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.parameterId) + " <- \"" + c.typed + "\"");
        const auto console = apply (c.field, c.typed);
        EXPECT_EQ (console.err, c.err);
        EXPECT_EQ (console.out, "");
        EXPECT_EQ (c.field.getText(), juce::String (c.expected));
        EXPECT_EQ (intParameter (c.parameterId), c.expected);
        EXPECT_EQ (c.copy (e), c.expected);
    }
}

// A fresh window's fields show their parameters' defaults, and a rejected
// entry puts the same value back: every field's default is its parameter's.
TEST_F (NumericFields, EachFieldsDefaultIsItsParametersDefault)
{
    for (const auto& entry : draxlin::numericFields())
    {
        SCOPED_TRACE (entry.parameterId);
        const int parameterDefault = processor->parameters.defaultInteger (entry.parameterId);
        const float fieldDefault = entry.setting != nullptr ? static_cast<float> (entry.setting->limits.defaultValue)
                                                            : entry.rangeEnd->defaultHz;
        EXPECT_EQ (fieldDefault, static_cast<float> (parameterDefault));
        EXPECT_EQ ((editor().*entry.field).getText(), juce::String (parameterDefault));
    }
}

// The latency reaches the host at once; the next block resizes the delay line.
TEST_F (NumericFields, LatencyIsReportedAtOnce)
{
    processor->prepareToPlay (48000.0, 512);
    apply (editor().latencyField, "512");
    EXPECT_EQ (processor->getLatencySamples(), 512);
    EXPECT_EQ (processor->requestedLatency.load(), 512);

    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    processor->processBlock (block, midi);
    EXPECT_EQ (processor->appliedLatency.load(), 512);
    EXPECT_EQ (processor->getLatencySamples(), 512);
}

TEST_F (NumericFields, BufferSpeedAsksForAHistoryReset)
{
    editor().historyResetRequest = false;
    apply (editor().bufferSpeedField, "20");
    EXPECT_TRUE (editor().historyResetRequest);
    editor().historyResetRequest = false;
    apply (editor().bufferSpeedField, "x"); // the default goes the same way
    EXPECT_TRUE (editor().historyResetRequest);
    EXPECT_EQ (editor().bufferSpeed, 50);
}

// The display follows the unrounded number; the field and the parameter keep
// whole hertz; each frequency field keeps 30 Hz from the other.
TEST_F (NumericFields, FrequencyFieldsShowRoundStoreTruncatedAndDisplayExact)
{
    auto& e = editor();
    struct Case
    {
        const char* name;
        juce::TextEditor& field;
        const char* typed;
        const char* partnerText;
        const char* text;
        int parameterValue;
        float displayedHz;
        std::string err;
    };
    const Case cases[] = {
        { "typed 25.7", e.minFreqField, "25.7", "20480", "26", 25, 25.7f, "" },
        { "gap below the maximum", e.minFreqField, "90", "100", "70", 70, 70.0f, "" },
        { "gap above the minimum", e.maxFreqField, "500", "1000", "1030", 1030, 1030.0f, "" },
        { "nan minimum", e.minFreqField, "nan", "20480", "20", 20, 20.0f, "" },
        { "inf minimum", e.minFreqField, "inf", "20480", "20450", 20450, 20450.0f, "" },
        { "empty minimum", e.minFreqField, "", "20480", "20", 20, 20.0f, "Invalid input: stof\n" },
        { "maximum not a number", e.maxFreqField, "abc", "20", "20480", 20480, 20480.0f, "Invalid input: stof\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const bool isMinimum = &c.field == &e.minFreqField;
        auto& partner = isMinimum ? e.maxFreqField : e.minFreqField;
        const char* parameterId = isMinimum ? id::minFreq : id::maxFreq;
        partner.setText (c.partnerText, false);
        setParameter (parameterId, 5000);

        const auto console = apply (c.field, c.typed);
        EXPECT_EQ (console.err, c.err);
        EXPECT_EQ (c.field.getText(), c.text);
        EXPECT_EQ (intParameter (parameterId), c.parameterValue);
        EXPECT_FLOAT_EQ (isMinimum ? e.logMinFrequency : e.logMaxFrequency, std::log10 (c.displayedHz));
    }
}

// Return applies the field once, as leaving it does: the focus loss that
// follows applies nothing more, so a frequency field keeps the unrounded
// number on the display and whole hertz in the parameter.
TEST_F (NumericFields, ReturnAppliesTheFieldOnce)
{
    auto& e = editor();
    typeInto (e.maxWidthPixelField, "0042");
    capture ([&] { e.textEditorReturnKeyPressed (e.maxWidthPixelField); });
    EXPECT_EQ (e.maxWidthPixelField.getText(), "42");
    capture ([&] { e.textEditorFocusLost (e.maxWidthPixelField); });
    EXPECT_EQ (e.maxWidthPixelField.getText(), "42");
    EXPECT_EQ (intParameter (id::maxWidthPixel), 42);

    e.maxFreqField.setText ("20480", false);
    typeInto (e.minFreqField, "25.7");
    capture ([&] { e.textEditorReturnKeyPressed (e.minFreqField); });
    capture ([&] { e.textEditorFocusLost (e.minFreqField); });
    EXPECT_EQ (e.minFreqField.getText(), "26");
    EXPECT_EQ (intParameter (id::minFreq), 25);
    EXPECT_FLOAT_EQ (e.logMinFrequency, std::log10 (25.7f));
}

// The Return and the focus loss it causes reach the field one after the other
// through the message queue, and a host's write or a press of Freeze may come
// in between. The focus loss leaves both standing unless the person typed
// into the field again after the Return; then it applies that entry.
TEST_F (NumericFields, TheFocusLossAfterAReturnAppliesOnlyWhatWasTypedSince)
{
    auto& e = editor();
    struct Case
    {
        const char* name;
        draxlin::NumericTextField Editor::*field;
        const char* parameterId;
        const char* typed;
        float hostValue;
        const char* typedSince; // after the Return, or nothing
        float expected;
    };
    const Case cases[] = {
        { "buffer speed, nothing typed since", &Editor::bufferSpeedField, id::bufferSpeed, "21", 70.0f, nullptr, 70.0f },
        { "minimum frequency, nothing typed since", &Editor::minFreqField, id::minFreq, "40", 100.0f, nullptr, 100.0f },
        { "buffer speed, typed again", &Editor::bufferSpeedField, id::bufferSpeed, "22", 70.0f, "33", 33.0f },
        { "minimum frequency, typed again", &Editor::minFreqField, id::minFreq, "45", 100.0f, "60", 60.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& field = e.*c.field;
        typeInto (field, c.typed);
        capture ([&] { e.textEditorReturnKeyPressed (field); });
        ASSERT_EQ (parameter (c.parameterId), std::atof (c.typed));

        // The host writes the parameter from the message thread; the person freezes the display.
        auto* hostsParameter = processor->valueTreeState.getParameter (c.parameterId);
        hostsParameter->setValueNotifyingHost (hostsParameter->convertTo0to1 (c.hostValue));
        processor->parameters.copyState(); // the tree takes the host's value, as the set's timer would
        click (e.freezeButton);
        ASSERT_TRUE (e.isFrozen);

        if (c.typedSince != nullptr)
            typeInto (field, c.typedSince);
        capture ([&] { e.textEditorFocusLost (field); });
        EXPECT_EQ (parameter (c.parameterId), c.expected);
        EXPECT_EQ (e.isFrozen, c.typedSince == nullptr) << "a focus loss that applies unfreezes, and only that";

        e.isFrozen = false;
        e.updateFreezeButtonPosition();
    }
}

TEST_F (NumericFields, EveryCommitUnfreezes)
{
    auto& e = editor();
    const std::pair<juce::TextEditor*, const char*> entries[] = {
        { &e.maxWidthPixelField, "8" },  { &e.latencyField, "bad" },   { &e.minFreqField, "20" },
        { &e.maxFreqField, "20480" },    { &e.bufferSpeedField, "50" }, { &e.masterTuningField, "" },
    };
    for (const auto& [field, text] : entries)
    {
        SCOPED_TRACE (text);
        e.isFrozen = true;
        e.updateFreezeButtonPosition();
        ASSERT_TRUE (e.freezeButton.getButtonText() == "Unfreeze" || e.freezeButton.getButtonText() == "U");
        apply (*field, text);
        EXPECT_FALSE (e.isFrozen);
        EXPECT_TRUE (e.freezeButton.getButtonText() == "Freeze" || e.freezeButton.getButtonText() == "F");
    }
}

// Typing and Return through the library's own key handling apply the field.
TEST_F (NumericFields, LibraryReturnKeyAppliesTheField)
{
    auto& e = editor();
    e.masterTuningField.setText ("", false);
    for (const auto key : { '4', '5', '5' })
        e.masterTuningField.keyPressed (juce::KeyPress (key, juce::ModifierKeys(), key));
    ASSERT_EQ (e.masterTuningField.getText(), "455");
    e.masterTuningField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    capture ([] { pumpMessages(); });
    EXPECT_EQ (processor->masterTuningHz, 455);
    EXPECT_EQ (intParameter (id::masterTuning), 455);
}
