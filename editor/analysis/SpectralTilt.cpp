#include "editor/analysis/SpectralTilt.h"

#include "editor/analysis/AnalysisConstants.h"

#include <cmath>

namespace draxlin
{
namespace
{
// 0.05 * 36 in single precision: the exponent of 10 that gives +36 dB at
// 1280 Hz. Kept as the float product (one unit in the last place above the
// float nearest 1.8) because the weights must match that evaluation exactly.
constexpr float tiltExponentAt1280Hz = 0.05f * 36.0f;
constexpr float slopeExponentOffsetPerDb = 0.3f; // 0.05 * 6: the slope over the six octaves from 20 Hz up to the 1280 Hz pivot
constexpr float dbToExponent = 0.05f;           // dB / 20
constexpr float pivotScale = 0.05f;             // log2(0.05 f) is 0 at 20 Hz
} // namespace

float spectralTiltWeight (float frequencyHz, float slopeDbPerOctave) noexcept
{
    if (frequencyHz <= 0.0f)
        return 1.0f;

    const float gainAtTwentyHz = std::pow (10.0f, tiltExponentAt1280Hz - slopeExponentOffsetPerDb * slopeDbPerOctave);
    const float gainPerOctave = std::pow (10.0f, dbToExponent * slopeDbPerOctave);
    return gainAtTwentyHz * std::pow (gainPerOctave, std::log2 (pivotScale * frequencyHz));
}

bool SpectralTiltTable::prepare (double sampleRate, float slopeDbPerOctave)
{
    if (prepared && preparedSampleRate == sampleRate && preparedSlope == slopeDbPerOctave)
        return false;

    table.resize (spectrumBinCount);
    for (std::size_t bin = 0; bin < spectrumBinCount; ++bin)
        table[bin] = spectralTiltWeight (binFrequencyHz (static_cast<double> (bin), sampleRate), slopeDbPerOctave);

    prepared = true;
    preparedSampleRate = sampleRate;
    preparedSlope = slopeDbPerOctave;
    return true;
}
} // namespace draxlin
