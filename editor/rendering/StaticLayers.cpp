#include "editor/frame/PluginEditor.h"

#include <algorithm>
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

    const bool stale = ! cache.image.isValid() || cache.origin != area.getPosition()
                       || cache.image.getWidth() != area.getWidth() || cache.image.getHeight() != area.getHeight()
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
        juce::Image scratch (format, painted.getRight(), painted.getBottom(), false, juce::SoftwareImageType());
        scratch.clear (painted);
        {
            juce::Graphics picture (scratch);
            picture.reduceClipRegion (painted);
            paint (picture);
        }

        // A layer reaching above or left of the window keeps nothing there.
        cache.image = juce::Image (format, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
        const auto kept = area.getIntersection (scratch.getBounds());
        if (! kept.isEmpty())
        {
            const juce::Image::BitmapData from (scratch, kept.getX(), kept.getY(), kept.getWidth(), kept.getHeight(),
                                                juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData to (cache.image, kept.getX() - area.getX(), kept.getY() - area.getY(), kept.getWidth(),
                                        kept.getHeight(), juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < kept.getHeight(); ++y)
                std::memcpy (to.getLinePointer (y), from.getLinePointer (y), static_cast<size_t> (kept.getWidth() * from.pixelStride));
        }

        cache.key.assign (key);
        cache.origin = area.getPosition();
    }

    // Images are drawn with the current fill's opacity: full, whatever the
    // layer before left. The layer's own fill would have left it full too.
    g.setOpacity (1.0f);
    g.drawImageAt (cache.image, area.getX(), area.getY());
}
