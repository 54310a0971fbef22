#include "tests/support/TestEnvironment.h"

#include <cstdlib>

namespace draxlin::test
{
juce::File useTemporaryHome()
{
    char pattern[] = "/tmp/draxlin-test-home-XXXXXX";
    const char* made = ::mkdtemp (pattern);
    const juce::File home (made != nullptr ? juce::String (made) : juce::String ("/tmp/draxlin-test-home"));
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    return home;
}

juce::File currentHome()
{
    const char* home = std::getenv ("HOME");
    return juce::File (home != nullptr ? juce::String (home) : juce::String()); 
}
} // namespace draxlin::test
