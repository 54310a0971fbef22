#include "processor/NoteNaming.h"

#include "processor/PluginProcessor.h"

#include <array>
#include <cmath>
#include <map>

namespace draxlin
{
namespace
{
constexpr int semitonesPerOctave = 12;
constexpr float centsPerSemitone = 100.0f;

// C0 relative to A4: the float nearest to 2^(-57/12), 57 semitones down.
constexpr float c0PerA4 = 0.03716272f;

constexpr std::array<const char*, semitonesPerOctave> noteNames {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"
};

// Floor division, so that the notes below C0 fall into octave -1 and lower.
int floorDivide (int numerator, int denominator)
{
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}
} // namespace

std::pair<std::string, int> noteAndCentsForFrequency (float frequencyHz, int tuningHz)
{
    if (! std::isfinite (frequencyHz) || frequencyHz <= 0.0f || tuningHz <= 0)
        return { {}, 0 };

    const float c0Hz = static_cast<float> (tuningHz) * c0PerA4;
    const float semitonesAboveC0 = static_cast<float> (semitonesPerOctave) * std::log2 (frequencyHz / c0Hz);

    // A ratio too large or too small for a float has no note.
    if (! std::isfinite (semitonesAboveC0))
        return { {}, 0 };

    const float nearest = std::round (semitonesAboveC0); // halves away from zero
    const int noteIndex = static_cast<int> (nearest);
    const int cents = static_cast<int> (std::round ((semitonesAboveC0 - nearest) * centsPerSemitone));

    const int pitchClass = noteIndex - floorDivide (noteIndex, semitonesPerOctave) * semitonesPerOctave;
    const int octave = floorDivide (noteIndex, semitonesPerOctave);

    return { std::string (noteNames[static_cast<size_t> (pitchClass)]) + std::to_string (octave), cents };
}

std::string mostFrequentNote (const std::deque<std::string>& history)
{
    // An ordered map walks the texts in byte order, so the first of equally
    // frequent texts is the one kept.
    std::map<std::string, int> counts;
    for (const auto& note : history)
        ++counts[note];

    std::string best;
    int bestCount = 0;
    for (const auto& [note, count] : counts)
    {
        if (count > bestCount)
        {
            best = note;
            bestCount = count;
        }
    }
    return best;
}
} // namespace draxlin

// Message thread only: the editor names the readout's note and the sidebar's groups.
DRAXLINAudioProcessor::NoteAndCents DRAXLINAudioProcessor::frequencyToNoteAndCents_12TET (float frequencyHz) const
{
    return draxlin::noteAndCentsForFrequency (frequencyHz, masterTuningHz);
}

std::string DRAXLINAudioProcessor::getMostFrequentNote() const
{
    return draxlin::mostFrequentNote (noteHistory);
}

std::string DRAXLINAudioProcessor::getMostFrequentNoteGroupTracking (const std::deque<std::string>& history) const
{
    return draxlin::mostFrequentNote (history);
}
