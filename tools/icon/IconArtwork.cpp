/*
 * Fills the square with a black disc on a transparent ground, then draws the logo centred and
 * scaled to fit, with high-quality resampling. iconPath maps 48 to resources/icons/draxlin-48.png.
 */
#include "tools/icon/IconArtwork.h"

namespace draxlin::icon
{
juce::Image drawIcon (const juce::Image& logo, int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    g.setColour (juce::Colours::black);
    g.fillEllipse (area);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (logo, area, juce::RectanglePlacement::centred);
    return image;
}

juce::String iconPath (int size)
{
    return "resources/icons/draxlin-" + juce::String (size) + ".png";
}
} // namespace draxlin::icon
