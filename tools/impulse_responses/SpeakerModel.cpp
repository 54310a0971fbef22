#include "tools/impulse_responses/SpeakerModel.h"

#include <cmath>

namespace draxlin::speaker_model
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double degrees = pi / 180.0;

constexpr double headRadiusM = 0.0875;
constexpr double speedOfSoundMPerS = 343.0;
constexpr double speakerAngle = 30.0 * degrees;
constexpr double earAngle = 100.0 * degrees;     // ears sit a little behind the interaural axis
constexpr double speakerDistanceM = 2.0;

constexpr double shadowAlphaMin = 0.1;           // high-frequency gain at the darkest angle
constexpr double shadowThetaMin = 150.0 * degrees; // the darkest angle

constexpr int fractionalDelayHalfWidth = 8;       // samples each side of the delay
constexpr double smallestWrittenValue = 1e-12;   // -240 dB

// Brown and Duda's high-frequency gain of the head shadow for a sound that meets
// the ear at `incidence` radians (0: straight into the ear).
double shadowAlpha (double incidence)
{
    return (1.0 + shadowAlphaMin / 2.0) + (1.0 - shadowAlphaMin / 2.0) * std::cos (incidence / shadowThetaMin * pi);
}

// Runs `signal` through the bilinear-transformed head-shadow filter in place.
void applyHeadShadow (std::vector<double>& signal, double incidence)
{
    const double alpha = shadowAlpha (incidence);
    const double beta = 2.0 * speedOfSoundMPerS / headRadiusM;
    const double k = 2.0 * sampleRateHz;

    const double b0 = (alpha * k + beta) / (k + beta);
    const double b1 = (beta - alpha * k) / (k + beta);
    const double a1 = (beta - k) / (k + beta);

    double previousInput = 0.0;
    double previousOutput = 0.0;

    for (auto& sample : signal)
    {
        const double output = b0 * sample + b1 * previousInput - a1 * previousOutput;
        previousInput = sample;
        previousOutput = output;
        sample = output;
    }
}

// A delay of `delaySamples` (not necessarily whole) as a Hann-windowed sinc with
// unit gain at DC; the taps all fall at or after sample 0 for delays of at least
// the half width.
std::vector<double> makeFractionalDelay (double delaySamples, int length)
{
    std::vector<double> taps (static_cast<size_t> (length), 0.0);
    double sum = 0.0;

    for (int n = 0; n < length; ++n)
    {
        const double x = n - delaySamples;
        if (std::abs (x) >= fractionalDelayHalfWidth)
            continue;

        const double sinc = x == 0.0 ? 1.0 : std::sin (pi * x) / (pi * x);
        const double window = 0.5 + 0.5 * std::cos (pi * x / fractionalDelayHalfWidth);
        taps[static_cast<size_t> (n)] = sinc * window;
        sum += taps[static_cast<size_t> (n)];
    }

    for (auto& tap : taps)
        tap /= sum;

    return taps;
}

void flushTinyValues (std::vector<double>& signal)
{
    for (auto& sample : signal)
        if (std::abs (sample) < smallestWrittenValue)
            sample = 0.0;
}
} // namespace

std::vector<double> makeDirectPath()
{
    std::vector<double> response (static_cast<size_t> (directPathFrames), 0.0);
    response[0] = 1.0;
    applyHeadShadow (response, earAngle - speakerAngle);
    flushTinyValues (response);
    return response;
}

std::vector<double> makeCrossPath()
{
    // Woodworth: the extra way round a spherical head to the far ear.
    const double extraPathM = headRadiusM * (speakerAngle + std::sin (speakerAngle));
    const double interauralDelaySamples = extraPathM / speedOfSoundMPerS * sampleRateHz;
    const double distanceGain = speakerDistanceM / (speakerDistanceM + extraPathM);

    auto response = makeFractionalDelay (interauralDelaySamples, crossPathFrames);
    applyHeadShadow (response, earAngle + speakerAngle);

    for (auto& sample : response)
        sample *= distanceGain;

    flushTinyValues (response);
    return response;
}
} // namespace draxlin::speaker_model
