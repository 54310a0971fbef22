#include "editor/frame/PluginEditor.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/rendering/CellRule.h"
#include "editor/rendering/ChromeMaths.h"
#include "editor/rendering/RgbColour.h"

#include <cmath>
#include <functional>

namespace chrome = draxlin::chrome;

namespace
{
constexpr juce::uint32 topBarTop = 0xFF282828;
constexpr int topBarFadeInset = 40;             // the backdrop reaches black this far above the bar's end
constexpr juce::uint32 previewDark = 0xFF141414;
constexpr float chromeFontHeight = 15.0f;
constexpr juce::uint32 edgeLineColour = 0xA0A0A0;
constexpr int previewRows = draxlin::geometry::gridPreviewRows;
constexpr float logoDotCentreX = 44.0f, logoDotCentreY = 42.0f;
constexpr int logoSquare = 80;
constexpr float headphoneCentreY = 48.0f;
constexpr float headphoneInsetFromRight = 16.0f;
constexpr float fadeStep = 0.05f;

} // namespace

void DRAXLINAudioProcessorEditor::drawTopBarBackdrop (juce::Graphics& g)
{
    // Nothing to draw in full screen (and never a negative height).
    if (topBarHeight > 0)
    {
        const int width = getWidth(), height = topBarHeight;
        drawCachedLayer (g, topBarBackdropCache, { 0, 0, width, height },
                         { static_cast<float> (width), static_cast<float> (height) }, true,
                         [width, height] (juce::Graphics& layer)
                         {
                             layer.setGradientFill (juce::ColourGradient (juce::Colour (topBarTop), 0.0f, 0.0f,
                                                                          juce::Colours::black, 0.0f,
                                                                          static_cast<float> (height - topBarFadeInset), false));
                             layer.fillRect (0, 0, width, height);
                         });
    }
    g.setOpacity (1.0f);
}

void DRAXLINAudioProcessorEditor::updateVersionVisibility()
{
    updateVersionLabelVisibleFlag();
    versionLabel.setVisible (versionLabelVisible);
}

// Colour dot, title, version, grid preview, the sidebar's note-label switch and
// band-lock icon, then the headphone icon.
void DRAXLINAudioProcessorEditor::drawTopBarChrome (juce::Graphics& g, const PaintSteps& steps)
{
    const auto colorOne = draxlin::opaqueRgb (colorOneRgb);
    const auto colorTwo = draxlin::opaqueRgb (colorTwoRgb);

    if (versionLabelVisible)
    {
        g.setGradientFill (juce::ColourGradient (colorOne, 174.0f, 18.0f, colorTwo, 180.0f, 24.0f, false));
        g.fillEllipse (174.0f, 18.0f, 6.0f, 6.0f);
    }

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (chromeFontHeight, juce::Font::bold));
    g.drawText ("DRAXLIN", 95, 10, 120, 20, juce::Justification::centredLeft, true);
    if (versionLabelVisible)
        g.drawText (versionLabel.getText(), 195, 10, 80, 20, juce::Justification::centredLeft, true);

    if (isMiniSpecActive)
        drawGridPreview (g, steps);

    if (sidebarMode)
    {
        drawNoteLabelSwitch (g);
        drawBandLockIcon (g, steps);
    }

    drawHeadphoneIcon (g);
}

// A live miniature of the grid view; also the button that switches to it.
void DRAXLINAudioProcessorEditor::drawGridPreview (juce::Graphics& g, const PaintSteps& steps)
{
    namespace display = draxlin::geometry;
    gridPanelOrigin = display::gridPanelOrigin;
    gridPanelHeight = display::gridPanelHeight;
    gridPanelWidth = computeGridPanelWidth();
    // The panel ends 105 px before the leftmost control's x (at most 476; 0 when none is shown).
    const float controlsLeft = gridPanelWidth + display::gridPanelLeftInset;

    const auto layout = display::gridPreviewLayout (getWidth(), getHeight(), controlsLeft, gridPanelWidth, gridPanelClickArmed);
    const int columns = layout.columns;

    groupGridCellAlpha.resize (previewRows);
    groupGridCellColor.resize (previewRows);
    for (int r = 0; r < previewRows; ++r)
    {
        groupGridCellAlpha[static_cast<size_t> (r)].resize (static_cast<size_t> (columns), 0.0f);
        groupGridCellColor[static_cast<size_t> (r)].resize (static_cast<size_t> (columns), juce::Colour (previewDark));
    }

    const auto displayWidth = static_cast<float> (sidebarMode ? getWidth() - sidebarWidth : getWidth());
    const int records = static_cast<int> (pixelRows.size());
    const juce::Colour dark (previewDark);
    const float decay = draxlin::grid::decayOverTicks (alphaDecaySliderGroup.value, steps.elapsed);

    for (int r = 0; r < previewRows; ++r)
    {
        // The group's loudest record (the first of equals) lights its column.
        const auto group = chrome::previewGroup (r, records);
        int peak = -1;
        for (int i = group.first; i < group.first + group.count; ++i)
            if (peak < 0 || pixelRows[static_cast<size_t> (i)].level > pixelRows[static_cast<size_t> (peak)].level)
                peak = i;

        int peakColumn = -1;
        juce::Colour peakColour;
        if (peak >= 0)
        {
            const auto& record = pixelRows[static_cast<size_t> (peak)];
            peakColumn = chrome::previewColumn ((record.xStart + record.xEnd) * 0.5f, displayWidth, columns);
            peakColour = juce::Colour (record.color[0], record.color[1], record.color[2], record.color[3])
                             .interpolatedWith (dark, 1.0f - static_cast<float> (record.color[3]) / 255.0f);
        }

        auto& alphas = groupGridCellAlpha[static_cast<size_t> (r)];
        auto& cellColours = groupGridCellColor[static_cast<size_t> (r)];
        for (int c = 0; c < columns; ++c)
        {
            auto& alpha = alphas[static_cast<size_t> (c)];
            auto& colour = cellColours[static_cast<size_t> (c)];
            if (c == peakColumn)
            {
                alpha = 1.0f;
                colour = peakColour;
            }
            else
            {
                alpha = juce::jlimit (0.0f, 1.0f, alpha * decay);
            }

            constexpr float visibleAbove = 0.01f;
            g.setColour (alpha > visibleAbove ? colour.interpolatedWith (dark, 1.0f - alpha) : dark);
            g.fillRect (layout.cell (r, c));
        }
    }
}

// Coloured by the overload pulse as it stood before this paint's level boxes
// took their last step.
void DRAXLINAudioProcessorEditor::drawHeadphoneIcon (juce::Graphics& g)
{
    const float s = headphoneToggleArmed ? 0.95f : 1.0f;
    const float centreX = static_cast<float> (getWidth()) - headphoneInsetFromRight;
    const float x0 = centreX - 8.0f * s;
    const juce::Rectangle<float> square (x0, headphoneCentreY - 8.0f * s, 16.0f * s, 16.0f * s);
    const auto overload = getAverageColorFromBuffer_Overload (overloadColorBuffer);

    if (audioProcessor.headphoneMode.load (std::memory_order_relaxed))
    {
        g.setColour (juce::Colours::lightgrey);
        g.fillRoundedRectangle (square, 6.0f * s);
        g.setColour (overload);
        const float barHeight = headphoneToggleArmed ? 3.61f : 4.0f;
        g.fillRoundedRectangle (x0 + 8.0f * s, headphoneCentreY - 2.0f * s, (5.3333335f * s + 1.0f) * s, barHeight, 2.0f * s);
        g.fillEllipse (x0 + s, headphoneCentreY - 4.0f * s, 4.0f * s, 8.0f * s);
    }
    else
    {
        g.setColour (juce::Colours::lightgrey);
        g.fillRoundedRectangle (square, 4.0f * s);
        g.setColour (overload);
        g.fillEllipse (centreX - 6.0f * s, headphoneCentreY - 6.0f * s, 12.0f * s, 12.0f * s);
        g.setColour (juce::Colours::lightgrey);
        g.fillEllipse (centreX - 3.0f * s, headphoneCentreY - 3.0f * s, 6.0f * s, 6.0f * s);
    }
}

void DRAXLINAudioProcessorEditor::drawLogoDotAndLogo (juce::Graphics& g)
{
    const int p = logoDotPressed ? 2 : 0;
    const int d = 78 - 2 * p;
    const auto colorOne = draxlin::opaqueRgb (colorOneRgb), colorTwo = draxlin::opaqueRgb (colorTwoRgb);
    // The dot changes only with the colours and its pressed state. Its picture
    // starts at the window's corner: a diagonal gradient's pixels are not
    // exactly the same when it is painted shifted.
    drawCachedLayer (g, logoDotCache, { 0, 0, 5 + p + d, 3 + p + d },
                     { static_cast<float> (colorOne.getARGB() & 0xFFFFFF), static_cast<float> (colorTwo.getARGB() & 0xFFFFFF),
                       static_cast<float> (p) },
                     false,
                     [p, d, colorOne, colorTwo] (juce::Graphics& layer)
                     {
                         const auto corner = static_cast<float> (5 + p);
                         layer.setGradientFill (juce::ColourGradient (colorOne, logoDotCentreX, logoDotCentreY, colorTwo,
                                                                      corner, static_cast<float> (3 + p), false));
                         layer.fillEllipse (corner, static_cast<float> (3 + p), static_cast<float> (d), static_cast<float> (d));
                     });

    if (! logoImage.isValid() || ! tintedLogoImage.isValid())
        return;

    // The artwork is square: scaled to the square's side and placed at its
    // corner. The pictures hold it at the display's resolution (a
    // high-density screen has two or more device pixels to the unit), scaled
    // straight from the artwork, so that drawing them copies pixels rather
    // than enlarging a picture made for one pixel to the unit. They are made
    // again only when the drawn size or the display's scale changes.
    const int side = logoSquare - 2 * p;
    const size_t slot = logoDotPressed ? 1 : 0;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    auto drawnAt = [side, scale] (const juce::Image& source, juce::Image& cached)
    {
        const auto area = juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize)
                              .appliedTo (source.getBounds().toFloat(), juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (side), static_cast<float> (side)));
        const auto w = juce::roundToInt (area.getWidth() * scale), h = juce::roundToInt (area.getHeight() * scale);
        if (! cached.isValid() || cached.getWidth() != w || cached.getHeight() != h)
            cached = source.rescaled (w, h, juce::Graphics::mediumResamplingQuality);
        return area;
    };

    const auto area = drawnAt (tintedLogoImage, tintedLogoDrawnImages[slot]);
    drawnAt (logoImage, logoDrawnImages[slot]);
    const int x = 4 + p + juce::roundToInt (area.getX());
    const int y = 2 + p + juce::roundToInt (area.getY());
    auto draw = [&g, &area, scale, x, y] (const juce::Image& picture)
    {
        if (scale == 1.0f)
            g.drawImageAt (picture, x, y);
        else   // one picture pixel to one device pixel
            g.drawImageTransformed (picture, juce::AffineTransform::scale (area.getWidth() / static_cast<float> (picture.getWidth()),
                                                                           area.getHeight() / static_cast<float> (picture.getHeight()))
                                                 .translated (static_cast<float> (x), static_cast<float> (y)));
    };

    draw (tintedLogoDrawnImages[slot]);
    // White logo on a dark colour one; on a light one the tinted copy shows alone.
    if (colorOneRgb.size() >= 3 && ! chrome::isLightColor (colorOneRgb[0], colorOneRgb[1], colorOneRgb[2]))
        draw (logoDrawnImages[slot]);
    g.setOpacity (1.0f);
}

void DRAXLINAudioProcessorEditor::drawBottomBarEdgeLine (juce::Graphics& g, const PaintSteps& steps)
{
    const bool shown = resizeCursorShown;
    const auto alphas = steps.drawnAndKept (bottomBarEdgeAlpha, [shown] (float a)
                                            { return juce::jlimit (0.0f, 1.0f, a + (shown ? fadeStep : -fadeStep)); });
    bottomBarEdgeAlpha = alphas.kept;
    const float alpha = alphas.drawn;
    if (! shown && ! (alpha > 0.0f))
        return;

    const auto colour = juce::Colour (edgeLineColour).withAlpha (alpha);
    const int y = getHeight() - bottomBarHeight + 1;
    g.setColour (colour);
    if (! sidebarMode)
    {
        g.fillRect (0, y, getWidth(), 1);
    }
    else
    {
        // A window narrower than the sidebar has no display left of it, and
        // the line there asks for no fill of negative width.
        const int sidebarLeft = getWidth() - sidebarWidth;
        g.fillRect (0, y, juce::jmax (0, sidebarLeft), 1);
        g.setGradientFill (juce::ColourGradient (colour, static_cast<float> (sidebarLeft), static_cast<float> (y),
                                                 juce::Colours::black.withAlpha (alpha),
                                                 static_cast<float> (sidebarLeft) + sidebarOverlap, static_cast<float> (y), false));
        g.fillRect (sidebarLeft, y, static_cast<int> (sidebarOverlap), 1);
    }
}

void DRAXLINAudioProcessorEditor::drawSidebarSliderHoverValues (juce::Graphics& g, const PaintSteps& steps)
{
    struct HoverSource
    {
        const juce::Component* slider;
        std::function<juce::String()> text;
    };
    auto sliderValue = [] (const juce::Slider& s) { return s.getValue(); };
    const HoverSource sources[] {
        { &inputGainSlider, [&] { return chrome::defaultNumberText (sliderValue (inputGainSlider)) + "dB"; } },
        { &slopeWeightSlider, [&] { return chrome::defaultNumberText (sliderValue (slopeWeightSlider)) + "dB"; } },
        { &brightnessFloorSlider, [&] { return juce::String (brightnessFloorValue, 2); } },
        { &dynamicRangeSlider, [&] { return juce::String (static_cast<int> (20.0f * std::log10 (2.0f * dynamicRangeLinear) - 6.0f)) + "dB"; } },
        { &numRowsSliderGroup.slider, [&] { return chrome::defaultNumberText (sliderValue (numRowsSliderGroup.slider)); } },
        { &alphaDecaySliderGroup.slider, [&] { return chrome::defaultNumberText (sliderValue (alphaDecaySliderGroup.slider)); } },
        { &numColumnsSliderGroup.slider, [&] { return chrome::defaultNumberText (sliderValue (numColumnsSliderGroup.slider)); } },
        { &oscWindowSliderGroup.slider, [&] { return chrome::defaultNumberText (sliderValue (oscWindowSliderGroup.slider)); } },
    };

    bool hovered = false;
    for (const auto& source : sources)
    {
        if (source.slider->isMouseOverOrDragging())
        {
            sidebarHintText = source.text();
            hovered = true;
            break;
        }
    }
    if (! hovered && legendHoverActive)
    {
        const auto pointerY = static_cast<float> (tickPointerPosition.y);
        sidebarHintText = juce::String (chrome::legendLevelDb (pointerY, topBarHeight, getHeight())) + "dB";
        hovered = true;
    }

    // The hint draws the alpha its previous step left: after a paint's other
    // steps, before its last. A repaint between two ticks takes no step and
    // draws the hint while it is there.
    const auto fades = steps.drawnAndKept (chrome::HintFade { sidebarHintAlpha, sidebarHintHoldFrames, sidebarHintFadingIn },
                                           [hovered] (chrome::HintFade f)
                                           {
                                               chrome::stepHint (f, hovered);
                                               return f;
                                           });
    if (chrome::hintDrawn (fades.drawn, hovered))
    {
        g.setFont (juce::Font (chromeFontHeight, juce::Font::bold));
        g.setColour (juce::Colours::white.withAlpha (fades.drawn.alpha));
        g.drawText (sidebarHintText, getWidth() - (3 * sidebarWidth) / 8 - 15, 86, 55, 20,
                    juce::Justification::centredRight, true);
    }
    sidebarHintAlpha = fades.kept.alpha;
    sidebarHintHoldFrames = fades.kept.holdFrames;
    sidebarHintFadingIn = fades.kept.fadingIn;
}
