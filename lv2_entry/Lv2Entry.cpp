#include "lv2_entry/InstantiationOptions.h"
#include "processor/Lv2ParameterAnnouncement.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <vector>

// The plug-in's LV2 entry point. The library's LV2 wrapper is compiled with its
// own entry point renamed (see cmake/Lv2Entry.cmake); this one hands out a copy
// of that descriptor whose instantiate first puts the host's options into the
// form the wrapper reads, and says why on standard error when an instance
// cannot be made instead of leaving the host with a bare null. Its activate
// announces every parameter's value, which the wrapper sends with the next
// block: some hosts run an instance once before they listen (Ardour measures
// the latency that way), so announcing once after instantiation is not enough.
extern "C" const LV2_Descriptor* draxlin_library_lv2_descriptor (uint32_t index);

namespace
{
const LV2_Feature* findFeature (const LV2_Feature* const* features, const char* uri)
{
    for (auto* feature = features; *feature != nullptr; ++feature)
        if (std::strcmp ((*feature)->URI, uri) == 0)
            return *feature;

    return nullptr;
}

const void* findFeatureData (const LV2_Feature* const* features, const char* uri)
{
    const auto* feature = findFeature (features, uri);
    return feature != nullptr ? feature->data : nullptr;
}

// The processor behind each instance the wrapper made. Touched only by
// instantiate, activate and cleanup, which hosts never call from the audio thread.
std::mutex processorsLock;
std::map<LV2_Handle, juce::AudioProcessor*> processors;

juce::AudioProcessor* processorOf (LV2_Handle handle)
{
    const std::lock_guard<std::mutex> guard (processorsLock);
    const auto found = processors.find (handle);
    return found != processors.end() ? found->second : nullptr;
}

LV2_Handle refuse (const char* reason)
{
    std::cerr << "DRAXLIN (LV2): cannot create an instance: " << reason << std::endl;
    return nullptr;
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char* bundlePath,
                        const LV2_Feature* const* features)
{
    const auto* library = draxlin_library_lv2_descriptor (0);

    if (features == nullptr)
        return refuse ("the host passed no features");

    const auto* map = static_cast<const LV2_URID_Map*> (findFeatureData (features, LV2_URID__map));
    const auto* hostOptions = static_cast<const LV2_Options_Option*> (findFeatureData (features, LV2_OPTIONS__options));

    if (map == nullptr)
        return refuse ("the host provides no " LV2_URID__map);
    if (hostOptions == nullptr)
        return refuse ("the host provides no " LV2_OPTIONS__options);
    if (findFeature (features, LV2_BUF_SIZE__boundedBlockLength) == nullptr)
        return refuse ("the host provides no " LV2_BUF_SIZE__boundedBlockLength);

    const draxlin::lv2::OptionUrids urids { map->map (map->handle, LV2_ATOM__Int),
                                            map->map (map->handle, LV2_ATOM__Long),
                                            map->map (map->handle, LV2_BUF_SIZE__maxBlockLength) };
    const draxlin::lv2::InstantiationOptions options { hostOptions, urids };

    if (! options.fits())
    {
        std::cerr << "DRAXLIN (LV2): cannot create an instance: the host's maximum block length of "
                  << options.oversizedBlockLength() << " samples does not fit in 32 bits" << std::endl;
        return nullptr;
    }

    // The same features, the options replaced by the copy.
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options.get()) };
    std::vector<const LV2_Feature*> forwarded;
    for (auto* feature = features; *feature != nullptr; ++feature)
        forwarded.push_back (std::strcmp ((*feature)->URI, LV2_OPTIONS__options) == 0 ? &optionsFeature : *feature);
    forwarded.push_back (nullptr);

    draxlin::takeLv2ProcessorCreatedOnThisThread(); // forget any earlier note
    if (auto* handle = library->instantiate (library, sampleRate, bundlePath, forwarded.data()))
    {
        if (auto* processor = draxlin::takeLv2ProcessorCreatedOnThisThread())
        {
            const std::lock_guard<std::mutex> guard (processorsLock);
            processors[handle] = processor;
        }
        return handle;
    }

    return refuse ("the host's options hold no integer " LV2_BUF_SIZE__maxBlockLength);
}

void activate (LV2_Handle handle)
{
    const auto* library = draxlin_library_lv2_descriptor (0);
    library->activate (handle);

    if (auto* processor = processorOf (handle))
        draxlin::announceParametersToLv2Host (*processor);
}

void cleanup (LV2_Handle handle)
{
    {
        const std::lock_guard<std::mutex> guard (processorsLock);
        processors.erase (handle);
    }
    const auto* library = draxlin_library_lv2_descriptor (0);
    library->cleanup (handle);
}
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    const auto* library = draxlin_library_lv2_descriptor (index);

    if (library == nullptr)
        return nullptr;

    // Everything else (ports, run, state, the editor's instance access) stays
    // the library's: the handle it returns is handed out as it is.
    static const LV2_Descriptor descriptor = [library]
    {
        auto copy = *library;
        copy.instantiate = instantiate;
        copy.activate = activate;
        copy.cleanup = cleanup;
        return copy;
    }();

    return &descriptor;
}
