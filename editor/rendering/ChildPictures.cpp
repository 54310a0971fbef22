#include "editor/frame/PluginEditor.h"

#include <cmath>

// The window repaints on every tick, and with it every child control, though
// a field or a button looks different only after it has asked for a repaint:
// a change of text, state, focus, colour, size or enablement. Those controls
// keep their look as a picture that the library marks stale whenever they (or
// anything inside them, such as a field's caret) repaint; drawing the picture
// then costs a copy of its pixels instead of the control's own drawing.
//
// The picture is blended over the pixels under the control as one layer. Where
// two of the control's anti-aliased shapes meet (its text over its box, the
// outline's inner edge) a pixel may round one level apart from the shapes
// blended one after the other; everywhere else the pixels are the same.
namespace
{
// Like the library's own buffered image, with two differences that keep the
// window's pixels the same as drawing the control directly: at a display
// scale that is not a whole number the picture could only be drawn resampled,
// so the control draws itself; and a control faded out completely draws
// nothing, without painting its picture first.
class ChildPicture final : public juce::CachedComponentImage
{
public:
    explicit ChildPicture (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const float wholeScale = std::round (scale);
        if (wholeScale < 1.0f || scale != wholeScale)
        {
            owner.paintEntireComponent (g, false);
            return;
        }
        if (owner.getAlpha() <= 0.0f)
            return;

        const auto bounds = owner.getLocalBounds();
        const int factor = static_cast<int> (wholeScale);
        const int width = std::max (1, bounds.getWidth() * factor), height = std::max (1, bounds.getHeight() * factor);
        if (! image.isValid() || image.getWidth() != width || image.getHeight() != height)
        {
            image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            stale = true;
        }

        if (stale)
        {
            image.clear (image.getBounds());
            juce::Graphics picture (image);
            picture.addTransform (juce::AffineTransform::scale (wholeScale));
            owner.paintEntireComponent (picture, true);
            stale = false;
        }

        // The control's own fade, as the library applies it when the control
        // draws itself into a layer of that opacity.
        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / wholeScale), false);
    }

    bool invalidateAll() override
    {
        stale = true;
        return true;
    }

    bool invalidate (const juce::Rectangle<int>&) override
    {
        stale = true; // controls are small: the whole picture is painted again
        return true;
    }

    void releaseResources() override
    {
        image = juce::Image();
        stale = true;
    }

private:
    juce::Component& owner;
    juce::Image image;
    bool stale = true;
};
} // namespace

// Not kept: controls that fade (the readouts and value labels: a fade repaints
// them on every step, and a transparent one draws nothing), the sliders (a
// thumb costs less than its picture), the shape buttons whose colours change
// without a repaint (the colour swatches, the exit cross), and the icon
// buttons, whose icons overlap several anti-aliased shapes: blended as one
// picture over the pixels under them, some of their edge pixels would differ
// by several levels from the shapes drawn one after another.
void DRAXLINAudioProcessorEditor::keepChildPicturesCurrent()
{
    if (childControlsBuffered != childControlsBufferedApplied)
    {
        juce::Component* const buffered[] = {
            &minFreqField, &maxFreqField, &bufferSpeedField, &masterTuningField, &maxWidthPixelField, &latencyField,
            &monoToggleButton, &freezeButton, &loadPresetButton, &savePresetButton, &displayModeButton, &resetButton,
            &settingsButton, &labelPositionButton,
        };
        for (auto* child : buffered)
            child->setCachedComponentImage (childControlsBuffered ? new ChildPicture (*child) : nullptr);
        childControlsBufferedApplied = childControlsBuffered;
    }
}
