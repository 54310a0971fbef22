#include "editor/frame/PluginEditor.h"

#include <algorithm>

// A layer that changes only with the window's size, the bars or the colours is
// painted once into a picture and the picture is drawn on every paint. Drawing
// the picture blends each pixel exactly as the layer's own fill would: the
// picture holds the layer's premultiplied pixels over transparent (or, for an
// opaque layer, its colours, which replace what lies under them).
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
        cache.image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, area.getWidth(), area.getHeight(), true,
                                   juce::SoftwareImageType());
        juce::Graphics picture (cache.image);
        picture.setOrigin (-area.getPosition());
        paint (picture);
        cache.key.assign (key);
        cache.origin = area.getPosition();
    }

    // Images are drawn with the current fill's opacity: full, whatever the
    // layer before left. The layer's own fill would have left it full too.
    g.setOpacity (1.0f);
    g.drawImageAt (cache.image, area.getX(), area.getY());
}
