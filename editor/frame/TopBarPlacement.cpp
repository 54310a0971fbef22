#include "editor/controls/NumericFieldTable.h"
#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

using namespace draxlin::placement;

namespace
{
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
        place (monoToggleButton, 2, topBarFirstRowY);
        place (loadPresetButton, 2, topBarSecondRowY);
        place (freezeButton, 3, topBarFirstRowY);
        place (savePresetButton, 3, topBarSecondRowY);
        place (displayModeButton, 4, topBarFirstRowY);
        place (resetButton, 4, topBarSecondRowY);
    }
    else
    {
        // No room for the numeric fields. The buttons keep their visibility:
        // the settings button shows Load, Save and Reset while its panel is open.
        for (const auto& entry : draxlin::numericFields())
            (this->*entry.field).setVisible (false);

        place (monoToggleButton, 0, topBarFirstRowY);
        place (loadPresetButton, 0, topBarSecondRowY);
        place (freezeButton, 1, topBarFirstRowY);
        place (savePresetButton, 1, topBarSecondRowY);
        place (displayModeButton, 2, topBarFirstRowY);
        place (resetButton, 2, topBarSecondRowY);
    }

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
