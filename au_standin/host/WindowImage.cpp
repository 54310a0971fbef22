#include "au_standin/host/WindowImage.h"

namespace draxlin::host
{
juce::Image paintWindow (juce::Component& window)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, window.getWidth()), juce::jmax (1, window.getHeight()), true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, true);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
{
    // Written beside the target and moved over it, so a failure leaves no half file.
    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream stream (temporary.getFile());
        juce::PNGImageFormat png;
        if (stream.failedToOpen() || ! png.writeImageToStream (image, stream))
        {
            error = "Cannot write the window picture to " + file.getFullPathName();
            return false;
        }
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "Cannot write the window picture to " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace draxlin::host
