#include "editor/controls/NumericFieldTable.h"
#include "editor/controls/PointerMath.h"
#include "editor/frame/BarHeights.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

namespace pointer = draxlin::pointer;
namespace paramId = draxlin::paramId;

namespace
{
using Editor = DRAXLINAudioProcessorEditor;

// Stores a new displayed range and shows it in the two fields and parameters.
void applyFrequencyRange (Editor& e, float lo, float hi)
{
    const auto& parameters = e.audioProcessor.parameters;
    e.logMinFrequency = lo;
    e.logMaxFrequency = hi;
    e.minFreqField.setText (pointer::frequencyFieldText (lo), false);
    e.maxFreqField.setText (pointer::frequencyFieldText (hi), false);
    parameters.set (paramId::minFreq, pointer::minFreqParameterFor (lo));
    parameters.set (paramId::maxFreq, pointer::maxFreqParameterFor (hi));
}

// The wheel over a numeric field steps its value within the field's limits.
// True when a guard dropped the event.
bool stepFieldByWheel (Editor& e, const draxlin::NumericField& entry, float delta, bool shift)
{
    auto& field = e.*entry.field;
    if (const auto* end = entry.rangeEnd)
    {
        const auto step = end->stepByWheel ({ e.logMinFrequency, e.logMaxFrequency }, delta, shift);
        if (step.outcome != pointer::RangeOutcome::stored)
            return step.outcome == pointer::RangeOutcome::dropped;
        const float stepped = step.range.*end->end;
        e.*end->logFrequency = stepped;
        field.setText (pointer::frequencyFieldText (stepped), false);
        e.audioProcessor.parameters.set (entry.parameterId, end->parameterFor (stepped));
        return false;
    }

    const auto& setting = *entry.setting;
    const int current = setting.value (e);
    const int next = setting.stepByWheel (current, delta, shift);
    // A step against the limit would restart the averages for nothing.
    if (setting.restartsReadoutAverages && next == current)
        return false;
    draxlin::storeSetting (e, entry, next);
    field.setText (juce::String (next), false);
    e.updateInputValue (field);
    return false;
}
} // namespace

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
    const draxlin::NumericField* fieldUnderPointer = nullptr;
    for (const auto& entry : draxlin::numericFields())
        if (fieldUnderPointer == nullptr && draxlin::platform().isPointerOver (this->*entry.field, false))
            fieldUnderPointer = &entry;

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
                applyFrequencyRange (*this, step.range.lo, step.range.hi);
        }
    }
    else if (fieldUnderPointer != nullptr)
    {
        dropped = stepFieldByWheel (*this, *fieldUnderPointer, delta, shift);
    }

    if (dropped)
        return;

    isFrozen = false;
    updateFreezeButtonPosition();
    repaint();
}
