#include "editor/controls/PointerMath.h"
#include "editor/frame/BarHeights.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

namespace pointer = draxlin::pointer;
namespace paramId = draxlin::paramId;

// Stores a new displayed range and shows it in the two fields and parameters.
void DRAXLINAudioProcessorEditor::applyFrequencyRange (float lo, float hi)
{
    const auto& parameters = audioProcessor.parameters;
    logMinFrequency = lo;
    logMaxFrequency = hi;
    minFreqField.setText (pointer::frequencyFieldText (lo), false);
    maxFreqField.setText (pointer::frequencyFieldText (hi), false);
    parameters.set (paramId::minFreq, pointer::minFreqParameterFor (lo));
    parameters.set (paramId::maxFreq, pointer::maxFreqParameterFor (hi));
}

// The wheel over a numeric field steps its value within the field's limits.
void DRAXLINAudioProcessorEditor::stepFieldByWheel (juce::TextEditor& field, float delta, bool shift, bool& dropped)
{
    const auto& parameters = audioProcessor.parameters;
    const pointer::LogRange range { logMinFrequency, logMaxFrequency };

    auto applyRangeStep = [this, &dropped, &parameters] (const pointer::RangeStep& step, bool lowEnd)
    {
        dropped = step.outcome == pointer::RangeOutcome::dropped;
        if (step.outcome != pointer::RangeOutcome::stored)
            return;
        if (lowEnd)
        {
            logMinFrequency = step.range.lo;
            minFreqField.setText (pointer::frequencyFieldText (step.range.lo), false);
            parameters.set (paramId::minFreq, pointer::minFreqParameterFor (step.range.lo));
        }
        else
        {
            logMaxFrequency = step.range.hi;
            maxFreqField.setText (pointer::frequencyFieldText (step.range.hi), false);
            parameters.set (paramId::maxFreq, pointer::maxFreqParameterFor (step.range.hi));
        }
    };

    auto showAndApply = [this, &parameters, &field] (const char* id, int value)
    {
        parameters.set (id, value);
        field.setText (juce::String (value), false);
        updateInputValue (field);
    };

    if (&field == &minFreqField)
    {
        applyRangeStep (pointer::stepLowEnd (range, delta, shift), true);
    }
    else if (&field == &maxFreqField)
    {
        applyRangeStep (pointer::stepHighEnd (range, delta, shift), false);
    }
    else if (&field == &bufferSpeedField)
    {
        const int next = pointer::stepBufferSpeed (bufferSpeed, delta, shift);
        if (next == bufferSpeed)
            return;
        bufferSpeed = next;
        historyResetRequest = true;
        showAndApply (paramId::bufferSpeed, next);
    }
    else if (&field == &masterTuningField)
    {
        const int next = pointer::stepByWheelMagnitude (audioProcessor.masterTuningHz, delta, pointer::tuningMin,
                                                        pointer::tuningMax);
        audioProcessor.masterTuningHz = next;
        showAndApply (paramId::masterTuning, next);
    }
    else if (&field == &maxWidthPixelField)
    {
        maxWidthPixel = pointer::stepByWheelMagnitude (maxWidthPixel, delta, pointer::maxWidthMin, pointer::maxWidthMax);
        showAndApply (paramId::maxWidthPixel, maxWidthPixel);
    }
    else if (&field == &latencyField)
    {
        const int next = pointer::stepLatency (audioProcessor.requestedLatency.load(), delta);
        audioProcessor.requestLatency (next);
        showAndApply (paramId::latencySamples, next);
    }
}

void DRAXLINAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);

    // A field being edited loses the focus first. The library reports the loss
    // to the field's listeners later, from the message queue, so what was typed
    // is applied here at once, through the same path, and the step below starts
    // from the applied value; the later report finds nothing left to apply.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (focused); field != nullptr && isParentOf (field))
            textEditorFocusLost (*field);
        focused->giveAwayKeyboardFocus();
    }

    const bool shift = draxlin::platform().isShiftDown();
    // The system turns a Shift-scroll into a horizontal one.
    const float delta = (wheel.deltaY == 0.0f && shift) ? wheel.deltaX : wheel.deltaY;

    const int x = e.x, y = e.y, w = getWidth(), h = getHeight();

    // A slider that does not take the wheel passes it to its parent, this
    // editor, which would hand it straight back.
    auto& windowSlider = oscWindowSliderGroup.slider;
    if (pointer::isOverScopeBar (y, h, bottomBarHeight) && (! sidebarMode || (0 <= x && x < w - sidebarWidth))
        && windowSlider.isEnabled() && windowSlider.isScrollWheelEnabled())
        windowSlider.mouseWheelMove (e, wheel);

    // Which field is under the pointer, before anything moves.
    juce::TextEditor* const fields[] = { &minFreqField, &maxFreqField, &bufferSpeedField,
                                         &masterTuningField, &maxWidthPixelField, &latencyField };
    juce::TextEditor* fieldUnderPointer = nullptr;
    for (auto* field : fields)
        if (fieldUnderPointer == nullptr && draxlin::platform().isPointerOver (*field, false))
            fieldUnderPointer = field;

    readoutPinned = false;

    bool dropped = false;
    if (pointer::isOverDisplayRows (y, h, topBarHeight, bottomBarHeight))
    {
        if (shift || selectionBandLocked)
        {
            selectionBandScale = delta;
            selectionBandScaleRequest = true;
        }
        else
        {
            // The display's height from the bars as they are now, as the analysis
            // frame maps its rows: a bar drag or full screen changes them without
            // a new layout of the window.
            const int displayHeight = draxlin::bars::displayAreaImageHeight (h, topBarHeight, bottomBarHeight);
            const auto step = pointer::zoomRange ({ logMinFrequency, logMaxFrequency }, delta, y - topBarHeight,
                                                  displayHeight);
            dropped = step.outcome == pointer::RangeOutcome::dropped;
            if (step.outcome == pointer::RangeOutcome::stored)
                applyFrequencyRange (step.range.lo, step.range.hi);
        }
    }
    else if (fieldUnderPointer != nullptr)
    {
        stepFieldByWheel (*fieldUnderPointer, delta, shift, dropped);
    }

    if (dropped)
        return;

    isFrozen = false;
    updateFreezeButtonPosition();
    repaint();
}
