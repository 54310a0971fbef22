#pragma once

// The oscilloscope's peak markers as plain maths: where the level bars' marker
// positions put each trace's level, and where its circles sit in the bar.
namespace draxlin::scope
{
constexpr float floorDb = -48.0f;

// The two traces' marker positions on the level bars (first, second), after
// the clamp to the bars and, in the normalised view, with the louder trace
// pinned to the 0 dB end and the other keeping its distance from it.
struct MarkerPositions
{
    float first = 0.0f;
    float second = 0.0f;
};
MarkerPositions markerPositions (float first, float second, float minX, float maxX, bool normalised,
                                 bool firstLouder) noexcept;

// A position on the level bars in dB: minX is -48, maxX is 0.
float positionDb (float position, float minX, float maxX) noexcept;

// The circles' reach as a fraction: 1 at 0 dB and above, 10^(-48/20) at the floor.
float markerAmplitude (float db) noexcept;

// Centres (y) of the four marker circles: the first trace's upper and lower,
// then the second's.
struct MarkerCentres
{
    float firstUpper = 0.0f, firstLower = 0.0f, secondUpper = 0.0f, secondLower = 0.0f;
};
MarkerCentres markerCentres (int editorHeight, int barHeight, bool separated, float firstAmplitude,
                             float secondAmplitude) noexcept;

// One step of a 0..1 fade by 0.05.
float stepFade (float value, bool rising) noexcept;
} // namespace draxlin::scope
