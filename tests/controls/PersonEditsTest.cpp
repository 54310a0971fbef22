#include "processor/Lv2ParameterAnnouncement.h"
#include "tests/controls/PointerFixture.h"
#include "tests/support/HostEars.h"

#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

using draxlin::test::HostEars;
using draxlin::test::PointerFixture;
namespace paramId = draxlin::paramId;

namespace
{
class HostNotice : public PointerFixture
{
public:
    using Editor = DRAXLINAudioProcessorEditor;
    // The table's actions drive the window through these.
    using PointerFixture::click;
    using PointerFixture::doubleClick;
    using PointerFixture::drag;
    using PointerFixture::fake;
    using PointerFixture::move;
    using PointerFixture::press;
    using PointerFixture::release;
    using PointerFixture::wheel;

protected:
    void SetUp() override
    {
        PointerFixture::SetUp();
        layOut (714, 595, 90, 90);
        settle();
        processor->addListener (&ears);
    }

    void TearDown() override
    {
        processor->removeListener (&ears);
        PointerFixture::TearDown();
    }

    // Lets asynchronous slider notifications arrive and every pending notice go.
    void settle()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        tick (draxlin::PersonEdits::resizeQuietTicks + 5);
    }

public:
    // Ticks between the events of a gesture, as the timer runs during a drag.
    void tickMidGesture()
    {
        tick (3);
        EXPECT_EQ (ears.stateChanges.load(), told) << "told before the gesture ended";
    }

    // A slider moved by a person: the library wraps every such change (drag,
    // wheel, double-click) in the slider's drag notifications. The person
    // holds the button until the drag ends.
    void dragSlider (juce::Slider& slider, std::initializer_list<double> values)
    {
        fake.mouseButtonDown = true;
        {
            juce::Slider::ScopedDragNotification drag (slider);
            for (const double v : values)
            {
                slider.setValue (v, juce::sendNotificationSync);
                tickMidGesture();
            }
        }
        fake.mouseButtonDown = false;
    }

    // The host writes each of a few parameters to another value, as a
    // wrapper does with its automation (the VST3 wrapper from the audio
    // thread while playing, from the message thread when stopped; the LV2
    // wrapper from the audio thread): one with a slider attached, which the
    // attachment moves, one with a slider the window sets itself, a number
    // field's and an option's.
    void hostAutomates()
    {
        for (const auto* id : { paramId::numRows, paramId::brightnessFloorSliderValue, paramId::bufferSpeed,
                                paramId::isOscPeakActive })
        {
            auto* parameter = processor->valueTreeState.getParameter (id);
            parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 0.75f : 0.25f);
        }
    }

    void hostRestores (const juce::MemoryBlock& state)
    {
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    // A state that differs from the current one where the host automates.
    juce::MemoryBlock automatedState()
    {
        juce::MemoryBlock current, automated;
        processor->getStateInformation (current);
        hostAutomates();
        processor->getStateInformation (automated);
        hostRestores (current);
        return automated;
    }

protected:
    HostEars ears;
    int told = 0; // notices heard before the action under test
};

struct Action
{
    const char* name;
    std::function<void (HostNotice&, DRAXLINAudioProcessorEditor&)> run;
};

// A person's gesture: its start, an edit within it, its end.
struct HeldGesture
{
    const char* name;
    std::function<void (HostNotice&, DRAXLINAudioProcessorEditor&)> start, personsEdit, end;
};

// The gestures a person holds: a press in the display (the edit: a pan) and a
// slider drag (the edit: a move), whose notification `sliderHeld` keeps.
std::vector<HeldGesture> pressAndSliderDrag (std::optional<juce::Slider::ScopedDragNotification>& sliderHeld)
{
    return {
        { "a press held in the display; the edit: a pan",
          [] (HostNotice& t, DRAXLINAudioProcessorEditor&) { t.press (300.0f, 300.0f); },
          [] (HostNotice& t, DRAXLINAudioProcessorEditor&) { t.drag ({ 300.0f, 300.0f }, 300.0f, 285.0f); },
          [] (HostNotice& t, DRAXLINAudioProcessorEditor&) { t.release (300.0f, 285.0f); } },
        { "a slider held; the edit: a move",
          [&sliderHeld] (HostNotice& t, DRAXLINAudioProcessorEditor& e)
          {
              t.fake.mouseButtonDown = true;
              sliderHeld.emplace (e.numColumnsSliderGroup.slider);
          },
          [] (HostNotice&, DRAXLINAudioProcessorEditor& e)
          {
              auto& slider = e.numColumnsSliderGroup.slider;
              slider.setValue (slider.getValue() == 35.0 ? 31.0 : 35.0, juce::sendNotificationSync);
          },
          [&sliderHeld] (HostNotice& t, DRAXLINAudioProcessorEditor&)
          {
              t.fake.mouseButtonDown = false;
              sliderHeld.reset();
          } },
    };
}

// What the host does while the gesture is held.
struct HostWriteDuringGesture
{
    const char* name;
    std::function<void (HostNotice&, const juce::MemoryBlock& restoredState)> run;
};
} // namespace

// Every kind of control: the host hears once per edit, after the gesture has
// ended, and never again for the same edit however long the window runs on.
TEST_F (HostNotice, EveryKindOfEditIsToldOnce)
{
    const Action edits[] = {
        { "a frequency typed and entered (Return, then the focus loss)",
          [] (HostNotice&, Editor& e)
          {
              e.minFreqField.setText ("40", false);
              e.textEditorReturnKeyPressed (e.minFreqField);
              e.textEditorFocusLost (e.minFreqField);
          } },
        { "a number field left after typing",
          [] (HostNotice&, Editor& e)
          {
              typeInto (e.bufferSpeedField, "21");
              e.textEditorFocusLost (e.bufferSpeedField);
          } },
        { "the Mono button", [] (HostNotice&, Editor& e) { e.buttonClicked (&e.monoToggleButton); } },
        { "an oscilloscope option", [] (HostNotice&, Editor& e) { e.buttonClicked (&e.oscShadedButton); } },
        { "the Reset button", [] (HostNotice&, Editor& e) { e.buttonClicked (&e.resetButton); } },
        { "a grid slider dragged over three values",
          [] (HostNotice& t, Editor& e) { t.dragSlider (e.numColumnsSliderGroup.slider, { 31.0, 35.0, 41.0 }); } },
        { "the brightness slider dragged",
          [] (HostNotice& t, Editor& e) { t.dragSlider (e.brightnessFloorSlider, { 0.3, 0.2 }); } },
        { "a colour: the hue slider of the open picker",
          [] (HostNotice& t, Editor& e) { t.dragSlider (e.hueSlider, { 0.2, 0.4, 0.6 }); } },
        { "the oscilloscope bar's edge dragged",
          [] (HostNotice& t, Editor&)
          {
              t.press (300.0f, 506.0f);
              for (const float y : { 503.0f, 495.0f, 485.0f })
              {
                  t.drag ({ 300.0f, 506.0f }, 300.0f, y);
                  t.tickMidGesture();
              }
              t.release (300.0f, 485.0f);
          } },
        { "the range panned by a drag in the display",
          [] (HostNotice& t, Editor&)
          {
              t.press (300.0f, 300.0f);
              for (const float y : { 290.0f, 280.0f })
              {
                  t.drag ({ 300.0f, 300.0f }, 300.0f, y);
                  t.tickMidGesture();
              }
              t.release (300.0f, 280.0f);
          } },
        { "the wheel zooming the display", [] (HostNotice& t, Editor&) { t.wheel (300.0f, 300.0f, 0.25f); } },
        { "the wheel over a number field",
          [] (HostNotice& t, Editor& e)
          {
              t.fake.pointerOver = &e.masterTuningField;
              t.wheel (5.0f, 5.0f, 0.25f);
              t.fake.pointerOver = nullptr;
          } },
        { "a double-click switching the grid lines",
          [] (HostNotice& t, Editor&)
          {
              // As the library delivers it: press, release, press, double-click, release.
              t.click (300.0f, 300.0f);
              t.press (300.0f, 300.0f);
              t.doubleClick (300.0f, 300.0f);
              t.release (300.0f, 300.0f);
          } },
        { "a click on the frequency labels' strip", [] (HostNotice& t, Editor&) { t.click (40.0f, 300.0f); } },
        { "a resize by a person, dragged over three sizes",
          [] (HostNotice& t, Editor& e)
          {
              for (const int width : { 760, 780, 800 })
              {
                  e.setSize (width, 600);
                  t.tickMidGesture();
              }
          } },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.name);
        auto& e = editor();
        // The picker edits the colour it was opened on; opening it is not the edit here.
        e.buttonClicked (&e.colorOneButton);
        settle();
        told = ears.stateChanges.load();

        edit.run (*this, e);
        settle();
        EXPECT_EQ (ears.stateChanges.load(), told + 1);

        tick (300);
        EXPECT_EQ (ears.stateChanges.load(), told + 1) << "told again later";
    }
}

// What a person does that changes no saved setting is no edit: followed by
// one edit, the host hears once.
TEST_F (HostNotice, ActionsThatChangeNoSavedSettingAreNotEdits)
{
    const Action actions[] = {
        { "the Freeze button", [] (HostNotice&, Editor& e) { e.buttonClicked (&e.freezeButton); } },
        { "the settings gear", [] (HostNotice&, Editor& e) { e.buttonClicked (&e.settingsButton); } },
        { "a click pinning the readout", [] (HostNotice& t, Editor&) { t.click (300.0f, 300.0f); } },
        { "the pointer moving over the display", [] (HostNotice& t, Editor&) { t.move (300.0f, 250.0f); } },
        { "a field entered unchanged",
          [] (HostNotice&, Editor& e) { e.textEditorReturnKeyPressed (e.bufferSpeedField); } },
        { "a slider pressed without moving", [] (HostNotice& t, Editor& e) { t.dragSlider (e.hueSlider, {}); } },
    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.name);
        told = ears.stateChanges.load();
        action.run (*this, editor());
        settle();
        editor().buttonClicked (&editor().oscPeakButton);
        settle();
        EXPECT_EQ (ears.stateChanges.load(), told + 1);
    }
}

// The window's own work is never an edit: fades writing their parameters tick
// after tick, meters, the re-read after a state restore (also one that lands
// while a press is held), and an LV2 host's activation. Checked after one
// edit, which the host hears once and only once.
TEST_F (HostNotice, WhatTheWindowDoesByItselfIsNoEdit)
{
    auto& e = editor();
    e.buttonClicked (&e.monoToggleButton);
    settle();
    ASSERT_EQ (ears.stateChanges.load(), 1);

    // Four fades running towards targets they take long to reach, the audio
    // meters moving, 300 ticks.
    for (auto [fading, alpha, target] : { std::tuple { &Editor::frequencyLabelsFading, &Editor::frequencyLabelsAlpha, 0.0f },
                                          std::tuple { &Editor::lcrLabelsFading, &Editor::lcrLabelsAlpha, 1.0f },
                                          std::tuple { &Editor::gridLinesFading, &Editor::gridLinesAlpha, 1.0f },
                                          std::tuple { &Editor::oscGridLinesFading, &Editor::oscGridLinesAlpha, 1.0f } })
    {
        e.*fading = true;
        e.*alpha = 1.0f - target;
    }
    processor->prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    const double before = static_cast<double> (processor->valueTreeState.getRawParameterValue (paramId::currentGridLinesAlpha)->load());
    for (int i = 0; i < 300; ++i)
    {
        for (int s = 0; s < buffer.getNumSamples(); ++s)
            buffer.setSample (0, s, 0.5f * std::sin (0.05f * static_cast<float> (s + i * 512)));
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
        processor->processBlock (buffer, midi);
        tick();
    }
    ASSERT_NE (static_cast<double> (processor->valueTreeState.getRawParameterValue (paramId::currentGridLinesAlpha)->load()),
               before)
        << "the fades wrote their parameters";
    EXPECT_EQ (ears.stateChanges.load(), 1) << "idle ticks with fades running";

    // A state restore, and one that lands while a press is held.
    juce::MemoryBlock state;
    {
        DRAXLINAudioProcessor other;
        other.valueTreeState.getParameterAsValue (paramId::bufferSpeed).setValue (12);
        other.getStateInformation (state);
    }
    processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    settle();
    EXPECT_EQ (ears.stateChanges.load(), 1) << "a state restore";

    press (300.0f, 300.0f);
    processor->valueTreeState.getParameterAsValue (paramId::bufferSpeed).setValue (13);
    processor->getStateInformation (state);
    processor->valueTreeState.getParameterAsValue (paramId::bufferSpeed).setValue (12);
    processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    tick();
    release (300.0f, 300.0f);
    settle();
    EXPECT_EQ (ears.stateChanges.load(), 1) << "a restore during a press";
    EXPECT_EQ (e.bufferSpeed, 13);
}


// What the host changes while a person holds a press or a slider, by its
// automation or a state restore, is not the person's edit and tells the host
// nothing; an edit the person makes in the same gesture is told once.
TEST_F (HostNotice, WhatTheHostChangesDuringAGestureIsNotThePersons)
{
    std::optional<juce::Slider::ScopedDragNotification> sliderHeld;
    const auto gestures = pressAndSliderDrag (sliderHeld);

    const auto pump = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); };
    const HostWriteDuringGesture hostWrites[] = {
        { "automation from the audio thread",
          [&] (HostNotice& t, const juce::MemoryBlock&)
          {
              std::thread audioThread ([&t] { t.hostAutomates(); });
              audioThread.join();
              pump();
              t.tickMidGesture();
          } },
        { "automation from the message thread",
          [&] (HostNotice& t, const juce::MemoryBlock&)
          {
              t.hostAutomates();
              pump();
              t.tickMidGesture();
          } },
        { "a restore read again before the release",
          [&] (HostNotice& t, const juce::MemoryBlock& state)
          {
              t.hostRestores (state);
              pump();
              t.tickMidGesture();
          } },
        { "a restore not yet read again at the release",
          [] (HostNotice& t, const juce::MemoryBlock& state) { t.hostRestores (state); } },
    };

    auto& e = editor();
    for (const auto& gesture : gestures)
        for (const auto& hostWrite : hostWrites)
            for (const bool withEdit : { false, true })
            {
                SCOPED_TRACE (std::string (gesture.name) + ", " + hostWrite.name + (withEdit ? ", with an edit" : ""));
                const auto state = automatedState();
                settle();
                told = ears.stateChanges.load();

                gesture.start (*this, e);
                hostWrite.run (*this, state);
                if (withEdit)
                    gesture.personsEdit (*this, e);
                gesture.end (*this, e);
                settle();
                EXPECT_EQ (ears.stateChanges.load(), told + (withEdit ? 1 : 0));
            }
}

// A click into a number field and out again, with nothing typed, after the
// host has moved the field's setting (which the window does not follow): the
// parameter keeps the host's value, the display stays frozen and the host
// hears of no edit. Typed into, the same field is applied and told once, and
// leaving it again with nothing more typed changes nothing more.
TEST_F (HostNotice, LeavingAFieldWithNothingTypedChangesNothing)
{
    auto& e = editor();
    struct Case
    {
        juce::TextEditor& field;
        const char* parameterId;
        float hostValue; // in the parameter's own units
        const char* typed;
        float typedValue;
    };
    const Case cases[] = {
        { e.minFreqField, paramId::minFreq, 55.5f, "30", 30.0f },
        { e.maxFreqField, paramId::maxFreq, 12000.0f, "15000", 15000.0f },
        { e.bufferSpeedField, paramId::bufferSpeed, 12.0f, "21", 21.0f },
        { e.masterTuningField, paramId::masterTuning, 432.0f, "450", 450.0f },
        { e.maxWidthPixelField, paramId::maxWidthPixel, 40.0f, "20", 20.0f },
        { e.latencyField, paramId::latencySamples, 4096.0f, "512", 512.0f },
    };

    // A press on the field, as the library reports it to the field's mouse
    // listeners, and then the focus loss.
    const auto clickInAndOut = [&e] (juce::TextEditor& field)
    {
        const auto now = juce::Time::getCurrentTime();
        e.fieldPress.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, juce::ModifierKeys(),
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &field, &field, now,
                                  { 5.0f, 5.0f }, now, 1, false });
        e.textEditorFocusLost (field);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameterId);
        auto* parameter = processor->valueTreeState.getParameter (c.parameterId);
        const auto value = [parameter] { return parameter->convertFrom0to1 (parameter->getValue()); };
        const auto shown = c.field.getText();

        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.hostValue));
        e.isFrozen = true;
        e.updateFreezeButtonPosition();
        settle();
        told = ears.stateChanges.load();

        clickInAndOut (c.field);
        settle();
        EXPECT_NEAR (value(), c.hostValue, 0.01f);
        EXPECT_TRUE (e.isFrozen);
        EXPECT_EQ (c.field.getText(), shown);
        EXPECT_EQ (ears.stateChanges.load(), told);

        typeInto (c.field, c.typed);
        e.textEditorFocusLost (c.field);
        settle();
        EXPECT_NEAR (value(), c.typedValue, 0.01f);
        EXPECT_FALSE (e.isFrozen);
        EXPECT_EQ (ears.stateChanges.load(), told + 1);

        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.hostValue));
        e.isFrozen = true;
        clickInAndOut (c.field);
        settle();
        EXPECT_NEAR (value(), c.hostValue, 0.01f);
        EXPECT_TRUE (e.isFrozen);
        EXPECT_EQ (ears.stateChanges.load(), told + 1);
    }
}

// A press or a slider drag whose release never reaches the window (another
// client or the window manager took the pointer, a modal took the events)
// ends on the first tick with no mouse button held: what the person changed
// in it is told then, and every later edit is told as usual. While the button
// is held nothing is told, and the host's automation under the gesture stays
// unreported.
TEST_F (HostNotice, AGestureWhoseReleaseNeverComesEndsOnceNoButtonIsHeld)
{
    std::optional<juce::Slider::ScopedDragNotification> sliderHeld;
    const auto gestures = pressAndSliderDrag (sliderHeld);
    const Action laterEdits[] = {
        { "a Mono click", [] (HostNotice&, Editor& e) { e.buttonClicked (&e.monoToggleButton); } },
        { "a full click on the frequency labels' strip", [] (HostNotice& t, Editor&) { t.click (40.0f, 300.0f); } },
        { "another slider's full drag",
          [] (HostNotice& t, Editor& e)
          {
              auto& slider = e.numRowsSliderGroup.slider;
              t.dragSlider (slider, { slider.getValue() == 30.0 ? 40.0 : 30.0 });
          } },
    };

    auto& e = editor();
    for (const auto& gesture : gestures)
        for (const bool withEdit : { false, true })
        {
            SCOPED_TRACE (std::string (gesture.name) + (withEdit ? ", with an edit" : ""));
            settle();
            told = ears.stateChanges.load();

            gesture.start (*this, e);
            if (withEdit)
                gesture.personsEdit (*this, e);
            hostAutomates();
            tick (300);
            EXPECT_EQ (ears.stateChanges.load(), told) << "told while the button is held";

            // The person lets go where the window does not hear of it.
            fake.mouseButtonDown = false;
            tick();
            EXPECT_EQ (ears.stateChanges.load(), told + (withEdit ? 1 : 0)) << "at the first tick with no button held";

            for (const auto& later : laterEdits)
            {
                SCOPED_TRACE (later.name);
                told = ears.stateChanges.load();
                later.run (*this, e);
                settle();
                EXPECT_EQ (ears.stateChanges.load(), told + 1);
            }

            // A release that comes after all, late, ends nothing more.
            told = ears.stateChanges.load();
            gesture.end (*this, e);
            settle();
            EXPECT_EQ (ears.stateChanges.load(), told);
        }
}

// An LV2 host activating the instance: the parameters are announced to it
// again, with the window open.
TEST (HostNoticeLv2, AnActivationIsNoEdit)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    DRAXLINAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor (
        dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    HostEars ears;
    processor.addListener (&ears);

    // One edit first, which is heard once.
    editor->buttonClicked (&editor->monoToggleButton);
    for (int i = 0; i < 5; ++i)
        editor->timerCallback (1);
    ASSERT_EQ (ears.stateChanges.load(), 1);

    processor.prepareToPlay (48000.0, 256);
    draxlin::announceParametersToLv2Host (processor);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    for (int i = 0; i < 50; ++i)
        editor->timerCallback (1);
    EXPECT_EQ (ears.stateChanges.load(), 1);

    processor.removeListener (&ears);
    processor.editorBeingDeleted (editor.get());
}

// Loading a preset is an edit; a load that fails is not.
TEST_F (HostNotice, ALoadedPresetIsToldOnce)
{
    juce::TemporaryFile preset (".xml");
    editor().savePresetCallback (preset.getFile());
    auto& e = editor();

    juce::TemporaryFile missing (".xml");
    e.loadPresetCallback (missing.getFile());
    settle();
    EXPECT_EQ (ears.stateChanges.load(), 0) << "a preset that is not there";

    e.loadPresetCallback (preset.getFile());
    settle();
    EXPECT_EQ (ears.stateChanges.load(), 1);
}

// An edit not yet told when the window closes (a resize waiting for its pause)
// is told as it closes.
TEST_F (HostNotice, AnEditPendingAtCloseIsToldThen)
{
    editor().setSize (900, 640);
    tick();
    ASSERT_EQ (ears.stateChanges.load(), 0);
    closeEditor();
    EXPECT_EQ (ears.stateChanges.load(), 1);
}
