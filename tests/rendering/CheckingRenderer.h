#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace draxlin::test
{
// The software renderer, noting every request it gets that no picture can
// come from: a coordinate that is not finite (the renderer turns such values
// into integers) or a rectangle of negative size. Painting through it tells a
// test what the layers asked for, not only which pixels changed.
class CheckingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit CheckingRenderer (const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer (image) {}

    std::vector<std::string> faults;

    void fillRect (const juce::Rectangle<int>& r, bool replace) override
    {
        if (r.getWidth() < 0 || r.getHeight() < 0)
            note ("fillRect (int) of negative size", r.toFloat());
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (r, replace);
    }

    void fillRect (const juce::Rectangle<float>& r) override
    {
        checkRectangle ("fillRect (float)", r);
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (r);
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (const auto& r : list)
            checkRectangle ("fillRectList", r);
        juce::LowLevelGraphicsSoftwareRenderer::fillRectList (list);
    }

    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        checkTransform ("fillPath", t);
        for (juce::Path::Iterator it (path); it.next();)
            if (! finite ({ it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 }))
            {
                faults.push_back ("fillPath: a point that is not finite");
                break;
            }
        juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
    }

    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        checkTransform ("drawImage", t);
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }

    void drawLine (const juce::Line<float>& line) override
    {
        if (! finite ({ line.getStartX(), line.getStartY(), line.getEndX(), line.getEndY() }))
            faults.push_back ("drawLine: an end that is not finite");
        juce::LowLevelGraphicsSoftwareRenderer::drawLine (line);
    }

    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        checkTransform ("drawGlyph", t);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

private:
    static bool finite (std::initializer_list<float> values)
    {
        for (const auto v : values)
            if (! std::isfinite (v))
                return false;
        return true;
    }

    void note (const char* what, juce::Rectangle<float> r)
    {
        faults.push_back (std::string (what) + ": " + r.toString().toStdString());
    }

    void checkRectangle (const char* what, juce::Rectangle<float> r)
    {
        if (! finite ({ r.getX(), r.getY(), r.getWidth(), r.getHeight() }))
            note ((std::string (what) + " not finite").c_str(), r);
        else if (r.getWidth() < 0.0f || r.getHeight() < 0.0f)
            note ((std::string (what) + " of negative size").c_str(), r);
    }

    void checkTransform (const char* what, const juce::AffineTransform& t)
    {
        if (! finite ({ t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12 }))
            faults.push_back (std::string (what) + ": a transform that is not finite");
    }
};
// Paints a component's own layers (not its children) once through a
// checking renderer of its size; returns what the renderer noted.
template <typename Painted>
std::vector<std::string> paintChecked (Painted& component)
{
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()), true);
    CheckingRenderer renderer (image);
    juce::Graphics g (renderer);
    component.paint (g);
    return renderer.faults;
}
} // namespace draxlin::test
