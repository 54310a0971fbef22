#pragma once

#include "editor/frame/PluginEditor.h"

#include <atomic>
#include <functional>
#include <vector>

// The top bar's level meters as plain maths: meter readings, the animated
// markers' steps, the segment ladder and the fitted dB texts. The level-bar
// painting draws with these and stores what they return. Each step (a "call"
// below) is one 8 ms tick of the editor's timer: a paint takes one for every
// tick since the previous paint (analysis/TickSteps.h).
namespace draxlin::meters
{
constexpr float floorDb = -48.0f;       // the bars' left end
constexpr float silenceDb = -96.0f;     // what silence reads as
constexpr int invalidHoldCalls = 5;     // a vanished peak keeps its last value this long

// A meter reading the audio thread left: NaN, infinity or a negative value
// (a broken sample reached the meters) reads as silence, so it never sticks
// in a text, a history or a marker.
float sanitizeLinear (float linear) noexcept;

// Clears a processor meter once the bars have shown it, unless the audio
// thread has written a newer value since `valueRead` was read: that value
// stays for the next read.
void resetShownMeter (std::atomic<float>& meter, float valueRead) noexcept;

// Once the bars have shown an RMS value: the next block replaces it while the
// audio runs; once the audio has stopped it is cleared, so the meter falls.
void releaseShownRms (std::atomic<float>& rms, float valueRead, bool audioRuns) noexcept;

// 20 log10 of a linear reading plus the input gain; silence gives -infinity.
float levelDb (float linear, float gainDb) noexcept;

// An RMS level: infinite or below -96 dB becomes -96.
float floorRmsDb (float db) noexcept;

// A peak level: an invalid one (infinite or below -96) keeps the last valid
// value for five calls and then reads -96.
float validatePeakDb (float db, float& lastValidDb, int& invalidCalls) noexcept;

// -48..0 dB to 0..1 along the bar.
float fractionForDb (float db) noexcept;

// The peak marker's visibility: fades in over ten calls while the level is at
// or above -48 dB, out with growing steps below it.
void stepPeakFade (LevelBarAnimation& a, float db) noexcept;

// A new target x: rising restarts at a fifth per call, falling (toward a
// target below the marker) from still. A falling RMS marker keeps its speed
// when its target drops again.
void retarget (LevelBarAnimation& a, float targetX, bool keepFallingSpeed) noexcept;

// Acceleration and one move toward the target; arriving within 0.1 px snaps
// and marks the marker reached.
void moveMarker (LevelBarAnimation& a, float targetX) noexcept;

// The fraction that drives the marker's colour, glided over ten calls.
void glideFraction (LevelBarAnimation& a, float fraction) noexcept;

// Takes a peak above 0 dB into the over-full-scale history (kept at
// bufferSpeed entries) and returns the history's mean.
float pushOverPeak (std::vector<float>& history, float db, int bufferSpeed);

// Shifts the RMS history (resized to n, new entries -48) one place and
// appends rmsDb; returns the mean of its n entries.
float pushRmsHistory (std::vector<float>& history, int n, float rmsDb);

// The RMS bar's fraction from the history's mean.
float rmsFraction (float meanDb) noexcept;

// One ladder segment's step: brightening while lit, decaying otherwise, dark
// right of the peak marker.
struct SegmentState
{
    float brightness = 0.0f;
    float size = 0.0f;
    bool lit = false;
};
void stepSegment (SegmentState& s, bool rightOfPeak) noexcept;

// How far (pixels) a peak text moves away from its row when it runs past the
// meter's right end toward the window's edge.
float peakTextShift (float startX, float maxRight, float textWidth, float editorWidth) noexcept;

// The peak text with as many decimals as fit between startX and limitX; the
// sign is never part of it.
struct FittedText
{
    juce::String text;
    float width = 0.0f;
};
using TextWidth = std::function<float (const juce::String&)>;
FittedText fitDbText (float db, float startX, float limitX, const TextWidth& widthOf);
juce::String dbText (float db, int decimals);

// "RMS:   12.3dB" while the values are shown, else "Show RMS".
juce::String rmsReadoutText (float meanDb, bool showValues);
} // namespace draxlin::meters
