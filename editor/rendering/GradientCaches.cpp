#include "editor/frame/PluginEditor.h"
#include "editor/rendering/ChromeMaths.h"

namespace chrome = draxlin::chrome;

namespace
{
constexpr int legendWidth = 14;

chrome::LegendInputs legendInputsOf (const std::vector<juce::uint8>& one, const std::vector<juce::uint8>& two,
                                     float dynamicRangeDb, float dynamicRangeLinear, float brightness, int height,
                                     int topBarHeight)
{
    chrome::LegendInputs in;
    for (size_t c = 0; c < 3; ++c)
    {
        in.one[c] = c < one.size() ? one[c] : 0;
        in.two[c] = c < two.size() ? two[c] : 0;
    }
    in.dynamicRangeDb = dynamicRangeDb;
    in.dynamicRangeLinear = dynamicRangeLinear;
    in.brightness = brightness;
    in.editorHeight = height;
    in.topBarHeight = topBarHeight;
    return in;
}

std::vector<float> keyOf (const chrome::LegendInputs& in)
{
    return { static_cast<float> (in.one[0]), static_cast<float> (in.one[1]), static_cast<float> (in.one[2]),
             static_cast<float> (in.two[0]), static_cast<float> (in.two[1]), static_cast<float> (in.two[2]),
             in.dynamicRangeDb, in.dynamicRangeLinear, in.brightness,
             static_cast<float> (in.editorHeight), static_cast<float> (in.topBarHeight) };
}
} // namespace

// Rebuilds the colour legend (how levels map to colour and alpha) from the two
// colours, the dynamic range, the brightness floor and the window height. The
// many callers (layout, restore, presets, sliders) may call it with nothing
// changed; then the image is kept.
void DRAXLINAudioProcessorEditor::updateGradientCache()
{
    const auto inputs = legendInputsOf (colorOneRgb, colorTwoRgb, dynamicRangeDb, dynamicRangeLinear,
                                        brightnessFloorValue, getHeight(), topBarHeight);
    auto key = keyOf (inputs);
    if (key == legendImageKey)
        return;
    legendImageKey = std::move (key);

    const int height = chrome::legendHeight (getHeight(), topBarHeight);
    if (height <= 0)
    {
        // No room for a legend: there is nothing to draw, not an image of negative size.
        dynamicRangeLegendImage = juce::Image();
        return;
    }

    dynamicRangeLegendImage = juce::Image (juce::Image::ARGB, legendWidth, height, true);
    const int rows = std::min (height, chrome::legendFilledRows (getHeight(), topBarHeight, dynamicRangeDb));

    juce::Image::BitmapData pixels (dynamicRangeLegendImage, juce::Image::BitmapData::writeOnly);
    for (int i = 0; i < rows; ++i)
    {
        const auto colour = chrome::legendRowColor (inputs, i, rows);
        for (int x = 0; x < legendWidth; ++x)
            pixels.setPixelColour (x, i, colour);
    }
}
