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
// Like the library's own buffered image, with three differences that keep the
// window's pixels those of drawing the control directly: at a display scale
// that is not a whole number the picture could only be drawn resampled, so the
// control draws itself; a control faded out completely draws nothing, without
// painting its picture first; and an option button's icon, which overlaps its
// box with several anti-aliased shapes, is left out of the picture and drawn
// over it on every paint (blended into one picture, some of its edge pixels
// would differ by several levels).
class ChildPicture final : public juce::CachedComponentImage
{
public:
    ChildPicture (juce::Component& c, DRAXLINAudioProcessorEditor& e, juce::Button* iconButton)
        : owner (c), editor (e), button (iconButton)
    {
    }

    void paint (juce::Graphics& g) override
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const float wholeScale = std::round (scale);
        // A faded icon button draws its icon inside its own fade.
        if (wholeScale < 1.0f || scale != wholeScale || (button != nullptr && owner.getAlpha() < 1.0f))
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
            const juce::ScopedValueSetter<bool> iconsLeftOut (editor.paintingChildPicture, true);
            owner.paintEntireComponent (picture, true);
            stale = false;
        }

        // The control's own fade, as the library applies it when the control
        // draws itself into a layer of that opacity.
        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / wholeScale), false);

        if (button != nullptr)
            editor.drawOptionIcon (g, *button, button->isOver(), button->isDown());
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
    DRAXLINAudioProcessorEditor& editor;
    juce::Button* button;   // an option button, whose icon is drawn over the picture
    juce::Image image;
    bool stale = true;
};
} // namespace

// Not kept: controls that fade (the readouts and value labels: a fade repaints
// them on every step, and a transparent one draws nothing), the sliders (a
// thumb costs less than its picture), the shape buttons whose colours change
// without a repaint (the colour swatches, the exit cross) and the failed preset
// message (its cross, blended into one picture with the box, came out up to 17
// levels brighter than drawn directly; it shows only after a failure).
void DRAXLINAudioProcessorEditor::keepChildPicturesCurrent()
{
    if (childControlsBuffered == childControlsBufferedApplied)
        return;

    juce::Component* const plain[] = {
        &minFreqField, &maxFreqField, &bufferSpeedField, &masterTuningField, &maxWidthPixelField, &latencyField,
        &monoToggleButton, &freezeButton, &loadPresetButton, &savePresetButton, &displayModeButton, &resetButton,
        &settingsButton, &labelPositionButton,
    };
    juce::Button* const withIcons[] = {
        &miniSpecButton, &widthModeButton, &oscFilledInButton, &oscShadedButton, &oscNormalizedButton,
        &oscChannelSeparatedButton, &oscPeakButton, &oscMidSideButton,
    };
    for (auto* child : plain)
        child->setCachedComponentImage (childControlsBuffered ? new ChildPicture (*child, *this, nullptr) : nullptr);
    for (auto* child : withIcons)
        child->setCachedComponentImage (childControlsBuffered ? new ChildPicture (*child, *this, child) : nullptr);
    childControlsBufferedApplied = childControlsBuffered;
}
