#pragma once

#include "editor/analysis/ReadoutAverages.h"

#include <juce_core/juce_core.h>

#include <string>

// The texts of the three hover readout labels. The narrower the window, the
// shorter the text, so that each fits its label. Message thread only.

namespace draxlin
{

/** What decides the readout texts' length. */
struct ReadoutLayout
{
    int editorWidth = 0;
    bool sidebarMode = false;
    bool topBarCollapsed = false; // full screen: the top bar is 0 pixels high
};

/** In the narrow sidebar layout a live frame shows -99 dB itself as minus infinity; a
    replayed frozen frame and the pointer handlers only levels strictly below it. */
enum class LevelTextSource
{
    liveFrame,
    frozenReplayOrPointer
};

/** The level label for the mean level on the records' scale (1 is full scale). */
juce::String formatLevelReadout (float levelMean, const ReadoutLayout& layout, LevelTextSource source);

/** The frequency label for the mean frequency in Hz. */
juce::String formatFrequencyReadout (float frequencyMeanHz, const ReadoutLayout& layout);

/** The note label: note names with cents, or in numeric pitch mode the number at the
    start of the note text plus the mean octave fraction. Empty where it cannot fit. */
juce::String formatNoteReadout (const std::string& noteText, float noteCentsMean, float octaveFractionMean,
                                bool numericPitchMode, const ReadoutLayout& layout);

struct ReadoutTexts
{
    juce::String level;
    juce::String note;
    juce::String frequency;
};

/** All three texts from one readout update's means (the labels are written level, note, frequency). */
ReadoutTexts formatReadoutTexts (const ReadoutMeans& means, bool numericPitchMode,
                                 const ReadoutLayout& layout, LevelTextSource source);

} // namespace draxlin
