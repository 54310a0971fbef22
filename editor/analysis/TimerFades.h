#pragma once

namespace draxlin
{
// The timer's fades advance once per 8 ms tick by easing: 15 % of the remaining
// distance to the target.
constexpr float fadeEasingPerTick = 0.15f;

// The hover fades' gates: a fade-out starts only once the alpha has reached
// its target, a fade-in only once the second alpha has settled, so a running
// fade is not restarted on every pointer move.
constexpr float fadeSettledBelow = 0.01f;

// The colour legend's hint stays this long.
constexpr int legendHintHideAfterMs = 500;

float easeToward (float alpha, float target) noexcept;

struct FadeStep
{
    float alpha;
    bool finished; // the fade's flag is cleared after this tick
};

// Frequency labels (and the L/C/R labels while they ease): a fade toward 1
// ends above 0.99 and one toward 0 below 0.01, with the alpha snapped to the
// target. A target other than exactly 0 or 1 never ends.
FadeStep stepLabelFade (float alpha, float target) noexcept;

// The L/C/R labels ease like the frequency labels while the labels are
// switched on and have room; otherwise they decay by 0.85 per tick and end,
// at 0, once below 0.01.
FadeStep stepLcrLabelFade (float alpha, float target, bool labelsShownWithRoom) noexcept;

// Grid lines and oscilloscope grid lines: eased until within 0.01 of the
// target, and left there (no snap).
FadeStep stepGridLineFade (float alpha, float target) noexcept;

// The exit button's colour ramp: up by 0.1 per tick while the pointer is in
// the editor (presence colour light grey), down otherwise, within 0 .. 1.
float stepExitButtonFade (float fade, bool pointerPresent) noexcept;

// Audio activity from the processor's block counter, once per tick. A counter
// that moved makes the audio active; one that stood still on more than
// stallTickLimit ticks in a row makes it stopped (on the (limit + 1)-th tick).
struct AudioActivity
{
    int lastSeenBlockCounter;
    int stallTicks;
};

// Updates activity for the counter read this tick; returns the value to store
// into the audio-active flag, or -1 when it keeps its value.
int updateAudioActivity (AudioActivity& activity, int blockCounter, int stallTickLimit) noexcept;
} // namespace draxlin
