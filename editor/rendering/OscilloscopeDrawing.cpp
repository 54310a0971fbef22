#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "editor/rendering/OscilloscopeMaths.h"
#include "editor/rendering/ScopeTraceRaster.h"
#include "editor/rendering/RgbColour.h"
#include "processor/ParameterAccess.h"

namespace scope = draxlin::scope;

namespace
{
constexpr float gradientX = 10.0f;           // the vertical gradients' (irrelevant) x
constexpr juce::uint8 faintAlpha = 0x10;     // a filled trace's faint end
constexpr juce::uint32 vignetteDark = 0xC0000000;
constexpr float markerDiameter = 6.0f;
constexpr float labelFontHeight = 9.0f;

// A vertical three-stop gradient: ends and middle.
juce::ColourGradient threeStopGradient (juce::Colour ends, juce::Colour middle, float top, float bottom)
{
    juce::ColourGradient gradient (ends, gradientX, top, ends, gradientX, bottom, false);
    gradient.addColour (0.5, middle);
    return gradient;
}

struct BarGeometry
{
    float height;        // H
    float bar;           // B
    float halfBarInt;    // B/2, integer division
    float scopeWidth;    // Ws
};

// The filled style's gradient of one trace: faint ends and an opaque middle,
// or the other way round when shaded; each trace has its half when separated.
juce::ColourGradient fillGradient (const BarGeometry& b, juce::Colour c, bool shaded, bool separated, bool firstTrace)
{
    const auto faint = c.withAlpha (faintAlpha);
    const float top = b.height - b.bar;
    const float middle = b.height - b.halfBarInt;
    const float from = firstTrace || ! separated ? top : middle;
    const float to = firstTrace && separated ? middle : b.height;
    return shaded ? threeStopGradient (c, faint, from, to) : threeStopGradient (faint, c, from, to);
}

struct TraceLook
{
    bool filled, shaded, separated;
    juce::Colour colorOne, colorTwo;   // opaque, for the fills
    juce::Colour colorA, colorB;       // with the traces' fades, for the lines
};

// Darkens the traces' edges (or, shaded, the centre line) in the line style.
void drawVignette (juce::Graphics& g, const BarGeometry& b, bool shaded, bool separated)
{
    const juce::Colour dark (vignetteDark), clear (0x00000000u);
    const auto ends = shaded ? clear : dark;
    const auto middle = shaded ? dark : clear;

    auto fillBand = [&] (float gradientTop, float gradientBottom, juce::Rectangle<float> area)
    {
        // A bar too low for the band draws nothing rather than a negative size.
        if (area.getHeight() <= 0.0f || area.getWidth() <= 0.0f)
            return;
        g.setGradientFill (threeStopGradient (ends, middle, gradientTop, gradientBottom));
        g.fillRect (area);
    };

    const float h = b.height, bar = b.bar;
    if (! separated)
    {
        fillBand (h - bar + 3.0f, h - 4.0f, { 0.0f, h + 3.0f - bar, b.scopeWidth, bar - 7.0f });
        return;
    }
    fillBand (h - bar + 3.0f, h - b.halfBarInt - 4.0f, { 0.0f, h + 3.0f - bar, b.scopeWidth, bar * 0.5f - 7.0f });
    fillBand (h - b.halfBarInt + 3.0f, h - 4.0f, { 0.0f, h + 4.0f - bar * 0.5f, b.scopeWidth, bar * 0.5f - 7.0f });
}
void drawTracesWithPaths (juce::Graphics& g, const BarGeometry& bar, const TraceLook& look, const juce::Path& first,
                          const juce::Path& second)
{
    if (look.filled)
    {
        g.setGradientFill (fillGradient (bar, look.colorOne, look.shaded, look.separated, true));
        g.fillPath (first);
        g.setGradientFill (fillGradient (bar, look.colorTwo, look.shaded, look.separated, false));
        g.fillPath (second);
        return;
    }
    g.setColour (look.colorA);
    g.strokePath (first, juce::PathStrokeType (1.0f));
    g.setColour (look.colorB);
    g.strokePath (second, juce::PathStrokeType (1.0f));
    drawVignette (g, bar, look.shaded, look.separated);
}

bool drawTracesRasterised (juce::Graphics& g, const BarGeometry& bar, const TraceLook& look, const juce::Path& first,
                           const juce::Path& second, juce::Rectangle<int> area, scope::TraceRenderer& renderer,
                           std::vector<float>& vignetteKey)
{
    scope::TraceStyle style;
    style.filled = look.filled;
    if (look.filled)
    {
        style.firstGradient = fillGradient (bar, look.colorOne, look.shaded, look.separated, true);
        style.secondGradient = fillGradient (bar, look.colorTwo, look.shaded, look.separated, false);
    }
    else
    {
        style.firstColour = look.colorA;
        style.secondColour = look.colorB;
    }

    // The vignette depends on nothing but the bar's geometry and two switches.
    vignetteKey.assign ({ bar.height, bar.bar, bar.halfBarInt, bar.scopeWidth, look.shaded ? 1.0f : 0.0f,
                          look.separated ? 1.0f : 0.0f });
    return renderer.draw (g, area, first, second, style, vignetteKey,
                          [&] (juce::Graphics& vg) { drawVignette (vg, bar, look.shaded, look.separated); });
}
} // namespace

// The traces the analysis frame prepared, in the style the switches choose,
// then the peak markers with their labels and, in the sidebar layout, the fade
// where the bar runs under the sidebar.
void DRAXLINAudioProcessorEditor::drawOscilloscope (juce::Graphics& g, const PaintSteps& steps)
{
    // No frame yet (or one without points): nothing is drawn and no fade moves.
    if (scopeLinePathLeft.isEmpty() || scopeLinePathRight.isEmpty())
        return;

    const int width = getWidth();
    const BarGeometry bar { static_cast<float> (getHeight()), static_cast<float> (bottomBarHeight),
                            static_cast<float> (bottomBarHeight / 2),
                            sidebarMode ? static_cast<float> (width - sidebarWidth) + sidebarOverlap : static_cast<float> (width) };

    // The traces fade in and out by one step per tick since the previous paint.
    const auto stepsOfFade = [&steps] (float fade, bool rising)
    { return steps.kept (fade, [rising] (float f) { return scope::stepFade (f, rising); }); };
    scopeLeftFade = stepsOfFade (scopeLeftFade, scopeLeftActive);
    scopeRightFade = stepsOfFade (scopeRightFade, scopeRightActive);
    const auto colorOne = draxlin::opaqueRgb (colorOneRgb);
    const auto colorTwo = draxlin::opaqueRgb (colorTwoRgb);
    const auto colorA = colorOne.withAlpha (scopeLeftFade);
    const auto colorB = colorTwo.withAlpha (scopeRightFade);

    const TraceLook look { isOscFilledIn, isOscShaded, isOscChannelSeparated, colorOne, colorTwo, colorA, colorB };
    const auto& first = isOscFilledIn ? scopeFillPathLeft : scopeLinePathLeft;
    const auto& second = isOscFilledIn ? scopeFillPathRight : scopeLinePathRight;

    // At one device pixel per unit the traces are rasterised into an image of
    // the bar; a scaled context (a high-density screen) fills the paths at its
    // own resolution, and so does a bar too low to hold its traces.
    const bool rasterised = scopeTracesRasterised && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f
                            && drawTracesRasterised (g, bar, look, first, second,
                                                     { 0, getHeight() - bottomBarHeight, static_cast<int> (bar.scopeWidth), bottomBarHeight },
                                                     scopeTraceRenderer, scopeVignetteKey);
    if (! rasterised)
        drawTracesWithPaths (g, bar, look, first, second);

    const bool markersShown = isOscPeakActive || peakMarkerAlpha > 0.0f;
    if (markersShown)
        peakMarkerAlpha = stepsOfFade (peakMarkerAlpha, isOscPeakActive);

    // The markers need the level bars laid out at least once.
    if (markersShown && levelBarMinX != 0.0f && levelBarMaxX != 0.0f)
        drawScopePeakMarkers (g, bar.scopeWidth, colorA, colorB, steps);

    if (sidebarMode)
    {
        const auto fadeStart = static_cast<float> (width - sidebarWidth);
        const auto h = bar.height;
        g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, fadeStart, h, juce::Colours::black,
                                                 fadeStart + sidebarOverlap, h, false));
        g.fillRect (fadeStart, h - bar.bar, sidebarOverlap, bar.bar);
    }
}

void DRAXLINAudioProcessorEditor::drawScopePeakMarkers (juce::Graphics& g, float scopeWidth, juce::Colour colorA,
                                                        juce::Colour colorB, const PaintSteps& steps)
{
    const bool midSide = isOscMidSideActive;
    const auto& firstBar = midSide ? peakBarAnimSide : peakBarAnimLeft;
    const auto& secondBar = midSide ? peakBarAnimMid : peakBarAnimRight;
    const float firstRead = levelBarPositions[midSide ? 3 : 0];
    const float secondRead = levelBarPositions[midSide ? 2 : 1];

    const auto p = scope::markerPositions (firstRead, secondRead, levelBarMinX, levelBarMaxX, isOscNormalized,
                                           scopePeaksVisible);
    float d1 = scope::positionDb (p.first, levelBarMinX, levelBarMaxX);
    float d2 = scope::positionDb (p.second, levelBarMinX, levelBarMaxX);

    // The gain offsets move the levels only where the traces are drawn to scale.
    if (! isOscNormalized)
    {
        const auto& parameters = audioProcessor.parameters;
        const float stereo = parameters.number (draxlin::paramId::stereoAmpOsc);
        d1 += parameters.number (draxlin::paramId::leftAmpOsc) + stereo;
        d2 += parameters.number (draxlin::paramId::rightAmpOsc) + stereo;
    }

    const auto stepsOfMix = [&steps] (float mix, bool over)
    { return steps.kept (mix, [over] (float m) { return scope::stepFade (m, over); }); };
    peakMarkerWhiteMixLeft = stepsOfMix (peakMarkerWhiteMixLeft, d1 >= 0.0f);
    peakMarkerWhiteMixRight = stepsOfMix (peakMarkerWhiteMixRight, d2 >= 0.0f);

    const auto centres = scope::markerCentres (getHeight(), bottomBarHeight, isOscChannelSeparated,
                                               scope::markerAmplitude (d1), scope::markerAmplitude (d2));
    const float firstAlpha = std::min (peakMarkerAlpha, firstBar.fade);
    const float secondAlpha = std::min (peakMarkerAlpha, secondBar.fade);
    const auto firstColour = colorA.interpolatedWith (juce::Colours::white, peakMarkerWhiteMixLeft).withAlpha (firstAlpha);
    const auto secondColour = colorB.interpolatedWith (juce::Colours::white, peakMarkerWhiteMixRight).withAlpha (secondAlpha);

    const float firstX = scopeWidth * 0.5f - markerDiameter;
    const float secondX = scopeWidth * 0.5f;
    const float radius = markerDiameter * 0.5f;
    g.setColour (firstColour);
    g.fillEllipse (firstX, centres.firstUpper - radius, markerDiameter, markerDiameter);
    g.fillEllipse (firstX, centres.firstLower - radius, markerDiameter, markerDiameter);
    g.setColour (secondColour);
    g.fillEllipse (secondX, centres.secondUpper - radius, markerDiameter, markerDiameter);
    g.fillEllipse (secondX, centres.secondLower - radius, markerDiameter, markerDiameter);

    // Labels: the first ends where its circles begin, the second starts after them.
    const juce::Font font (labelFontHeight, juce::Font::bold);
    g.setFont (font);
    const auto labelHeight = static_cast<int> (font.getHeight());
    auto trunc = [] (float v) { return static_cast<int> (v); };

    const auto& firstText = midSide ? peakTextSide : peakTextLeft;
    const float firstWidth = calculateStringWidth (firstText, fontMetrics9Bold);
    const float firstLabelX = scopeWidth * 0.5f - markerDiameter - firstWidth;
    g.setColour (juce::Colours::white.withAlpha (firstAlpha));
    g.drawText (firstText, trunc (firstLabelX), trunc (centres.firstUpper - 5.0f), trunc (firstWidth), labelHeight,
                juce::Justification::centredLeft, true);
    if (midSide ? peakTextSideNegative : peakTextLeftNegative)
    {
        const auto y = static_cast<float> (trunc (centres.firstUpper));
        g.drawLine (static_cast<float> (trunc (firstLabelX + 2.0f)), y, static_cast<float> (trunc (firstLabelX + 4.0f)), y);
    }

    const auto& secondText = midSide ? peakTextMid : peakTextRight;
    const float secondWidth = calculateStringWidth (secondText, fontMetrics9Bold);
    g.setColour (juce::Colours::white.withAlpha (secondAlpha));
    g.drawText (secondText, trunc (secondX + markerDiameter), trunc (centres.secondLower - 4.0f), trunc (secondWidth),
                labelHeight, juce::Justification::centredLeft, true);
    if (midSide ? peakTextMidNegative : peakTextRightNegative)
    {
        const auto y = static_cast<float> (trunc (centres.secondLower + 1.0f));
        g.drawLine (static_cast<float> (trunc (secondX + 8.0f)), y, static_cast<float> (trunc (secondX + 10.0f)), y);
    }
}
