#pragma once

#include <iostream>
#include <sstream>

namespace draxlin::bench
{
// The host every benchmark's processor plays in.
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;
inline constexpr double twoPi = 6.283185307179586;
// The height of the window's top and bottom bars, as it opens.
inline constexpr int barHeight = 90;

// The editor's layout pass prints the window size; a benchmark keeps it out of
// its report for as long as one of these lives.
struct SilencedStdout
{
    SilencedStdout() : previous (std::cout.rdbuf (sink.rdbuf())) {}
    ~SilencedStdout() { std::cout.rdbuf (previous); }

    SilencedStdout (const SilencedStdout&) = delete;
    SilencedStdout& operator= (const SilencedStdout&) = delete;

    std::ostringstream sink;
    std::streambuf* previous;
};
} // namespace draxlin::bench
