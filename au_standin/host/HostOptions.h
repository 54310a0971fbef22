#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace draxlin::host
{
constexpr int defaultBlockSize = 512;
constexpr int maxBlockSize = 65536;

struct HostOptions
{
    juce::File input;  // none: play the demo signal
    juce::File output;
    int blockSize = defaultBlockSize;
    juce::File windowImage; // none: no picture of the editor window
};

// The usage text, printed for --help and after a wrong argument.
juce::String hostUsage();

// Parses the command line (without the program name). On a wrong argument
// returns nothing and a one-line reason in `error`.
std::optional<HostOptions> parseHostOptions (const juce::StringArray& arguments, juce::String& error);
} // namespace draxlin::host
