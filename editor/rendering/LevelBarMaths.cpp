/*
 * Advances the top bar's meter animations by one timer call and formats their dB texts. Readings
 * become dB through levelDb and the floor and validity checks. fractionForDb maps dB onto the bar,
 * and retarget and moveMarker chase that position while stepPeakFade and glideFraction ease
 * visibility and colour. All state lives in the caller's LevelBarAnimation, SegmentState and
 * history vectors, so each call is one step. retarget runs before moveMarker because it sets the
 * speed and direction flags that the move reads.
 */
#include "editor/rendering/LevelBarMaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace draxlin::meters
{
namespace
{
constexpr float risingSpeed = 0.2f;           // a rising marker covers a fifth of the distance per call
// Acceleration grows geometrically from this seed and is capped at the limit. Falling, it reaches
// the cap after about 35 calls: 2e-9 × (1.5^n − 1) = 0.002.
constexpr double accelerationLimit = 0.002;
constexpr double accelerationSeed = 1.0e-9;
constexpr double fallingGrowth = 1.5;
constexpr double risingGrowth = 5.0;
constexpr float snapDistance = 0.1f;          // pixels: closer than this the marker has arrived
constexpr float restingFadeSpeed = 1.0e-7f;
constexpr float fadeInScale = 1.0e6f;         // 1e-7 * 1e6: a tenth per call
// Each fading call grows the fade-out step by 10 %, roughly tenfold every 24 calls.
constexpr float fadeOutGrowth = 1.1f;
constexpr int glideSteps = 10;
constexpr float glideThreshold = 1.0e-4f;
constexpr float segmentStep = 0.05f;          // a segment flashes up over 20 calls
constexpr float segmentDecay = 0.985f;        // then fades by 1.5 % per call

void startFalling (LevelBarAnimation& a, bool keepFallingSpeed) noexcept
{
    // A falling RMS marker keeps its current speed and acceleration; every other start of a fall
    // begins from standstill.
    if (keepFallingSpeed && a.falling)
        return;
    a.speed = 0.0f;
    a.acceleration = 0.0;
    a.falling = true;
    a.rising = false;
}
} // namespace

float sanitizeLinear (float linear) noexcept
{
    return std::isfinite (linear) && linear > 0.0f ? linear : 0.0f;
}

void resetShownMeter (std::atomic<float>& meter, float valueRead) noexcept
{
    // The meter is cleared only while it still holds valueRead. valueRead is a by-value copy, so
    // the current value written back on failure is discarded.
    meter.compare_exchange_strong (valueRead, 0.0f, std::memory_order_relaxed);
}

void releaseShownRms (std::atomic<float>& rms, float valueRead, bool audioRuns) noexcept
{
    if (! audioRuns)
        resetShownMeter (rms, valueRead);
}

float levelDb (float linear, float gainDb) noexcept
{
    return 20.0f * std::log10 (linear) + gainDb;
}

float floorRmsDb (float db) noexcept
{
    // NaN fails every comparison, so it needs its own test to reach the floor.
    return std::isinf (db) || db < silenceDb || std::isnan (db) ? silenceDb : db;
}

float validatePeakDb (float db, float& lastValidDb, int& invalidCalls) noexcept
{
    if (std::isinf (db) || std::isnan (db) || db < silenceDb)
    {
        // invalidCalls saturates at 5, so calls 1 to 5 after the last valid value return
        // lastValidDb and the sixth returns −96.
        const float shown = invalidCalls == invalidHoldCalls ? silenceDb : lastValidDb;
        invalidCalls = std::min (invalidCalls + 1, invalidHoldCalls);
        return shown;
    }

    lastValidDb = db;
    invalidCalls = 0;
    return db;
}

float fractionForDb (float db) noexcept
{
    // For example, −48 maps to 0, −24 to 0.5 and 0 to 1; values outside the range are not clamped.
    return db / -floorDb + 1.0f;
}

void stepPeakFade (LevelBarAnimation& a, float db) noexcept
{
    // Written as a negated comparison, so a NaN takes the fade-in branch.
    if (! (db < floorDb))
    {
        if (a.fade < 1.0f)
            a.fade = juce::jlimit (0.0f, 1.0f, a.fade + a.fadeSpeed * fadeInScale);
        else
            a.fadeSpeed = restingFadeSpeed;
    }
    else if (a.fade > 0.0f)
    {
        a.fadeSpeed *= fadeOutGrowth;
        a.fade = juce::jlimit (0.0f, 1.0f, a.fade - a.fadeSpeed);
    }
    else
    {
        a.fadeSpeed = restingFadeSpeed;
    }
}

void retarget (LevelBarAnimation& a, float targetX, bool keepFallingSpeed) noexcept
{
    // An unchanged target leaves speed and flags alone.
    if (targetX > a.target)
    {
        a.target = targetX;
        if (targetX > a.position)
        {
            a.speed = risingSpeed;
            a.acceleration = 0.0;
            a.rising = true;
            a.falling = false;
        }
        else
        {
            startFalling (a, keepFallingSpeed);
        }
    }
    else if (targetX < a.target)
    {
        // A target that drops but stays above the marker leaves it on its
        // way up: started falling there, it would stand still short of the
        // target (a marker falls only from above) for as long as the level
        // held steady.
        a.target = targetX;
        if (targetX < a.position)
            startFalling (a, keepFallingSpeed);
    }
}

void moveMarker (LevelBarAnimation& a, float targetX) noexcept
{
    if (a.falling)
        a.acceleration = juce::jlimit (0.0, accelerationLimit, a.acceleration * fallingGrowth + accelerationSeed);
    if (a.rising)
        a.acceleration = juce::jlimit (0.0, accelerationLimit, a.acceleration * risingGrowth + accelerationSeed);

    // Snapping resets speed to the rising value, so the next rise starts at a fifth.
    if (std::abs (a.position - targetX) < snapDistance)
    {
        a.position = targetX;
        a.speed = risingSpeed;
        a.acceleration = 0.0;
        a.reached = true;
    }
    else if (targetX >= a.position)
    {
        // Rising covers a fixed fifth of the gap: a 100 px gap becomes 80, then 64.
        a.position += (targetX - a.position) * a.speed;
    }
    else
    {
        // Falling starts near still: speed adds the growing acceleration and is capped at
        // speedLimit.
        a.speed = static_cast<float> (std::min (static_cast<double> (a.speed) + a.acceleration,
                                                static_cast<double> (a.speedLimit)));
        a.position += (targetX - a.position) * a.speed;
    }
}

void glideFraction (LevelBarAnimation& a, float fraction) noexcept
{
    if (std::abs (fraction - a.lastFraction) > glideThreshold)
    {
        a.lastFraction = fraction;
        a.fractionStepsLeft = glideSteps;
        // Example: smoothed 0.2 and new 0.7 give steps of 0.05. The first step is taken at once,
        // and nine more calls reach 0.7.
        a.fractionStep = (fraction - a.smoothedFraction) / static_cast<float> (glideSteps);
        a.smoothedFraction += a.fractionStep;
        a.fractionStepsLeft -= 1;
    }
    else if (a.fractionStepsLeft > 0)
    {
        a.smoothedFraction += a.fractionStep;
        a.fractionStepsLeft -= 1;
    }
    else
    {
        // After the glide, this lands exactly on the target, discarding float drift.
        a.smoothedFraction = a.lastFraction;
    }
}

float pushOverPeak (std::vector<float>& history, float db, int bufferSpeed)
{
    // A bufferSpeed below 1 counts as 1.
    const auto length = static_cast<std::size_t> (std::max (1, bufferSpeed));

    if (history.empty())
    {
        // The first over fills the whole history, so the mean starts at that value rather than
        // ramping up.
        history.assign (length, db);
    }
    else
    {
        history.push_back (db);
        if (history.size() > length)
            history.erase (history.begin());
    }

    history.resize (length, db);
    // With length 3, history {1, 2, 3} and db 6, the history becomes {2, 3, 6} and the mean is
    // 3.67.
    return std::accumulate (history.begin(), history.end(), 0.0f) / static_cast<float> (length);
}

float pushRmsHistory (std::vector<float>& history, int n, float rmsDb)
{
    // Growth pads with −48, and rotate then drops the oldest entry. n = 4, {−10, −12, −14, −16}
    // and −8 give {−12, −14, −16, −8}, whose mean is −12.5.
    history.resize (static_cast<std::size_t> (std::max (1, n)), floorDb);
    std::rotate (history.begin(), history.begin() + 1, history.end());
    history.back() = rmsDb;
    return std::accumulate (history.begin(), history.end(), 0.0f) / static_cast<float> (history.size());
}

float rmsFraction (float meanDb) noexcept
{
    return meanDb < floorDb ? 0.0f : fractionForDb (std::min (meanDb, 0.0f));
}

void stepSegment (SegmentState& s, bool rightOfPeak) noexcept
{
    if (rightOfPeak)
    {
        // Right of the peak marker a segment goes dark at once, lit flag included.
        s = {};
        return;
    }

    if (s.lit)
    {
        s.brightness += segmentStep;
        s.size += segmentStep;
        // A lit segment reaches full after 20 calls, then clears lit and decays by 1.5 % each
        // call.
        if (s.brightness >= 1.0f)
        {
            s.brightness = 1.0f;
            s.lit = false;
        }
        s.size = std::min (s.size, 1.0f);
    }
    else
    {
        s.brightness *= segmentDecay;
        s.size *= segmentDecay;
    }

    s.brightness = juce::jlimit (0.0f, 1.0f, s.brightness);
    s.size = juce::jlimit (0.0f, 1.0f, s.size);
}

float peakTextShift (float startX, float maxRight, float textWidth, float editorWidth) noexcept
{
    constexpr float maxShift = 3.0f;
    constexpr float edgeMargin = 24.0f;
    const float over = (startX - maxRight) + textWidth;
    const float range = (editorWidth - edgeMargin) - maxRight;
    if (over < 0.0f)
        return 0.0f;
    if (range <= 0.0f)
        return maxShift;
    // maxRight 500 and width 600 give range 76; over 60 shifts 3 × 60 / 76 ≈ 2.37 px, and any over
    // beyond the range shifts the full 3.
    return maxShift * std::min (range, over) / range;
}

juce::String dbText (float db, int decimals)
{
    char number[64];
    // The value is taken as absolute, so −3.456 with 2 decimals gives "  3.46dB".
    std::snprintf (number, sizeof (number), "%.*f", decimals, static_cast<double> (std::abs (db)));
    return juce::String ("  ") + juce::String (number) + "dB";
}

FittedText fitDbText (float db, float startX, float limitX, const TextWidth& widthOf)
{
    struct Candidate
    {
        int decimals;
        float tolerance; // pixels a text may run past its limit
    };
    static constexpr Candidate loud[] { { 2, 0.0f }, { 1, 3.0f }, { 0, 0.0f } };
    static constexpr Candidate quiet[] { { 1, 3.0f } };
    constexpr float twoDecimalsAbove = -10.0f;

    // Above −10 dB the candidates are 2, then 1, then 0 decimals; at −10 and below only one
    // decimal is tried. If nothing fits, 0 decimals is returned regardless of width.
    const bool isLoud = db > twoDecimalsAbove;
    const Candidate* first = isLoud ? std::begin (loud) : std::begin (quiet);
    const Candidate* last = isLoud ? std::end (loud) : std::end (quiet);

    for (auto* c = first; c != last; ++c)
    {
        auto text = dbText (db, c->decimals);
        const float width = widthOf (text);
        if (startX + width <= limitX + c->tolerance)
            return { text, width };
    }

    auto text = dbText (db, 0);
    const float width = widthOf (text);
    return { text, width };
}

juce::String rmsReadoutText (float meanDb, bool showValues)
{
    if (! showValues)
        return "Show RMS";

    char number[64];
    // The value is floored at −48 first, so −60 reads "RMS:   48.0dB".
    std::snprintf (number, sizeof (number), "%.1f", static_cast<double> (std::abs (std::max (floorDb, meanDb))));
    return juce::String ("RMS:   ") + juce::String (number) + "dB";
}
} // namespace draxlin::meters
