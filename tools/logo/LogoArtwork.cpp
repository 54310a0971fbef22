#include "tools/logo/LogoArtwork.h"

namespace draxlin::logo
{
namespace
{
// The mark: an outer ring holding two interlocking rings, left and right
// channel, with a dot where they meet in the centre of the stereo field.
constexpr float centre = static_cast<float> (logoSize) / 2.0f;
constexpr float outerRingRadius = 500.0f;
constexpr float outerRingThickness = 64.0f;
constexpr float channelRingRadius = 215.0f;
constexpr float channelRingOffset = 135.0f;   // each channel ring's centre left or right of the middle
constexpr float channelRingThickness = 48.0f;
constexpr float centreDotRadius = 46.0f;

juce::Rectangle<float> circle (float cx, float cy, float radius)
{
    return { cx - radius, cy - radius, 2.0f * radius, 2.0f * radius };
}
} // namespace

juce::Image drawLogo()
{
    juce::Image image (juce::Image::ARGB, logoSize, logoSize, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setColour (juce::Colours::white);

    g.drawEllipse (circle (centre, centre, outerRingRadius), outerRingThickness);
    g.drawEllipse (circle (centre - channelRingOffset, centre, channelRingRadius), channelRingThickness);
    g.drawEllipse (circle (centre + channelRingOffset, centre, channelRingRadius), channelRingThickness);
    g.fillEllipse (circle (centre, centre, centreDotRadius));
    return image;
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat png;
    png.writeImageToStream (image, stream);
    return stream.getMemoryBlock();
}
} // namespace draxlin::logo
