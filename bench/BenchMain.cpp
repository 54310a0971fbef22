#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // Benchmarks construct processors and editors: keep their presets folder
    // out of the real home directory and start JUCE's message manager.
    char pattern[] = "/tmp/draxlin-bench-home-XXXXXX";
    const char* home = ::mkdtemp (pattern);
    if (home != nullptr)
        ::setenv ("HOME", home, 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    // The temporary home goes with the program, and whatever the benchmarks saved in it.
    if (home != nullptr)
        juce::File (juce::String (home)).deleteRecursively();
    return result;
}
