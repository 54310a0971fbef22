#include "editor/controls/PointerMath.h"
#include "editor/frame/LabelSwitches.h"
#include "editor/frame/PluginEditor.h"

namespace pointer = draxlin::pointer;

// A double-click switches the display's grid lines, or on the oscilloscope bar
// the oscilloscope's, and unpins the readout wherever it is.
void DRAXLINAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);
    const int x = e.x, y = e.y, w = getWidth(), h = getHeight();

    readoutPinned = false;

    auto switchDisplayGridLines = [this]
    {
        toggleFadedSwitch (draxlin::gridLinesSwitch());
        repaint();
    };

    // In full screen the whole window is the display, the bar included.
    if (topBarHeight == 0)
    {
        if (x < w)
            switchDisplayGridLines();
        return;
    }

    const bool withinWidth = x < (sidebarMode ? w - sidebarWidth : w);
    if (! withinWidth)
        return;

    if (pointer::isOverDisplayRows (y, h, topBarHeight, bottomBarHeight))
        switchDisplayGridLines();

    if (pointer::isOverScopeBar (y, h, bottomBarHeight))
    {
        toggleFadedSwitch (draxlin::oscGridLinesSwitch());
        repaint();
    }
}
