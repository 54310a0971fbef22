/*
 * Paints the mini-spectrum bar view and the shadows along the top and bottom of its display area.
 * drawRecordBars walks pixelRows from the top. For each visible record it fills the record's bar,
 * plus a sidebar copy in the sidebar layout, steps the silence fade once, and on the highlighted
 * row draws grey hover markers. It then writes the fade back to the editor's members so the next
 * repaint carries on from there. drawDisplayEdgeShading keeps one gradient per edge and paints
 * each through a cached layer. All geometry comes from the barview steps; these methods only pick
 * colours and fill.
 */
#include "editor/frame/PluginEditor.h"
#include "editor/rendering/BarViewSteps.h"
#include "editor/rendering/PaintPassSteps.h"

// The mini-spectrum bar view: one bar per record, the silence fade, edge shading.
void DRAXLINAudioProcessorEditor::drawRecordBars (juce::Graphics& g, float highlightRowToMark)
{
    using namespace draxlin::barview;

    // The audio thread writes the peaks; any recent value will do for the
    // whole walk.
    const auto inputGainDb = static_cast<float> (inputGainSlider.getValue());
    // The markers fade out only while both channels sit below silenceFloorDb after the input gain;
    // one loud channel fades them back in.
    const bool bothQuiet = channelQuiet (inputGainDb, audioProcessor.analysisPeakDbLeft.load (std::memory_order_relaxed))
                           && channelQuiet (inputGainDb, audioProcessor.analysisPeakDbRight.load (std::memory_order_relaxed));

    const Layout layout { sidebarMode, getWidth(), static_cast<float> (maxWidthPixel) };
    // Each record takes 1/rowsPerPixel of a pixel; with rowsPerPixel 4, y steps by 0.25 px and
    // four records share one pixel row.
    const float rowHeight = 1.0f / static_cast<float> (rowsPerPixel);
    const auto top = static_cast<float> (topBarHeight);
    const auto markerGrey = juce::Colour (0xFFD3D3D3);

    SilenceFade fade { silenceFadeCounter, silenceFadeFactor };
    float yOffset = 0.0f;

    for (const auto& record : pixelRows)
    {
        const float y = top + yOffset;

        // A fully transparent record leaves no mark: skip its fills.
        if (isMiniSpecActive && record.color[3] != 0)
        {
            g.setColour (juce::Colour (record.color[0], record.color[1], record.color[2], record.color[3]));
            g.fillRect (mainBar (layout, record.xStart, record.level, y, rowHeight));
            if (sidebarMode)
                g.fillRect (sidebarBar (layout, record.level, y, rowHeight));
        }

        // The fade steps once per record, so it completes within one repaint.
        fade = stepSilenceFade (fade, bothQuiet, silenceFadeFrames);

        // An exact float comparison, so a row is marked only when highlightRowToMark equals a
        // yOffset built by this same running sum of rowHeight.
        if (isMiniSpecActive && yOffset == highlightRowToMark)
        {
            using draxlin::paintpass::alphaByte;
            // Each marker's alpha is the hover fade times the silence fade factor times its edge
            // fade, clamped to 0..1.
            const auto m = hoverMarkers (layout, record.xStart, record.xEnd, record.level, y, hoverFadeAlpha, fade.factor);
            g.setColour (markerGrey.withAlpha (alphaByte (m.rightAlpha)));
            g.fillRect (m.right);
            g.setColour (markerGrey.withAlpha (alphaByte (m.leftAlpha)));
            g.fillRect (m.left);

            if (sidebarMode)
            {
                g.setColour (markerGrey.withAlpha (alphaByte (m.sidebarAlpha)));
                g.fillRect (m.sidebarLeft);
                // The open colour picker covers the right one.
                if (! colorPickerOpen)
                    g.fillRect (m.sidebarRight);
            }
        }

        yOffset += rowHeight;
    }

    // Written back so the fade continues across repaints instead of starting over.
    silenceFadeCounter = fade.counter;
    silenceFadeFactor = fade.factor;
}

// Soft shadows along the top and bottom edges of the display area, darkest
// where they meet the bars.
void DRAXLINAudioProcessorEditor::drawDisplayEdgeShading (juce::Graphics& g)
{
    using namespace draxlin::barview;

    const Layout layout { sidebarMode, getWidth(), static_cast<float> (maxWidthPixel) };
    const int width = edgeShadingWidth (layout);
    const int top = topBarHeight;
    const int bottom = getHeight() - bottomBarHeight;
    const auto clear = juce::Colour (0x00000000);
    const auto black = juce::Colour (0xFF000000);

    // The gradients live in members and are rebuilt only when their edge moves, such as after a
    // resize or a top bar height change.
    if (topEdgeShadingY != top)
    {
        // Transparent edgeShadingHeight (10 px) inside the display, darkening to black at the edge
        // itself.
        topEdgeShading = juce::ColourGradient (clear, 0.0f, static_cast<float> (top + edgeShadingHeight),
                                               black, 0.0f, static_cast<float> (top), false);
        topEdgeShadingY = top;
    }
    if (bottomEdgeShadingY != bottom)
    {
        bottomEdgeShading = juce::ColourGradient (clear, 0.0f, static_cast<float> (bottom - edgeShadingHeight),
                                                  black, 0.0f, static_cast<float> (bottom), false);
        bottomEdgeShadingY = bottom;
    }

    const auto w = static_cast<float> (width);
    drawCachedLayer (g, topEdgeShadingCache, { 0, top, width, edgeShadingHeight }, { static_cast<float> (top), w }, false,
                     [this, top, width] (juce::Graphics& layer)
                     {
                         layer.setGradientFill (topEdgeShading);
                         layer.fillRect (0, top, width, edgeShadingHeight);
                     });
    drawCachedLayer (g, bottomEdgeShadingCache, { 0, bottom - edgeShadingHeight, width, edgeShadingHeight },
                     { static_cast<float> (bottom), w }, false,
                     [this, bottom, width] (juce::Graphics& layer)
                     {
                         layer.setGradientFill (bottomEdgeShading);
                         layer.fillRect (0, bottom - edgeShadingHeight, width, edgeShadingHeight);
                     });
}
