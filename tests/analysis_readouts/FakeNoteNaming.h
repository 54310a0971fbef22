#pragma once

#include "editor/analysis/ReadoutAverages.h"

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace draxlin::test
{

/** Stands in for the processor's note naming: nearest 12-TET note against A4 = 440 Hz,
    and the most frequent text of the history (first in byte order on ties). Records the
    frequencies it was asked to name. */
struct FakeNoteNaming
{
    std::deque<std::string> noteHistory;
    std::vector<float> namedFrequencies;

    static std::pair<std::string, int> nameNote (float frequencyHz)
    {
        static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        const auto semitones = 12.0 * std::log2 (static_cast<double> (frequencyHz) / 440.0);
        const auto nearest = static_cast<int> (std::lround (semitones));
        const auto fromC0 = nearest + 57; // A4 is 57 semitones above C0
        const auto octave = static_cast<int> (std::floor (fromC0 / 12.0));
        const auto name = names[((fromC0 % 12) + 12) % 12];
        return { name + std::to_string (octave), static_cast<int> (std::lround ((semitones - nearest) * 100.0)) };
    }

    std::string mostFrequent() const
    {
        std::map<std::string, int> counts;
        for (const auto& text : noteHistory)
            ++counts[text];

        std::string best;
        int bestCount = 0;
        for (const auto& [text, count] : counts)
            if (count > bestCount)
            {
                best = text;
                bestCount = count;
            }
        return best;
    }

    NoteReadoutServices services()
    {
        return { [this] (float f)
                 {
                     namedFrequencies.push_back (f);
                     return nameNote (f);
                 },
                 [this] { return mostFrequent(); },
                 noteHistory };
    }
};

} // namespace draxlin::test
