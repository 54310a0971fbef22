#include "au_standin/Factory.h"

#include "au_standin/StandinInstance.h"

// Exported under two names: hosts that look for the product's own factory and
// hosts that look for the library's generic one find the same thing.

extern "C" draxlin::au::PluginInstance* DRAXLINAUFactory()
{
    return new draxlin::au::StandinInstance();
}

extern "C" draxlin::au::PluginInstance* JuceAUFactory()
{
    return new draxlin::au::StandinInstance();
}
