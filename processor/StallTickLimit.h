#pragma once

namespace draxlin
{
// The stall limit before any prepare step.
constexpr int defaultStallTickLimit = 3;

// How many ticks of the editor's 8 ms timer may pass without a new block before
// the editor counts the audio as stopped: the block's duration at 120 ticks a
// second, rounded up, plus one tick of slack (512 samples at 44100 Hz give 3,
// 64 samples at 48000 Hz give 2). A sample rate that is not a positive finite
// number gives the default.
int stallTickLimitFor (int samplesPerBlock, double sampleRateHz) noexcept;
} // namespace draxlin
