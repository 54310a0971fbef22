/*
 * Checks the spectral tilt weighting and the maths that turns one channel's transform into display
 * values. spectralTiltWeight gives a linear gain that is 36 dB at 1280 Hz and changes by the slope
 * for each octave away from it. SpectralTiltTable caches that weight per bin for one sample rate
 * and slope. computeChannelSpectrum combines an interleaved transform, the table and an input gain
 * into tilted magnitudes, optional untilted magnitudes and phases in degrees. writeSilentSpectrum
 * and BinPhaseSource are held to exactly the values a real transform of zeros, or the phase table,
 * would give.
 */
#include "editor/analysis/AnalysisConstants.h"
#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/SpectralTilt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace draxlin;

namespace
{
// Converts a linear tilt weight to decibels so the cases can be written in dB; a weight of 10
// reads as 20 dB.
float tiltDb (float weight) { return 20.0f * std::log10 (weight); }
} // namespace

TEST (SpectralTilt, GivesThirtySixDbAtThePivotAndTheSlopePerOctaveAwayFromIt)
{
    struct Case
    {
        float frequencyHz;
        float slope;
        float expectedDb;
    };
    // Each expected value is 36 dB plus the slope times log2 of the frequency over 1280 Hz. 20 Hz
    // is 1280 / 64, six octaves down, so 36 - 6 * 6 = 0 at 6 dB/oct and 36 - 6 * 4.5 = 9 at 4.5;
    // 20480 Hz is four octaves up, giving 36 + 4 * 4.5 = 54.
    const Case cases[] = {
        { 20.0f, 6.0f, 0.0f },      // six octaves below the pivot at 6 dB/oct
        { 20.0f, 3.0f, 18.0f },
        { 20.0f, 4.5f, 9.0f },
        { 1280.0f, 3.0f, 36.0f },   // the pivot, whatever the slope
        { 1280.0f, 6.0f, 36.0f },
        { 20480.0f, 4.5f, 54.0f },  // four octaves above
        { 20480.0f, 3.0f, 48.0f },
        { 640.0f, 6.0f, 30.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (tiltDb (spectralTiltWeight (c.frequencyHz, c.slope)), c.expectedDb, 1.0e-3f)
            << c.frequencyHz << " Hz at " << c.slope << " dB/oct";
}

TEST (SpectralTilt, LeavesZeroAndNegativeFrequenciesUntilted)
{
    // Frequencies at or below zero get a weight of exactly 1 (0 dB), not the value the slope
    // formula would give far below the pivot.
    EXPECT_EQ (spectralTiltWeight (0.0f, 4.5f), 1.0f);
    EXPECT_EQ (spectralTiltWeight (-10.0f, 3.0f), 1.0f);

    // A sample rate of 0 puts every bin at 0 Hz: nothing is tilted.
    SpectralTiltTable table;
    table.prepare (0.0, 4.5f);
    for (std::size_t bin = 0; bin < spectrumBinCount; ++bin)
        ASSERT_EQ (table.weights()[bin], 1.0f) << bin;
}

TEST (SpectralTilt, TableMatchesDirectEvaluationAndRebuildsOnlyOnChange)
{
    SpectralTiltTable table;
    // prepare returns true only when it rebuilds; a second call with the same rate and slope
    // returns false and keeps the table.
    EXPECT_TRUE (table.prepare (40960.0, 4.5f));
    EXPECT_FALSE (table.prepare (40960.0, 4.5f));

    // Bin 512 lies exactly at 1280 Hz at 40960 Hz.
    EXPECT_NEAR (table.weights()[512], std::pow (10.0f, 36.0f / 20.0f), 1.0e-4f);
    EXPECT_EQ (table.weights()[0], 1.0f);

    // Each rate and slope pair differs from the one before it, so every prepare must rebuild. The
    // exact equality, checked on every seventh bin, requires the table's weights to equal
    // spectralTiltWeight at the bin frequency computed in double and narrowed to float, as this
    // line does.
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (const float slope : { 3.0f, 4.5f, 6.0f })
        {
            EXPECT_TRUE (table.prepare (sampleRate, slope));
            for (std::size_t bin = 0; bin < spectrumBinCount; bin += 7)
                ASSERT_EQ (table.weights()[bin],
                           spectralTiltWeight (static_cast<float> (static_cast<double> (bin) * binSpacingFactor * sampleRate), slope))
                    << sampleRate << " " << slope << " bin " << bin;
        }
}

TEST (ChannelSpectrum, InputGainFollowsDecibels)
{
    // 0 dB must give exactly 1, so a unit gain leaves magnitudes bit-identical; -48 dB is
    // 10^(-2.4).
    EXPECT_EQ (inputGainLinearFromDb (0.0), 1.0f);
    EXPECT_NEAR (inputGainLinearFromDb (20.0), 10.0f, 1.0e-5f);
    EXPECT_NEAR (inputGainLinearFromDb (-48.0), 0.0039810717f, 1.0e-9f);
}

TEST (ChannelSpectrum, MagnitudeCarriesGainAndTiltAndPhaseIsInDegrees)
{
    std::vector<float> transformed (spectrumWorkBufferSize, 0.0f);
    // The transform is interleaved: bin k's real part sits at 2k and its imaginary part at 2k + 1.
    auto setBin = [&] (std::size_t bin, float re, float im) { transformed[2 * bin] = re; transformed[2 * bin + 1] = im; };
    setBin (0, 3.0f, 0.0f);
    // 3 + 4i has magnitude 5 and phase atan2(4, 3), about 53.13 degrees; bin 4 stays zero to check
    // a zero magnitude.
    setBin (1, 3.0f, 4.0f);
    setBin (2, -1.0f, 0.0f);      // phase of exactly pi
    setBin (3, 0.0f, -2.0f);
    setBin (8192, 0.0f, 7.0f);

    SpectralTiltTable tilt;
    tilt.prepare (44100.0, 4.5f);
    const float gain = inputGainLinearFromDb (6.0);

    // Filled with -1 so that entries the function never writes can be told apart from ones it sets
    // to zero.
    std::vector<float> magnitudes (spectrumWorkBufferSize, -1.0f), phases (spectrumWorkBufferSize, -1.0f);
    computeChannelSpectrum (transformed.data(), tilt.weights(), gain, magnitudes.data(), phases.data());

    EXPECT_EQ (magnitudes[0], 3.0f * gain);                         // bin 0 is never tilted
    // Exact equality pins the order of operations: the raw magnitude times the gain, then times
    // the bin's tilt weight.
    EXPECT_EQ (magnitudes[1], 5.0f * gain * tilt.weights()[1]);
    EXPECT_EQ (magnitudes[4], 0.0f);
    EXPECT_EQ (magnitudes[8192], 7.0f * gain * tilt.weights()[8192]);
    EXPECT_EQ (magnitudes[8193], -1.0f) << "entries above the Nyquist bin are not written";

    EXPECT_EQ (phases[0], 0.0f);
    EXPECT_NEAR (phases[1], 53.130102f, 1.0e-4f);
    EXPECT_EQ (phases[2], 180.0f);
    EXPECT_EQ (phases[3], -90.0f);
    EXPECT_EQ (phases[8192], 90.0f);

    // Phases computed on demand from the transform are the same values.
    const auto onDemand = BinPhaseSource::fromTransform (transformed.data());
    const auto fromTable = BinPhaseSource::fromTable (phases.data());
    for (std::size_t bin = 0; bin <= 8192; ++bin)
        ASSERT_EQ (onDemand.at (bin), phases[bin]) << bin;
    EXPECT_EQ (onDemand.at (8193), 0.0f);
    EXPECT_EQ (onDemand.at (40000), 0.0f);
    EXPECT_EQ (fromTable.at (40000), 0.0f) << "past the buffer reads as zero";
    EXPECT_EQ (BinPhaseSource::silent().at (1), 0.0f);
}

TEST (ChannelSpectrum, StoppedAudioGivesTheSpectrumOfSilence)
{
    std::vector<float> zeros (spectrumWorkBufferSize, 0.0f);
    SpectralTiltTable tilt;
    tilt.prepare (48000.0, 6.0f);

    // All outputs start at 5, so the comparison also shows that both paths write the same entries
    // and leave those above bin 8192 untouched.
    std::vector<float> transformedMagnitudes (spectrumWorkBufferSize, 5.0f), transformedPhases (spectrumWorkBufferSize, 5.0f);
    computeChannelSpectrum (zeros.data(), tilt.weights(), 1.0f, transformedMagnitudes.data(), transformedPhases.data());

    std::vector<float> silentMagnitudes (spectrumWorkBufferSize, 5.0f), silentPhases (spectrumWorkBufferSize, 5.0f);
    writeSilentSpectrum (silentMagnitudes.data(), silentPhases.data());

    EXPECT_EQ (silentMagnitudes, transformedMagnitudes);
    EXPECT_EQ (silentPhases, transformedPhases);
    EXPECT_EQ (silentMagnitudes[8192], 0.0f);
    EXPECT_EQ (silentMagnitudes[8193], 5.0f);
}

TEST (ChannelSpectrum, UntiltedMagnitudesAreTheTiltedOnesBeforeTheirTilt)
{
    std::vector<float> transformed (spectrumWorkBufferSize, 0.0f);
    for (std::size_t bin = 0; bin <= lastSpectrumBin; ++bin)
    {
        // Real parts cycle through -6 to 6 and imaginary parts through 0 to 3 in steps of 0.5,
        // giving varied and mostly non-zero bins.
        transformed[2 * bin] = static_cast<float> (bin % 13) - 6.0f;
        transformed[2 * bin + 1] = static_cast<float> (bin % 7) * 0.5f;
    }
    SpectralTiltTable tilt;
    tilt.prepare (96000.0, 4.5f);
    const float gain = inputGainLinearFromDb (-3.0);

    std::vector<float> alone (spectrumWorkBufferSize, -1.0f);
    // The phase output may be null; this first call gives the reference magnitudes without the
    // optional untilted output.
    computeChannelSpectrum (transformed.data(), tilt.weights(), gain, alone.data(), nullptr);
    std::vector<float> tilted (spectrumWorkBufferSize, -1.0f), untilted (spectrumWorkBufferSize, -1.0f);
    computeChannelSpectrum (transformed.data(), tilt.weights(), gain, tilted.data(), nullptr, untilted.data());

    EXPECT_EQ (tilted, alone) << "the display's magnitudes do not change when the untilted ones are asked for";
    for (std::size_t bin = 0; bin <= lastSpectrumBin; ++bin)
    {
        const float re = transformed[2 * bin], im = transformed[2 * bin + 1];
        // The untilted value is the raw magnitude times the gain, and the tilted one is exactly
        // that times the weight, so the tilt is the last factor applied.
        ASSERT_EQ (untilted[bin], std::sqrt (re * re + im * im) * gain) << bin;
        ASSERT_EQ (tilted[bin], untilted[bin] * tilt.weights()[bin]) << bin;
    }
    EXPECT_EQ (untilted[8193], -1.0f) << "entries above the Nyquist bin are not written";

    std::vector<float> silentUntilted (spectrumWorkBufferSize, 5.0f), silentMagnitudes (spectrumWorkBufferSize, 5.0f);
    // Silence with no phase buffer still zeroes the untilted magnitudes up to bin 8192 and no
    // further.
    writeSilentSpectrum (silentMagnitudes.data(), nullptr, silentUntilted.data());
    EXPECT_EQ (silentUntilted[0], 0.0f);
    EXPECT_EQ (silentUntilted[8192], 0.0f);
    EXPECT_EQ (silentUntilted[8193], 5.0f);
}
