#pragma once

#include <vector>

// The loudspeaker-listening model behind the two embedded impulse responses.
//
// Setting: a standard stereo pair, the loudspeakers at +-30 degrees on a circle
// of 2 m around the listener, whose head is a rigid sphere of radius 8.75 cm
// with the ears slightly behind the interaural axis, at +-100 degrees (Brown and
// Duda, "A structural model for binaural sound synthesis", 1998). Everything is
// computed in double precision at 44100 Hz and written as 32-bit floats.
//
// Direct path (a loudspeaker to the ear on its own side): the head-shadow filter
// of the near ear, which meets the sound at 100 - 30 = 70 degrees. It starts at
// sample 0, has unit gain at DC and a small lift of the highs (+1.2 dB), so it is
// a short, near-unit response.
//
// Cross path (a loudspeaker to the ear on the far side): the sound arrives
//   - later, by Woodworth's interaural time difference for a source at 30 degrees,
//     (a / c) * (theta + sin theta) = 0.261 ms = 11.5 samples, realised as a
//     Hann-windowed sinc fractional delay (16 taps, unit DC gain);
//   - weaker, by the longer way round the head (2 m against 2.09 m: -0.4 dB);
//   - low-passed by the head's shadow: the far ear meets the sound at
//     100 + 30 = 130 degrees, where the head-shadow filter passes the lows at unit
//     gain and cuts the highs by 14.8 dB, with the turnover near 1.2 kHz.
//
// Head-shadow filter (Brown and Duda): H(s) = (alpha * s + beta) / (s + beta), with
// beta = 2c / a and alpha(theta) = (1 + alphaMin / 2) + (1 - alphaMin / 2) *
// cos(theta / thetaMin * pi), alphaMin = 0.1, thetaMin = 150 degrees; made discrete
// by the bilinear transform. Values below 1e-12 (-240 dB) are written as 0, so the
// files hold no denormal numbers.
namespace draxlin::speaker_model
{
constexpr double sampleRateHz = 44100.0;
constexpr int directPathFrames = 1423;
constexpr int crossPathFrames = 1000;

std::vector<double> makeDirectPath();
std::vector<double> makeCrossPath();
} // namespace draxlin::speaker_model
