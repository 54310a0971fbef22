#pragma once

#include <array>

class DRAXLINAudioProcessor;

// The top bar's meters as a paint reads them from the processor, their
// markers, and what their steps leave from one paint to the next. A paint
// reads the meters once: every step it takes, and every hold it hands back as
// shown, uses that one reading, so a block that lands while the paint runs
// waits for the next paint.
namespace draxlin::meters
{
// The animated marker of one level bar; each step is one timer tick.
struct LevelBarAnimation
{
    float position = 0.0f;           // x of the marker, pixels
    float target = 0.0f;             // last target x
    float speed = 0.2f;              // fraction of the remaining distance per step
    double acceleration = 0.0;       // added to speed per step while falling
    float speedLimit = 1.0f;         // upper bound of speed while falling
    bool falling = false;
    bool rising = false;
    bool reached = false;            // arrived within 0.1 px: the hold it showed may be handed back
    float fade = 0.0f;               // visibility of a peak bar, 0..1
    float fadeSpeed = 1.0e-7f;       // step of that fade (peak fill decay)
    float smoothedFraction = 0.0f;   // the bar's fraction glided over 10 steps
    float lastFraction = 0.0f;
    float fractionStep = 0.0f;
    int fractionStepsLeft = 0;
};

struct MeterReading
{
    // rmsLeft, rmsRight, peakHoldLeft, peakHoldRight, peakHoldSide exactly as
    // read: a hold handed back (or an RMS value cleared) as shown is compared
    // with what the meter holds now, so a peak written since survives.
    enum Meter { rmsLeft, rmsRight, peakLeft, peakRight, peakSide };
    std::array<float, 5> linear {};
    // In dB with the input gain, converted once for all of the paint's steps:
    // RMS left, right; peak left, right, mid, side.
    std::array<float, 2> rmsDb {};
    std::array<float, 4> peakDb {};
    // Whether the audio counted as running (the timer's stall test) when read.
    // While it runs, shown holds are handed back to the audio thread and RMS
    // values are left for the next block to replace, so a paint between two
    // blocks reads the same meters as the one before it.
    bool audioRuns = false;
};

MeterReading readMeters (const DRAXLINAudioProcessor&, float inputGainDb);

// What the last of a paint's steps leaves for the texts: the peak levels
// before the clamp (left, right, mid, side) and the RMS readouts' levels.
struct LevelBarsStep
{
    std::array<float, 4> peakDb {};
    std::array<float, 2> rmsMeanDb {};
};

// The meters' part of painting that lasts from one paint to the next.
struct PaintedMeters
{
    MeterReading reading;      // the latest paint's one reading
    LevelBarsStep lastStep;    // what a repaint that takes no step draws
};
} // namespace draxlin::meters
