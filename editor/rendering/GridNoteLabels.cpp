#include "editor/frame/PluginEditor.h"
#include "editor/rendering/GridNoteLabelMaths.h"

// Note labels of the grid's row groups in the sidebar strip: the pitch of each
// group's loudest row as a note name (the most frequent over the last
// bufferSpeed ticks) or as a numeric pitch (a per-row moving average), with
// the mode switch's fade, the show/hide fade and the toggle dot. Each takes
// one step for every timer tick since the previous paint.
namespace
{
namespace notelabels = draxlin::notelabels;

namespace geometry = draxlin::geometry;

constexpr float toggleDotOutline = 2.0f;

template <typename Histories>
void clearAll (Histories& histories)
{
    for (auto& history : histories)
        history.clear();
}

// A paint's entries into a bounded history: one per tick since the previous paint.
using draxlin::pushForTicks;

// One step of the show/hide fade (the labels draw its alpha before the
// paint's last step, the fade's own call takes them all).
auto showHideStep (bool fadeIn)
{
    return [fadeIn] (notelabels::ShowHideFade f) { return notelabels::stepShowHideFade (f, fadeIn); };
}
} // namespace

// The rows' pitch queues refilled with bufferSpeed zeros and the groups' note
// queues emptied.
void DRAXLINAudioProcessorEditor::restartNoteHistories()
{
    notelabels::restartPitchHistories (rowPitchHistories, gridGeometry.rows, bufferSpeed);
    clearAll (audioProcessor.groupNoteHistories);
}

// Between note names and numeric pitches; the histories of the old mode mean
// nothing in the new one. A pending request is thereby carried out.
void DRAXLINAudioProcessorEditor::switchNoteMode()
{
    numericPitchMode = ! numericPitchMode;
    restartNoteHistories();
    noteModeToggleRequest = false;
}

// Runs on every grid paint, in both layouts, so the histories keep moving
// while the labels are not shown. A mode flip, a new row count and a new
// buffer speed all restart them.
void DRAXLINAudioProcessorEditor::prepareGridRowNoteTexts (const PaintSteps& steps)
{
    const int rows = gridGeometry.rows;
    if (lastGridRowCount != rows)
    {
        restartNoteHistories();
        lastGridRowCount = rows;
    }
    if (noteModeToggleRequest)
        switchNoteMode();
    if (lastBufferSpeed != bufferSpeed)
    {
        restartNoteHistories();
        lastBufferSpeed = bufferSpeed;
    }
    if (rowPitchHistories.empty() && rows != 0)
        notelabels::restartPitchHistories (rowPitchHistories, rows, bufferSpeed);

    gridRowNoteTexts.assign (static_cast<std::size_t> (rows), NoteAndCents { std::string(), 0 });
    for (std::size_t r = 0; r < gridRowNoteTexts.size(); ++r)
    {
        const int record = gridRowPeak[r];
        if (record < 0 || static_cast<std::size_t> (record) >= pixelRows.size())
            continue;

        const float frequencyHz = pixelRows[static_cast<std::size_t> (record)].frequencyHz;
        if (! numericPitchMode)
        {
            gridRowNoteTexts[r] = audioProcessor.frequencyToNoteAndCents_12TET (frequencyHz);
            continue;
        }

        const auto pitch = notelabels::numericPitch (frequencyHz, audioProcessor.masterTuningHz);
        if (! pitch || r >= rowPitchHistories.size())
            continue; // no pitch: an empty label

        auto& history = rowPitchHistories[r];
        pushForTicks (history, *pitch, bufferSpeed, steps.count);
        gridRowNoteTexts[r] = { notelabels::sixDecimalText (notelabels::meanOf (history)), static_cast<int> (*pitch) };
    }
}

void DRAXLINAudioProcessorEditor::drawGridNoteLabels (juce::Graphics& g, const PaintSteps& steps)
{
    noteLabelRects.clear();
    if (! (noteLabelsShown || noteLabelsFading))
        return;

    noteLabelFontSize = noteModeToggleArmed ? geometry::noteLabelPressedFontHeight : geometry::noteLabelFontHeight;

    // The switch of modes takes place at the start of the grid paint after the
    // fade out has asked for it. A paint of several steps carries it out at its
    // step that follows the request, as the next of as many paints, one a
    // tick, would: the rows' texts and histories start afresh in the new mode
    // and take only the steps left, and the fade goes on with them.
    notelabels::ModeSwitchFade fade { noteLabelAlpha, noteModeFadeOut, noteModeToggleRequest };
    int historySteps = steps.count;
    for (int i = 0; i < steps.count; ++i)
    {
        if (fade.toggleRequest)
        {
            historySteps = steps.count - i;
            switchNoteMode();
            prepareGridRowNoteTexts (PaintSteps::forTicks (historySteps));
            fade.toggleRequest = false;
        }
        fade = notelabels::stepModeSwitchFade (fade);
    }
    noteLabelAlpha = fade.alpha;
    noteModeFadeOut = fade.fadeOut;
    noteModeToggleRequest = fade.toggleRequest;

    const juce::Font font (noteLabelFontSize, juce::Font::bold);
    const int rows = gridGeometry.rows;
    const float stripX = geometry::stripCentreX (getWidth());
    const auto showHide = steps.drawn (notelabels::ShowHideFade { noteLabelsAlpha, noteLabelsFading },
                                       showHideStep (noteLabelsFadeIn));
    const float alpha = std::min (noteLabelAlpha, showHide.alpha);
    const auto groups = std::min ({ static_cast<std::size_t> (notelabels::groupCount), groupNoteLabels.size(),
                                    groupLabelY.size(), audioProcessor.groupNoteHistories.size() });

    g.setFont (font);
    for (std::size_t group = 0; group < groups; ++group)
    {
        const int gi = static_cast<int> (group);
        const int loudest = notelabels::loudestRowOfGroup (gi, rows, gridRowPeak, pixelRows.data(), pixelRows.size());
        if (loudest >= 0 && static_cast<std::size_t> (loudest) < gridRowNoteTexts.size())
        {
            // A group without a peak keeps its last label and adds nothing to its history.
            const auto& rowText = gridRowNoteTexts[static_cast<std::size_t> (loudest)];
            auto& history = audioProcessor.groupNoteHistories[group];
            pushForTicks (history, rowText.first, bufferSpeed, historySteps);
            groupNoteLabels[group] = { numericPitchMode ? rowText.first
                                                        : audioProcessor.getMostFrequentNoteGroupTracking (history),
                                       rowText.second };
        }

        const auto& shown = groupNoteLabels[group].first;
        if (shown.empty())
            continue;

        if (const auto top = notelabels::labelTop (gi, rows, highlightedRectangles, noteLabelFontSize))
            groupLabelY[group] = *top;

        const auto box = geometry::noteLabelRect (stripX, groupLabelY[group], noteLabelFontSize);
        noteLabelRects.push_back (box);

        g.setColour (juce::Colours::black.withAlpha (alpha));
        g.fillRect (box);
        g.setColour (juce::Colours::white.withAlpha (alpha));
        g.drawText (juce::String (notelabels::drawnLabelText (shown, numericPitchMode)), box,
                    juce::Justification::centred, true);
    }
}

// Every paint, whatever the view; labels drawn earlier in the same paint show
// the alpha before the paint's last step.
void DRAXLINAudioProcessorEditor::stepNoteLabelsFade (const PaintSteps& steps)
{
    const auto fade = steps.kept (notelabels::ShowHideFade { noteLabelsAlpha, noteLabelsFading },
                                  showHideStep (noteLabelsFadeIn));
    noteLabelsAlpha = fade.alpha;
    noteLabelsFading = fade.fading;
}

// The dot above the strip that shows or hides every note label. Its bounds are
// kept for the press handler, also while it is not drawn.
void DRAXLINAudioProcessorEditor::drawNoteLabelSwitch (juce::Graphics& g)
{
    if (! sidebarMode || topBarHeight == 0)
        return;

    noteLabelToggleBounds = geometry::noteLabelToggleBounds (getWidth());

    const float radius = geometry::noteLabelToggleRadius (noteLabelToggleArmed);
    const auto centre = geometry::noteLabelToggleCentre (getWidth());
    const juce::Rectangle<float> dot (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (juce::Colours::lightgrey);
    g.drawEllipse (dot, toggleDotOutline);
    g.fillEllipse (dot);
}
