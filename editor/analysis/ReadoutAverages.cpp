#include "editor/analysis/ReadoutAverages.h"

#include "editor/analysis/BoundedHistory.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{

namespace
{
constexpr float levelExponentOffset = 4.1f;     // 10^-4.1 scales the magnitudes so that 1 is full scale
constexpr float oneTwentySeventh = 0.037037037f; // the numeric pitch counts octaves from the tuning / 27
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

    // Each update appends to the histories of the mode in use and trims all
    // of them by at most one entry, so a lower buffer speed takes hold only
    // after a reset. The histories are independent: each takes its updates in
    // one go. Past as many updates as a history can hold, more change nothing.
    const int updates = std::clamp (steps, 1, maxReadoutBufferSpeed);
    pushForTicks (levelHistory, level, limit, updates);
    if (! settings.numericPitchMode)
    {
        pushForTicks (services.noteHistory, note.first, limit, updates);
        pushForTicks (noteCentsHistory, note.second, limit, updates);
        trimOldest (octaveFractionHistory, limit, updates);
    }
    else
    {
        pushForTicks (services.noteHistory, std::to_string (pitch.octave), limit, updates);
        pushForTicks (octaveFractionHistory, pitch.fraction, limit, updates);
        trimOldest (noteCentsHistory, limit, updates);
    }
    pushForTicks (frequencyHistory, frequency, limit, updates);

    // The history of the mode not in use keeps its entries; an empty one averages to 0.
    means.level = meanOf (levelHistory);
    means.frequency = meanOf (frequencyHistory);
    means.noteCents = meanOf (noteCentsHistory);
    means.mostFrequentNote = services.mostFrequentNote();
    means.octaveFraction = meanOf (octaveFractionHistory);
    return means;
}

} // namespace draxlin
