#pragma once

#include "au_standin/PluginInstance.h"

// The two exported entry points, identical: each creates a new instance that
// owns one processor. The caller deletes the instance.
extern "C"
{
    draxlin::au::PluginInstance* DRAXLINAUFactory();
    draxlin::au::PluginInstance* JuceAUFactory();
}
