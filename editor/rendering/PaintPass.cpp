#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "editor/rendering/PaintPassSteps.h"
#include "processor/ParameterIds.h"

namespace
{
constexpr float gridLinesVisibleAlpha = 0.01f;
} // namespace

// The whole window, every repaint, in one fixed order of layers: later layers
// cover earlier ones. Each layer's drawing lives with its own concern; this
// function holds only the order and the condition under which each layer runs.
void DRAXLINAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The paint's steps, made once here and handed to every layer that steps.
    const auto steps = stepMetersAhead (takePaintSteps());
    const bool topBarShown = topBarHeight != 0;

    // The library paints the child controls after this function: their kept
    // pictures follow the switch and the editor state their looks read.
    keepChildPicturesCurrent();

    // 1. Background: nothing else is drawn under the layers. The top bar's
    // backdrop (layer 12) covers its rows with opaque pixels whatever lies
    // under them, so the black fill leaves those rows out (all of them in a
    // window no taller than the bar).
    if (topBarShown && staticLayersCached)
    {
        g.setColour (juce::Colours::black);
        g.fillRect (0, topBarHeight, getWidth(), juce::jmax (0, getHeight() - topBarHeight));
    }
    else
        g.fillAll (juce::Colours::black);

    // 2. Pointer regions, the band alpha's step and (mini-spectrum view) the band.
    const auto regions = readPointerRegions();
    const float highlightRow = computeHighlightRow();
    drawSelectionBand (g, regions, steps);

    // 3-5. Exactly one of: the bar view's grid lines, or a cell grid (with its
    // sidebar strip and note labels in the sidebar layout).
    if (isMiniSpecActive)
    {
        if (miniSpecGridLinesShown())
            drawMiniSpecGridLines (g);
    }
    else
    {
        drawCellGrid (g, highlightRow, steps);
        if (sidebarMode)
        {
            drawSidebarStrip (g);
            drawGridNoteLabels (g, steps);
        }
    }

    // 6. The note labels' show/hide fade steps whatever the view.
    stepNoteLabelsFade (steps);

    // 7. Bars (mini-spectrum view) and the silence fade (always).
    drawRecordBars (g, highlightRow);

    // 8. Edge shading of the display area.
    if (topBarShown)
        drawDisplayEdgeShading (g);

    // 9. Frequency labels, while switched on or fading out.
    if (frequencyLabelsShown())
        drawFrequencyLabels (g);

    // 10. The letters' room is checked on every repaint, before their gate.
    checkLcrLabelRoom();
    if (lcrLabelsShown())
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
        drawOscilloscope (g, steps);

    // 15. Version visibility always; the rest of the chrome with the top bar.
    updateVersionVisibility();
    if (topBarShown)
        drawTopBarChrome (g, steps);

    // 16. Level boxes, level bars and RMS readouts.
    drawRoundedRectangles (g, steps);

    // 17. Logo dot and logo.
    if (topBarShown)
        drawLogoDotAndLogo (g);

    // 18. Bottom-bar edge line (gates itself on its fade).
    drawBottomBarEdgeLine (g, steps);

    // 19. Value of the sidebar slider under the pointer.
    if (sidebarMode)
        drawSidebarSliderHoverValues (g, steps);

    // 20. "Show RMS" switch.
    drawShowRmsSwitch (g, steps);
}

// Painted animations keep time, not paints: a paint takes one step for each
// timer tick since the previous paint (many after a large host block, whose
// frame comes once per block), and a repaint between two ticks takes none.
DRAXLINAudioProcessorEditor::PaintSteps DRAXLINAudioProcessorEditor::takePaintSteps()
{
    const auto taken = draxlin::ticks::stepsSinceLastRun (paintTickClock, timerTicks);
    paintTickClock = taken.clock;
    return PaintSteps::of (taken);
}

bool DRAXLINAudioProcessorEditor::miniSpecGridLinesShown() const
{
    // Painting follows the parameters' current values, as the host sees them.
    const auto& p = audioProcessor.parameters;
    return p.liveFlag (draxlin::paramId::gridLines) || p.live (draxlin::paramId::currentGridLinesAlpha) >= gridLinesVisibleAlpha;
}

bool DRAXLINAudioProcessorEditor::frequencyLabelsShown() const
{
    const auto& p = audioProcessor.parameters;
    return p.liveFlag (draxlin::paramId::frequencyLabels) || p.live (draxlin::paramId::currentFrequencyLabelsAlpha) != 0.0f;
}

bool DRAXLINAudioProcessorEditor::lcrLabelsShown() const
{
    const auto& p = audioProcessor.parameters;
    return p.liveFlag (draxlin::paramId::lcrLabels) || p.live (draxlin::paramId::currentLCRLabelsAlpha) != 0.0f;
}

// Once per tick: each read may be a round trip to the window system, and a
// paint between two ticks shows the same pointer anyway.
void DRAXLINAudioProcessorEditor::readPointerForTick()
{
    auto& platform = draxlin::platform();
    tickPointerPosition = platform.pointerPositionRelativeTo (*this);
    tickShiftDown = platform.isShiftDown();
}

DRAXLINAudioProcessorEditor::PointerRegions DRAXLINAudioProcessorEditor::readPointerRegions() const
{
    draxlin::paintpass::PointerInput in;
    in.pointer = tickPointerPosition;
    in.width = getWidth();
    in.height = getHeight();
    in.topBarHeight = topBarHeight;
    in.bottomBarHeight = bottomBarHeight;
    in.sidebarMode = sidebarMode;

    const auto r = draxlin::paintpass::readPointerRegions (in);
    return { r.x, r.y, r.overTop, r.overBottom };
}

float DRAXLINAudioProcessorEditor::computeHighlightRow() const
{
    return draxlin::paintpass::highlightRow ({ hoverY.load(), bandPeakRow, isFrozen, readoutPinned,
                                               readoutPinnedWhileFrozen });
}

// Drawn with the alpha from before this repaint's last step; the grid views
// show the band as marks at the stepped alpha instead.
void DRAXLINAudioProcessorEditor::drawSelectionBand (juce::Graphics& g, const PointerRegions& regions, const PaintSteps& steps)
{
    using namespace draxlin::paintpass;

    const bool rising = bandAlphaRising (tickShiftDown, selectionBandLocked,
                                         { regions.x, regions.y, regions.overTop, regions.overBottom });
    const auto alphas = steps.drawnAndKept (selectionBandAlpha, [rising] (float a) { return stepBandAlpha (a, rising); });
    const float before = alphas.drawn;

    if (bandVisible (isMiniSpecActive, rising, before))
    {
        const auto rows = bandRows ({ topBarHeight, bottomBarHeight, getHeight(), selectionBandTop, selectionBandBottom });
        const auto alpha = alphaByte (before);

        if (rows.getHeight() > 0 && alpha != 0)
        {
            const auto colour = juce::Colour (bandGrey, bandGrey, bandGrey, alpha);

            // The gradient is horizontal, so its rows do not matter: it is
            // rebuilt only when the band's alpha changes.
            if (selectionBandGradientAlpha != alpha)
            {
                selectionBandGradient = juce::ColourGradient (juce::Colour (0x00000000), 0.0f, 0.0f, colour,
                                                              static_cast<float> (bandGradientWidth), 0.0f, false);
                selectionBandGradientAlpha = alpha;
            }

            const auto columns = bandColumns (draxlin::geometry::displayArea (getWidth(), getHeight(), topBarHeight,
                                                                              bottomBarHeight, sidebarMode).getRight());
            g.setGradientFill (selectionBandGradient);
            g.fillRect (0, rows.getY(), columns.fadeWidth, rows.getHeight());
            g.setColour (colour);
            g.fillRect (columns.solidX, rows.getY(), columns.solidWidth, rows.getHeight());
        }
    }

    selectionBandAlpha = alphas.kept;
}

void DRAXLINAudioProcessorEditor::drawBandLockIcon (juce::Graphics& g, const PaintSteps& steps)
{
    using namespace draxlin::paintpass;

    namespace geo = draxlin::geometry;
    const auto icon = geo::bandLockIcon (colorOneButton.getBounds(),
                                         selectionBandLockArmed ? geo::bandLockPressedScale : 1.0f);

    // The box shows whenever the band does, and on its own while locked.
    const bool locked = selectionBandLocked;
    const auto iconAlphas = steps.drawnAndKept (bandLockIconAlpha, [locked] (float a) { return stepBandLockIconAlpha (a, locked); });
    g.setColour (juce::Colour (lockBoxGrey, lockBoxGrey, lockBoxGrey,
                               alphaByte (std::max (selectionBandAlpha, iconAlphas.drawn))));
    if (bandLockBoxPathBounds != icon.box || bandLockBoxPath.isEmpty())
    {
        bandLockBoxPath.clear();
        bandLockBoxPath.addRoundedRectangle (icon.box, geo::bandLockBoxCorner);
        bandLockBoxPathBounds = icon.box;
    }
    g.fillPath (bandLockBoxPath);
    bandLockIconAlpha = iconAlphas.kept;

    g.setColour (juce::Colours::white);
    g.drawRect (icon.outline, 1.0f);
    g.fillRect (icon.rightTick);
    g.fillRect (icon.leftTick);

    if (colorOneRgb.size() >= 3)
    {
        g.setColour (juce::Colour (colorOneRgb[0], colorOneRgb[1], colorOneRgb[2]));
        g.fillRect (icon.bar);
    }
}
