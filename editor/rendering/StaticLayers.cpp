#include "editor/frame/PluginEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// A layer that changes only with the window's size, the bars or the colours is
// painted once into a picture and the picture is drawn on every paint. Drawing
// the picture blends each pixel exactly as the layer's own fill would: the
// picture holds the layer's premultiplied pixels over transparent (or, for an
// opaque layer, its colours, which replace what lies under them).
namespace
{
constexpr int clipMargin = 2;
} // namespace

void DRAXLINAudioProcessorEditor::drawCachedLayer (juce::Graphics& g, StaticLayerCache& cache, juce::Rectangle<int> area,
                                                   std::initializer_list<float> key, bool opaque,
                                                   const std::function<void (juce::Graphics&)>& paint)
{
    if (! staticLayersCached)
    {
        paint (g);
        return;
    }
    if (area.isEmpty())
        return;

    // The picture holds the layer at the screen's own resolution (a
    // high-density screen has two or more device pixels to the unit), so that
    // drawing it copies pixels. At a scale that is not a whole number the
    // layer's pixels do not line up with whole pixels of a picture of it, which
    // could only be drawn resampled: the layer draws itself.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (scale != 1.0f && (scale < 1.0f || std::round (scale) != scale))
    {
        paint (g);
        return;
    }
    const int factor = static_cast<int> (scale);

    const bool stale = ! cache.image.isValid() || cache.origin != area.getPosition() || cache.scale != factor
                       || cache.image.getWidth() != area.getWidth() * factor || cache.image.getHeight() != area.getHeight() * factor
                       || ! std::equal (key.begin(), key.end(), cache.key.begin(), cache.key.end());
    if (stale)
    {
        // Painted where it lies in the window: curves and gradients painted
        // shifted come out a level apart on some edge pixels, and so do an
        // image's edge pixels drawn scaled where the clip cuts it, so the clip
        // reaches a little past the layer. The scratch image reaches from the
        // window's corner, but only the layer's own rows are cleared and
        // painted (the rest is never touched); the picture keeps the layer's
        // pixels.
        const auto format = opaque ? juce::Image::RGB : juce::Image::ARGB;
        const auto painted = area.expanded (clipMargin).getIntersection ({ 0, 0, area.getRight() + clipMargin, area.getBottom() + clipMargin });
        if (painted.isEmpty())
            return;
        juce::Image scratch (format, painted.getRight() * factor, painted.getBottom() * factor, false, juce::SoftwareImageType());
        scratch.clear (painted * factor);
        {
            juce::Graphics picture (scratch);
            if (factor != 1)
                picture.addTransform (juce::AffineTransform::scale (scale));
            picture.reduceClipRegion (painted);
            paint (picture);
        }

        // A layer reaching above or left of the window keeps nothing there.
        const auto pictureArea = area * factor;
        cache.image = juce::Image (format, pictureArea.getWidth(), pictureArea.getHeight(), true, juce::SoftwareImageType());
        const auto kept = pictureArea.getIntersection (scratch.getBounds());
        if (! kept.isEmpty())
        {
            const juce::Image::BitmapData from (scratch, kept.getX(), kept.getY(), kept.getWidth(), kept.getHeight(),
                                                juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData to (cache.image, kept.getX() - pictureArea.getX(), kept.getY() - pictureArea.getY(),
                                        kept.getWidth(), kept.getHeight(), juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < kept.getHeight(); ++y)
                std::memcpy (to.getLinePointer (y), from.getLinePointer (y), static_cast<size_t> (kept.getWidth() * from.pixelStride));
        }

        cache.key.assign (key);
        cache.origin = area.getPosition();
        cache.scale = factor;
    }

    // Images are drawn with the current fill's opacity: full, whatever the
    // layer before left. The layer's own fill would have left it full too.
    g.setOpacity (1.0f);
    if (factor == 1)
        g.drawImageAt (cache.image, area.getX(), area.getY());
    else   // one picture pixel to one device pixel: a copy, as at one pixel per unit
        g.drawImageTransformed (cache.image, juce::AffineTransform::scale (1.0f / scale)
                                                 .translated (static_cast<float> (area.getX()), static_cast<float> (area.getY())));
}
