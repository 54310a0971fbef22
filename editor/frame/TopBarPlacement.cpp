#include "editor/controls/NumericFieldTable.h"
#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

using namespace draxlin::placement;

namespace
{
constexpr int numericFieldColumns = 2; // the range's two ends, or the settings, side by side

// Assigns a text only when it differs, so an unchanged button does not repaint.
void setTextIfChanged (juce::Button& button, const juce::String& text)
{
    if (button.getButtonText() != text)
        button.setButtonText (text);
}
} // namespace

void DRAXLINAudioProcessorEditor::adjustButtonAndTextboxPositions()
{
    const auto columns = computeTopBarColumns (getWidth());
    wideTopBar = columns.wide;

    auto place = [&columns] (juce::Component& control, int column, int y)
    {
        control.setBounds (columns.columnX (column), y, columns.slot, topBarControlHeight);
    };

    if (columns.wide)
    {
        const bool barShown = topBarHeight != 0;
        const bool panelOpen = barShown && settingsPanelOpen;

        for (const auto& entry : draxlin::numericFields())
            (this->*entry.field).setVisible (barShown && draxlin::shownWithPanel (entry, settingsPanelOpen));
        for (auto* button : { &loadPresetButton, &savePresetButton, &resetButton })
            button->setVisible (panelOpen);
        for (auto* button : { &monoToggleButton, &freezeButton, &displayModeButton })
            button->setVisible (barShown);

        for (const auto& entry : draxlin::numericFields())
            place (this->*entry.field, entry.topBarColumn, entry.topBarY);
    }
    else
    {
        // No room for the numeric fields. The buttons keep their visibility:
        // the settings button shows Load, Save and Reset while its panel is open.
        for (const auto& entry : draxlin::numericFields())
            (this->*entry.field).setVisible (false);
    }

    // The buttons in pairs, one above the other, after the fields' columns
    // where the bar has room for them.
    struct ButtonSlot
    {
        juce::Button& button;
        int column;
        int y;
    };
    const ButtonSlot buttons[] = {
        { monoToggleButton, 0, topBarFirstRowY },  { loadPresetButton, 0, topBarSecondRowY },
        { freezeButton, 1, topBarFirstRowY },      { savePresetButton, 1, topBarSecondRowY },
        { displayModeButton, 2, topBarFirstRowY }, { resetButton, 2, topBarSecondRowY },
    };
    const int firstButtonColumn = columns.wide ? numericFieldColumns : 0;
    for (const auto& slot : buttons)
        place (slot.button, firstButtonColumn + slot.column, slot.y);

    updateMonoButtonPosition();
    updateSidebarDisplayButtonPosition();
    updateFreezeButtonPosition();
}

// The three text routines set texts only, from the widths the top bar gave.
void DRAXLINAudioProcessorEditor::updateMonoButtonPosition()
{
    setTextIfChanged (monoToggleButton, textForWidth ("Mono", monoToggleButton.getWidth()));
    setTextIfChanged (loadPresetButton, textForWidth ("Load", loadPresetButton.getWidth()));
}

void DRAXLINAudioProcessorEditor::updateFreezeButtonPosition()
{
    setTextIfChanged (freezeButton, freezeButtonText (isFrozen, freezeButton.getWidth()));
    setTextIfChanged (savePresetButton, textForWidth ("Save", savePresetButton.getWidth()));
}

void DRAXLINAudioProcessorEditor::updateSidebarDisplayButtonPosition()
{
    setTextIfChanged (displayModeButton,
                      displayModeButtonText (sidebarMode, displayModeButton.getWidth(), resetButton.getWidth()));
    setTextIfChanged (resetButton, textForWidth ("Reset", resetButton.getWidth()));
}
