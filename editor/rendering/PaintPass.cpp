#include "editor/frame/PluginEditor.h"

// The whole window, every repaint, in one fixed order of layers: later layers
// cover earlier ones. Each layer's drawing lives with its own concern; this
// function holds only the order and the condition under which each layer runs.
void DRAXLINAudioProcessorEditor::paint (juce::Graphics& g)
{
    const bool topBarShown = topBarHeight != 0;

    // 1. Background: nothing else is drawn under the layers.
    g.fillAll (juce::Colours::black);

    // 2. Pointer regions, the band alpha's step and (mini-spectrum view) the band.
    const auto regions = readPointerRegions();
    const float highlightRow = computeHighlightRow();
    drawSelectionBand (g, regions);

    // 3-5. Exactly one of: the bar view's grid lines, or a cell grid (with its
    // sidebar strip and note labels in the sidebar layout).
    if (isMiniSpecActive)
    {
        drawMiniSpecGridLines (g);
    }
    else
    {
        drawCellGrid (g, highlightRow);
        if (sidebarMode)
        {
            drawSidebarStrip (g);
            drawGridNoteLabels (g);
        }
    }

    // 6. The note labels' show/hide fade steps whatever the view.
    stepNoteLabelsFade();

    // 7. Bars (mini-spectrum view) and the silence fade (always).
    drawRecordBars (g, highlightRow);

    // 8. Edge shading of the display area.
    if (topBarShown)
        drawDisplayEdgeShading (g);

    // 9-10. Frequency and L/C/R labels (each gated by its switch and fade).
    drawFrequencyLabels (g);
    drawLcrLabels (g);

    // 11. Slider icons, colour legend or picker backdrop.
    if (sidebarMode)
        drawSidebarIconsAndLegend (g);

    // 12. Top-bar backdrop.
    drawTopBarBackdrop (g);

    // 13. Colour bars at the two colour buttons.
    if (sidebarMode)
        drawColorButtonBars (g);

    // 14. Oscilloscope.
    if (bottomBarHeight != 0)
        drawOscilloscope (g);

    // 15. Version visibility always; the rest of the chrome with the top bar.
    updateVersionVisibility();
    if (topBarShown)
        drawTopBarChrome (g);

    // 16. Level boxes, level bars and RMS readouts.
    drawRoundedRectangles (g);

    // 17. Logo dot and logo.
    if (topBarShown)
        drawLogoDotAndLogo (g);

    // 18. Bottom-bar edge line (gates itself on its fade).
    drawBottomBarEdgeLine (g);

    // 19. Value of the sidebar slider under the pointer.
    if (sidebarMode)
        drawSidebarSliderHoverValues (g);

    // 20. "Show RMS" switch.
    drawShowRmsSwitch (g);
}

DRAXLINAudioProcessorEditor::PointerRegions DRAXLINAudioProcessorEditor::readPointerRegions() const { return {}; }
float DRAXLINAudioProcessorEditor::computeHighlightRow() const { return static_cast<float> (bandPeakRow) / 2.0f; }
void DRAXLINAudioProcessorEditor::drawSelectionBand (juce::Graphics&, const PointerRegions&) {}
void DRAXLINAudioProcessorEditor::drawBandLockIcon (juce::Graphics&) {}
