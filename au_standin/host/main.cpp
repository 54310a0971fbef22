/*
 * Command-line entry of the host. It prints usage for --help or -h, otherwise parses the options
 * and returns runHost's result as the exit code.
 */
#include "au_standin/host/HostOptions.h"
#include "au_standin/host/HostRun.h"

#include <iostream>

namespace
{
// Exit code when the arguments cannot be parsed; showing help returns 0.
constexpr int exitUsage = 2;
}

int main (int argc, char** argv)
{
    juce::StringArray arguments;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    if (arguments.contains ("--help") || arguments.contains ("-h"))
    {
        std::cout << draxlin::host::hostUsage() << std::endl;
        return 0;
    }

    juce::String error;
    const auto options = draxlin::host::parseHostOptions (arguments, error);

    if (! options.has_value())
    {
        std::cerr << error << "\n" << draxlin::host::hostUsage() << std::endl;
        return exitUsage;
    }

    return draxlin::host::runHost (*options, std::cout, std::cerr);
}
