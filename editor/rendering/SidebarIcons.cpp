#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/rendering/ChromeMaths.h"
#include "editor/rendering/RgbColour.h"
#include "processor/ParameterAccess.h"

#include <cmath>
#include <functional>
#include <utility>

namespace chrome = draxlin::chrome;

namespace
{
constexpr float iconStroke = 2.0f;
constexpr float iconDiameter = 12.0f;
constexpr float arcStep = 0.05f;  // radians between the points of the icons' curves
constexpr float pi = juce::MathConstants<float>::pi;

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Rectangle<float> circleAround (juce::Point<float> centre, float diameter)
{
    return { centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter };
}

void outlineAndFillCircle (juce::Graphics& g, juce::Point<float> centre)
{
    g.drawEllipse (circleAround (centre, iconDiameter), iconStroke);
    g.fillEllipse (circleAround (centre, iconDiameter));
}

// Under the brightness slider.
void drawSun (juce::Graphics& g, juce::Point<float> centre)
{
    outlineAndFillCircle (g, centre);
    constexpr float rayDistance = 11.0f, rayDiameter = 3.0f;
    for (int k = 0; k < 8; ++k)
    {
        // Eight dots every 45 degrees, the first to the right.
        const float angle = pi * 0.5f + static_cast<float> (k) * pi * 0.25f;
        g.fillEllipse (circleAround (onCircle (centre, rayDistance, angle), rayDiameter));
    }
}

// Under the dynamic-range slider: the upper half solid.
void drawContrast (juce::Graphics& g, juce::Point<float> centre)
{
    g.drawEllipse (circleAround (centre, iconDiameter), iconStroke);
    juce::Path half;
    half.startNewSubPath (centre);
    for (float a = 1.5f * pi; a < 2.5f * pi; a += arcStep)
        half.lineTo (onCircle (centre, 0.5f * iconDiameter, a));
    half.lineTo (centre.x + 0.5f * iconDiameter, centre.y);
    half.closeSubPath();
    g.fillPath (half);
}

// Under the input-gain slider: three quarter arcs opening downward.
void drawWaves (juce::Graphics& g, float x, int editorHeight)
{
    struct Arc
    {
        float radius, aboveBottom;
    };
    static constexpr Arc arcs[] { { 6.0f, 91.0f }, { 9.0f, 93.0f }, { 12.0f, 95.0f } };
    const juce::PathStrokeType stroke (iconStroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    for (const auto& arc : arcs)
    {
        const juce::Point<float> centre (x, static_cast<float> (editorHeight) - arc.aboveBottom);
        juce::Path path;
        path.startNewSubPath (onCircle (centre, arc.radius, 1.75f * pi));
        for (float a = 1.75f * pi + arcStep; a < 2.25f * pi; a += arcStep)
            path.lineTo (onCircle (centre, arc.radius, a));
        path.lineTo (onCircle (centre, arc.radius, 2.25f * pi));
        g.strokePath (path, stroke);
    }
}

// The bar across the circle under the slope slider.
void drawSlopeBar (juce::Graphics& g, juce::Point<float> centre)
{
    g.fillRoundedRectangle (centre.x - 12.0f, centre.y - 1.2f, 24.0f, 2.4f, 1.2f);
}

// Half the side of the square kept as an icon's picture: the sun's dots reach
// 12.5 px from its centre, the widest wave 10 px.
constexpr float iconPictureHalf = 16.0f;
// The waves' square is centred on their arcs, which lie between 94 and 108 px
// above the window's bottom.
constexpr float wavesPictureAboveBottom = 100.0f;

} // namespace

// The four slider icons, then the legend or, while the picker is open, its backdrop.
void DRAXLINAudioProcessorEditor::drawSidebarIconsAndLegend (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    using Column = draxlin::geometry::SidebarColumn;
    const auto legendX = static_cast<float> (draxlin::geometry::sidebarColumnX (w, Column::legend));
    const auto columnA = static_cast<float> (draxlin::geometry::sidebarColumnX (w, Column::dynamicRange));
    const auto columnB = static_cast<float> (draxlin::geometry::sidebarColumnX (w, Column::slope));
    const auto lowRow = static_cast<float> (h - 102);
    const auto midRow = static_cast<float> ((h - 102 + topBarHeight) / 2 - 3);
    const auto legendTop = static_cast<float> (topBarHeight + 4);

    // Each icon changes only with the window's size and the top bar's
    // height: kept as a picture of the square around it. A picture blends
    // each pixel as the icon's own shapes would where they do not overlap, or
    // where the later one covers the earlier fully.
    const auto iconArea = [] (float centreX, float centreY)
    {
        return juce::Rectangle<float> (centreX - iconPictureHalf, centreY - iconPictureHalf, 2.0f * iconPictureHalf,
                                       2.0f * iconPictureHalf).getSmallestIntegerContainer();
    };
    const auto wavesCentreY = static_cast<float> (h) - wavesPictureAboveBottom;
    const std::pair<juce::Rectangle<int>, std::function<void (juce::Graphics&)>> icons[] = {
        { iconArea (columnA, lowRow), [&] (juce::Graphics& layer) { drawSun (layer, { columnA, lowRow }); } },
        { iconArea (columnA, midRow), [&] (juce::Graphics& layer) { drawContrast (layer, { columnA, midRow }); } },
        { iconArea (columnB, wavesCentreY), [&] (juce::Graphics& layer) { drawWaves (layer, columnB, h); } },
        { iconArea (columnB, midRow), [&] (juce::Graphics& layer) { outlineAndFillCircle (layer, { columnB, midRow }); } },
    };
    for (size_t k = 0; k < std::size (icons); ++k)
        drawCachedLayer (g, sidebarIconCaches[k], icons[k].first,
                         { static_cast<float> (w), static_cast<float> (h), static_cast<float> (topBarHeight) }, false,
                         [&icon = icons[k].second] (juce::Graphics& layer)
                         {
                             layer.setColour (juce::Colours::lightgrey);
                             icon (layer);
                         });
    // Blended as one picture with the circle, the bar's anti-aliased edges
    // would round differently where they cross the circle's.
    g.setColour (juce::Colours::lightgrey);
    drawSlopeBar (g, { columnB, midRow });

    if (! colorPickerOpen)
    {
        const bool firstLegend = ! gradientCacheBuilt;
        if (firstLegend)
            updateGradientCache();

        // A rounded cap in colour one over the legend's top edge.
        const auto capColour = draxlin::opaqueRgb (colorOneRgb);
        drawCachedLayer (g, sidebarIconCaches[std::size (icons)],
                         juce::Rectangle<float> (legendX - 7.0f, legendTop - 4.0f, 14.0f, 8.0f).getSmallestIntegerContainer(),
                         { legendX, legendTop, static_cast<float> (capColour.getARGB() & 0xFFFFFFu) }, false,
                         [&] (juce::Graphics& layer)
                         {
                             layer.setColour (capColour);
                             layer.fillRoundedRectangle (legendX - 7.0f, legendTop - 4.0f, 14.0f, 8.0f, 4.0f);
                             layer.setColour (juce::Colours::black);
                             layer.fillRect (legendX - 7.0f, legendTop, 14.0f, 4.0f);
                         });
        if (dynamicRangeLegendImage.isValid())
            g.drawImageAt (dynamicRangeLegendImage, static_cast<int> (legendX - 7.0f), static_cast<int> (legendTop));

        if (firstLegend)
            gradientCacheBuilt = true;
        return;
    }

    // The colour picker's backdrop: the hue bar and a shade bar on each side.
    const auto barBottom = static_cast<float> (h - 113);
    const float barHeight = barBottom - legendTop;
    if (barHeight <= 0.0f)
        return;

    auto vertical = [&] (std::initializer_list<std::pair<double, juce::Colour>> stops)
    {
        juce::ColourGradient gradient;
        gradient.point1 = { legendX - 6.0f, legendTop - 4.0f };
        gradient.point2 = { legendX - 6.0f, barBottom };
        gradient.isRadial = false;
        for (const auto& stop : stops)
            gradient.addColour (stop.first, stop.second);
        return gradient;
    };

    g.setGradientFill (vertical ({ { 0.0, juce::Colour (0xFFFF0000) }, { 0.2, juce::Colour (0xFFFFFF00) },
                                   { 0.4, juce::Colour (0xFF00FF00) }, { 0.6, juce::Colour (0xFF00FFFF) },
                                   { 0.8, juce::Colour (0xFF0000FF) }, { 1.0, juce::Colour (0xFFFF00FF) } }));
    g.fillRoundedRectangle (legendX - 7.0f, legendTop - 4.0f, 14.0f, barHeight, 4.0f);

    const char* positionId = selectedColorButton == &colorTwoButton ? draxlin::paramId::lastSliderPositionColorTwo
                                                                    : draxlin::paramId::lastSliderPositionColorOne;
    const auto hue = chrome::pickerHue (audioProcessor.parameters.number (positionId));
    g.setGradientFill (vertical ({ { 0.0, juce::Colours::white }, { 0.5, hue.withAlpha (1.0f) }, { 1.0, juce::Colours::black } }));
    g.fillRoundedRectangle (legendX - 14.0f, legendTop - 4.0f, 4.0f, barHeight, 4.0f);
    g.fillRoundedRectangle (legendX + 10.0f, legendTop - 4.0f, 4.0f, barHeight, 4.0f);
}

// A 4-px bar in each display colour at its colour button.
void DRAXLINAudioProcessorEditor::drawColorButtonBars (juce::Graphics& g)
{
    const auto one = colorOneButton.getBounds().toFloat();
    const auto two = colorTwoButton.getBounds().toFloat();
    g.setColour (draxlin::opaqueRgb (colorOneRgb));
    g.fillRoundedRectangle (one.getX(), one.getBottom() + 2.0f, one.getWidth(), 4.0f, 2.0f);
    g.setColour (draxlin::opaqueRgb (colorTwoRgb));
    g.fillRoundedRectangle (two.getX(), two.getY() - 6.0f, two.getWidth(), 4.0f, 2.0f);
}
