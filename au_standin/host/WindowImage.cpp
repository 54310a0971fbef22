/*
 * Renders a component and its children into an ARGB image, and writes any image out as a PNG file.
 * The two functions share nothing, so a caller paints first and then writes.
 */
#include "au_standin/host/WindowImage.h"

namespace draxlin::host
{
juce::Image paintWindow (juce::Component& window)
{
    // jmax keeps each side at least one pixel, so a window that has not been laid out yet (0 x 0)
    // still gives a usable image. The final true clears it to transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, window.getWidth()), juce::jmax (1, window.getHeight()), true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, true);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
{
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    if (stream.failedToOpen() || ! stream.setPosition (0) || ! stream.truncate().wasOk()
        || ! png.writeImageToStream (image, stream))
    {
        error = "Cannot write the window picture to " + file.getFullPathName();
        return false;
    }

    // Bytes still buffered can fail only when they are flushed, so the status is checked again
    // after flushing.
    stream.flush();
    if (stream.getStatus().failed())
    {
        error = "Cannot write the window picture to " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace draxlin::host
