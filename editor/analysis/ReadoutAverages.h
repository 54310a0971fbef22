#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

// Moving averages of the readout row's level, frequency and note over the last
// bufferSpeed frames, and the processor's note history fed one note per frame.
// Message thread only.

namespace draxlin
{

/** Limits of the moving averages' length in frames (the "bufferSpeed" parameter's range). */
constexpr int minReadoutBufferSpeed = 1;
constexpr int maxReadoutBufferSpeed = 100;

/** One analysis row's values as the readout takes them. */
struct ReadoutSample
{
    float magnitudeLeft = 0.0f;
    float magnitudeRight = 0.0f;
    float frequencyHz = 0.0f;
};

/** The row's level on the records' scale: 10^(log10(L + R) - 4.1), 1 being full scale. */
float readoutLevelFromMagnitudes (float magnitudeLeft, float magnitudeRight) noexcept;

/** Numeric pitch: the octave of f against the tuning divided by 27, and the fraction of it. */
struct OctavePitch
{
    int octave = 0;
    float fraction = 0.0f;
};

OctavePitch octavePitchFromFrequency (float frequencyHz, int masterTuningHz) noexcept;

/** What the readout update needs from the processor's note naming (its
    frequencyToNoteAndCents_12TET and getMostFrequentNote) and its note history. */
struct NoteReadoutServices
{
    std::function<std::pair<std::string, int> (float frequencyHz)> nameNote;
    std::function<std::string()> mostFrequentNote;
    std::deque<std::string>& noteHistory;
};

struct ReadoutSettings
{
    int bufferSpeed = 50;
    bool numericPitchMode = false;
    int masterTuningHz = 440;
};

struct ReadoutMeans
{
    float level = 0.0f;           // readoutLevelMean
    float noteCents = 0.0f;       // noteCentsMean
    float frequency = 0.0f;       // frequencyMean
    float octaveFraction = 0.0f;  // octaveFractionMean
    std::string mostFrequentNote; // mostFrequentNoteText
};

class ReadoutAverager
{
public:
    /** Empties the four histories and the processor's note history (a history reset). */
    void clear (std::deque<std::string>& noteHistory);

    /** `steps` readout updates with one sample (at least one): each appends the sample
        and trims each history by at most one entry; then the means are recomputed. A
        frame that comes after several timer ticks (a large host block) stands for all
        of them, so the averages span bufferSpeed ticks whatever the block size. The
        means are summed again from the histories (at most 100 entries) in double
        precision every time, so they cannot drift: silence after a loud passage reads
        as silence, and a buffer speed of 1 gives exactly the latest value. */
    const ReadoutMeans& update (const ReadoutSample& sample, const ReadoutSettings& settings,
                                const NoteReadoutServices& services, int steps = 1);

    const ReadoutMeans& getMeans() const noexcept { return means; }

    const std::deque<float>& getLevelHistory() const noexcept { return levelHistory; }
    const std::deque<int>& getNoteCentsHistory() const noexcept { return noteCentsHistory; }
    const std::deque<float>& getFrequencyHistory() const noexcept { return frequencyHistory; }
    const std::deque<float>& getOctaveFractionHistory() const noexcept { return octaveFractionHistory; }

private:
    std::deque<float> levelHistory;
    std::deque<int> noteCentsHistory;
    std::deque<float> frequencyHistory;
    std::deque<float> octaveFractionHistory;
    ReadoutMeans means;
};

} // namespace draxlin
