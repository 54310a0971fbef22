#include "editor/analysis/ReadoutAverages.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{

namespace
{
constexpr float levelExponentOffset = 4.1f;     // 10^-4.1 scales the magnitudes so that 1 is full scale
constexpr float oneTwentySeventh = 0.037037037f; // the numeric pitch counts octaves from the tuning / 27

template <typename Value>
void trimOldest (std::deque<Value>& history, int limit)
{
    // At most one entry leaves per update, so a lower buffer speed only takes hold after a reset.
    if (static_cast<int> (history.size()) > limit)
        history.pop_front();
}

template <typename Value>
float meanOf (const std::deque<Value>& history) noexcept
{
    if (history.empty())
        return 0.0f;

    double sum = 0.0;
    for (const auto value : history)
        sum += static_cast<double> (value);

    return static_cast<float> (sum / static_cast<double> (history.size()));
}
} // namespace

float readoutLevelFromMagnitudes (float magnitudeLeft, float magnitudeRight) noexcept
{
    return std::pow (10.0f, std::log10 (magnitudeLeft + magnitudeRight) - levelExponentOffset);
}

OctavePitch octavePitchFromFrequency (float frequencyHz, int masterTuningHz) noexcept
{
    OctavePitch pitch;
    const auto ratio = frequencyHz / (static_cast<float> (masterTuningHz) * oneTwentySeventh);

    // A row frequency of 0 (or a tuning that was never set) has no octave; keep it at 0.
    if (! std::isfinite (ratio) || ratio <= 0.0f)
        return pitch;

    pitch.octave = static_cast<int> (std::trunc (std::log2 (ratio)));
    const auto x = static_cast<float> (static_cast<double> (ratio) / std::pow (2.0, pitch.octave));
    pitch.fraction = x - std::floor (x);
    return pitch;
}

void ReadoutAverager::clear (std::deque<std::string>& noteHistory)
{
    levelHistory.clear();
    noteCentsHistory.clear();
    frequencyHistory.clear();
    octaveFractionHistory.clear();
    noteHistory.clear();
}

const ReadoutMeans& ReadoutAverager::update (const ReadoutSample& sample, const ReadoutSettings& settings,
                                             const NoteReadoutServices& services, int steps)
{
    const auto limit = std::clamp (settings.bufferSpeed, minReadoutBufferSpeed, maxReadoutBufferSpeed);
    const auto frequency = sample.frequencyHz;
    const auto level = readoutLevelFromMagnitudes (sample.magnitudeLeft, sample.magnitudeRight);

    std::pair<std::string, int> note;
    OctavePitch pitch;
    if (! settings.numericPitchMode)
        note = services.nameNote (frequency);
    else
        pitch = octavePitchFromFrequency (frequency, settings.masterTuningHz);

    // Past as many updates as a history can hold, every entry is this sample
    // and every history as short as the trims can make it: more change nothing.
    const int updates = std::clamp (steps, 1, maxReadoutBufferSpeed);
    for (int i = 0; i < updates; ++i)
    {
        levelHistory.push_back (level);

        if (! settings.numericPitchMode)
        {
            services.noteHistory.push_back (note.first);
            noteCentsHistory.push_back (note.second);
        }
        else
        {
            services.noteHistory.push_back (std::to_string (pitch.octave));
            octaveFractionHistory.push_back (pitch.fraction);
        }

        frequencyHistory.push_back (frequency);

        trimOldest (levelHistory, limit);
        trimOldest (frequencyHistory, limit);
        trimOldest (noteCentsHistory, limit);
        trimOldest (services.noteHistory, limit);
        trimOldest (octaveFractionHistory, limit);
    }

    // The history of the mode not in use keeps its entries; an empty one averages to 0.
    means.level = meanOf (levelHistory);
    means.frequency = meanOf (frequencyHistory);
    means.noteCents = meanOf (noteCentsHistory);
    means.mostFrequentNote = services.mostFrequentNote();
    means.octaveFraction = meanOf (octaveFractionHistory);
    return means;
}

} // namespace draxlin
