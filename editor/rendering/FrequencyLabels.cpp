#include "editor/frame/PluginEditor.h"
#include "editor/rendering/LabelSteps.h"
#include "editor/rendering/PaintPassSteps.h"
#include "processor/ParameterIds.h"

// Frequency labels and the "L", "C", "R" letters, drawn with whatever alpha
// the timer's fades have left in their parameters.
void DRAXLINAudioProcessorEditor::drawFrequencyLabels (juce::Graphics& g)
{
    using namespace draxlin::labels;

    const int areaHeight = getHeight() - topBarHeight - bottomBarHeight;
    auto& cache = frequencyLabelCache;

    if (cache.logMinFrequency != logMinFrequency || cache.logMaxFrequency != logMaxFrequency)
    {
        for (int i = 0; i < frequencyLabelCount; ++i)
            cache.texts[static_cast<size_t> (i)] = frequencyLabelText (frequencyLabelValue (i, logMinFrequency, logMaxFrequency));
        cache.logMinFrequency = logMinFrequency;
        cache.logMaxFrequency = logMaxFrequency;
        frequencyLabelGlyphsValid = false;
    }
    if (cache.topBarHeight != topBarHeight || cache.areaHeight != areaHeight)
    {
        for (int i = 0; i < frequencyLabelCount; ++i)
            cache.rows[static_cast<size_t> (i)] = frequencyLabelY (i, topBarHeight, areaHeight);
        cache.topBarHeight = topBarHeight;
        cache.areaHeight = areaHeight;
        frequencyLabelGlyphsValid = false;
    }

    // The glyphs are laid out as drawText lays them out, once per change of
    // the texts or their rows rather than on every paint.
    if (! frequencyLabelGlyphsValid)
    {
        for (size_t i = 0; i < cache.texts.size(); ++i)
        {
            auto& glyphs = frequencyLabelGlyphs[i];
            glyphs.clear();
            glyphs.addCurtailedLineOfText (labelFont, cache.texts[i], 0.0f, 0.0f, static_cast<float> (frequencyLabelWidth), false);
            glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), static_cast<float> (frequencyLabelX), static_cast<float> (cache.rows[i]),
                                  static_cast<float> (frequencyLabelWidth), 1.0f, juce::Justification::centredLeft);
        }
        frequencyLabelGlyphsValid = true;
    }

    const float alpha = audioProcessor.parameters.live (draxlin::paramId::currentFrequencyLabelsAlpha);
    g.setColour (juce::Colours::white.withAlpha (draxlin::paintpass::alphaByte (alpha)));
    g.setFont (labelFont);

    // A one-pixel row centres the text on it; what does not fit in the width
    // is left out rather than shortened with an ellipsis.
    for (size_t i = 0; i < cache.texts.size(); ++i)
    {
        if (staticLayersCached)
            frequencyLabelGlyphs[i].draw (g);
        else
            g.drawText (cache.texts[i], frequencyLabelX, cache.rows[i], frequencyLabelWidth, 1,
                        juce::Justification::centredLeft, false);
    }
}

void DRAXLINAudioProcessorEditor::checkLcrLabelRoom()
{
    const auto room = draxlin::labels::checkLcrRoom (lcrActive, getHeight(), bottomBarHeight);
    if (room.changed)
    {
        lcrActive = room.lcrActive;
        lcrLabelsFading = true;
    }
}

void DRAXLINAudioProcessorEditor::drawLcrLabels (juce::Graphics& g)
{
    using namespace draxlin::labels;

    const auto places = lcrLetterPlaces (getWidth(), getHeight(), bottomBarHeight, sidebarMode, sidebarWidth);
    if (! places.drawn)
        return;

    const float alpha = audioProcessor.parameters.live (draxlin::paramId::currentLCRLabelsAlpha);
    g.setColour (juce::Colours::white.withAlpha (draxlin::paintpass::alphaByte (alpha)));
    g.setFont (labelFont);

    static const juce::String letters[] = { "C", "L", "R" };
    for (size_t i = 0; i < places.boxes.size(); ++i)
        g.drawText (letters[i], places.boxes[i], juce::Justification::centred, false);
}
