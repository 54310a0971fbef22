/*
 * Builds the host's usage text and turns its arguments into options. Every flag takes exactly one
 * value, a repeated flag keeps its last value, paths are resolved against the current folder, and
 * only the output is required.
 */
#include "au_standin/host/HostOptions.h"

namespace draxlin::host
{
juce::String hostUsage()
{
    return "usage: draxlin-host [--input IN.wav] --output OUT.wav [--block-size N] [--window-png WINDOW.png]\n"
           "  Plays IN.wav (mono or stereo), or without --input a generated demo signal,\n"
           "  through one DRAXLIN instance block by block and writes OUT.wav\n"
           "  (32-bit float, the input followed by as many frames as the reported latency).\n"
           "  --block-size  frames per render call, 1 to "
           + juce::String (maxBlockSize) + " (default " + juce::String (defaultBlockSize) + ")\n"
           "  --window-png  also opens the plug-in window at its saved size while the input\n"
           "                plays and writes a picture of it, as it looks at the end of the input";
}

std::optional<HostOptions> parseHostOptions (const juce::StringArray& arguments, juce::String& error)
{
    HostOptions options;
    bool haveOutput = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& name = arguments[i];

        // Anything else is refused, a stray value as well as an unknown flag.
        if (name != "--input" && name != "--output" && name != "--block-size" && name != "--window-png")
        {
            error = "Unknown argument: " + name;
            return std::nullopt;
        }

        // A flag given as the last argument has no value to take.
        if (i + 1 >= arguments.size())
        {
            error = name + " needs a value";
            return std::nullopt;
        }

        // The pre-increment consumes the value, so the loop resumes at the next flag.
        const auto& value = arguments[++i];

        // Relative paths are taken from the current folder.
        const auto path = juce::File::getCurrentWorkingDirectory().getChildFile (value);

        if (name == "--input")
        {
            options.input = path;
        }
        else if (name == "--window-png")
        {
            options.windowImage = path;
        }
        else if (name == "--output")
        {
            options.output = path;
            haveOutput = true;
        }
        else
        {
            const auto trimmed = value.trim();

            // Digits only and at most six of them, so getIntValue cannot overflow before the range
            // check: " 512 " passes after trimming, while "-1", "+8", "1e3", "0" and "999999" are
            // all refused.
            if (! trimmed.containsOnly ("0123456789") || trimmed.isEmpty() || trimmed.length() > 6
                || trimmed.getIntValue() < 1 || trimmed.getIntValue() > maxBlockSize)
            {
                error = "--block-size must be a whole number from 1 to " + juce::String (maxBlockSize) + ", not " + value;
                return std::nullopt;
            }

            options.blockSize = trimmed.getIntValue();
        }
    }

    // The input may be absent, which means the demo signal, but the output may not.
    if (! haveOutput)
    {
        error = "--output is required";
        return std::nullopt;
    }

    return options;
}
} // namespace draxlin::host
