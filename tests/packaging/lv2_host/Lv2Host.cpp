/*
 * Implements the test host. UridMap numbers URIs, pluginDescriptor loads the built binary once,
 * and Features lays out the options and feature arrays whose pointers instantiate receives.
 * Instance instantiates, connects every port, then activates, and its destructor deactivates and
 * cleans up. run forges patch:Set messages into the control input buffer, runs one block, and
 * reads patch:Set messages back from the output. store and restore connect the state interface to
 * a map of key to (type, bytes).
 */
#include "Lv2Host.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>

#include <cstring>
#include <dlfcn.h>
#include <stdexcept>

namespace draxlin::lv2host
{
namespace
{
// 65536 bytes, held as 8192 uint64 words so the atom buffers are 8-byte aligned.
constexpr size_t atomBufferBytes = 1 << 16; // well above the ports' minimum size
}

LV2_URID UridMap::map (const char* uri)
{
    const std::lock_guard<std::mutex> guard (lock);
    // A linear search, where a URI's URID is its index plus one. The first URI gets 1, so 0, which
    // LV2 reserves for no URID, is never issued.
    for (size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri)
            return static_cast<LV2_URID> (i + 1);
    uris.emplace_back (uri);
    return static_cast<LV2_URID> (uris.size());
}

std::string UridMap::unmap (LV2_URID urid)
{
    const std::lock_guard<std::mutex> guard (lock);
    // 0 or any URID not issued yet unmaps to an empty string.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1] : std::string {};
}

std::string bundleDirectory()
{
    const std::string binary = DRAXLIN_LV2_BINARY;
    // Keeps the trailing slash: "/a/b/x.so" gives "/a/b/". With no slash, npos + 1 wraps to 0 and
    // the result is empty.
    return binary.substr (0, binary.rfind ('/') + 1);
}

const LV2_Descriptor& pluginDescriptor()
{
    // The static is initialised once. If the lambda throws, the static stays uninitialised and the
    // next call tries the load again.
    static const LV2_Descriptor* descriptor = []
    {
        // Never closed: the plug-in's library keeps a message thread while loaded.
        auto* library = dlopen (DRAXLIN_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            throw std::runtime_error (std::string ("cannot load the LV2 binary: ") + dlerror());
        auto* entry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
        if (entry == nullptr || entry (0) == nullptr)
            throw std::runtime_error ("the LV2 binary has no plug-in descriptor");
        return entry (0);
    }();
    return *descriptor;
}

Features::Features (UridMap& urids, BlockLengthOption blockLength)
{
    // Copies the first size bytes of the 64-bit value. With size 4 on a little-endian machine that
    // is the low half, so 4096 stays 4096.
    std::memcpy (blockLengthBytes.data(), &blockLength.value, blockLength.size);
    // These options point at this object's own blockLengthBytes and sampleRate, so a Features
    // object must not be copied or moved while a plug-in may still read them.
    options = {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_PARAMETERS__sampleRate), sizeof (float), urids.map (LV2_ATOM__Float), &sampleRate },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), blockLength.size, urids.map (blockLength.typeUri), blockLengthBytes.data() },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    features = {
        { LV2_URID__map, urids.feature() },
        { LV2_OPTIONS__options, options.data() },
        { LV2_BUF_SIZE__boundedBlockLength, nullptr },
    };
    // features is not resized after this, so these element pointers stay valid. The trailing null
    // ends the list instantiate reads.
    for (auto& feature : features)
        pointers.push_back (&feature);
    pointers.push_back (nullptr);
}

Instance::Instance (UridMap& urids_)
    : urids (urids_),
      features (urids_, { 4, LV2_ATOM__Int, blockSamples }),
      controlIn (atomBufferBytes / sizeof (std::uint64_t)),
      controlOut (atomBufferBytes / sizeof (std::uint64_t))
{
    const auto& descriptor = pluginDescriptor();
    // If this returns null, no port is connected and nothing is activated; valid() reports it and
    // the destructor skips cleanup.
    handle = descriptor.instantiate (&descriptor, sampleRate, bundleDirectory().c_str(), features.get());
    if (handle == nullptr)
        return;

    // Ports 0 to 3 each get 512 zeroed floats.
    for (uint32_t port = 0; port < numAudioPorts; ++port)
    {
        audio[port].assign (blockSamples, 0.0f);
        descriptor.connect_port (handle, port, audio[port].data());
    }
    descriptor.connect_port (handle, controlInPort, controlIn.data());
    descriptor.connect_port (handle, controlOutPort, controlOut.data());
    descriptor.connect_port (handle, latencyPort, &latency);
    descriptor.connect_port (handle, freeWheelingPort, &freeWheeling);
    descriptor.connect_port (handle, enabledPort, &enabled);
    // Activation comes after every port is connected.
    descriptor.activate (handle);
}

Instance::~Instance()
{
    if (handle == nullptr)
        return;
    const auto& descriptor = pluginDescriptor();
    descriptor.deactivate (handle);
    descriptor.cleanup (handle);
}

// Needs a valid handle; the tests use it so the next block follows a fresh activation.
void Instance::reactivate()
{
    const auto& descriptor = pluginDescriptor();
    descriptor.deactivate (handle);
    descriptor.activate (handle);
}

std::map<std::string, float> Instance::run (const std::map<std::string, float>& toSend)
{
    const auto& descriptor = pluginDescriptor();

    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, urids.feature());
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (controlIn.data()), atomBufferBytes);
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);
    // Each pair becomes one patch:Set object at frame 0. The map's order means events go out
    // sorted by URI.
    for (const auto& [uri, value] : toSend)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, urids.map (uri.c_str()));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }
    lv2_atom_forge_pop (&forge, &sequence);

    // The output's size is the room the plug-in may fill.
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (controlOut.data());
    out->atom.type = urids.map (LV2_ATOM__Chunk);
    // 65536 minus the 8-byte atom header leaves 65528 bytes of body.
    out->atom.size = static_cast<uint32_t> (atomBufferBytes - sizeof (LV2_Atom));

    descriptor.run (handle, blockSamples);

    std::map<std::string, float> heard;
    // If the plug-in left the output as something other than a Sequence, no messages are reported.
    if (out->atom.type != urids.map (LV2_ATOM__Sequence))
        return heard;

    LV2_ATOM_SEQUENCE_FOREACH (out, event)
    {
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        // Only objects of type patch:Set are read; any other event is skipped.
        if (event->body.type != urids.map (LV2_ATOM__Object) || object->body.otype != urids.map (LV2_PATCH__Set))
            continue;
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (object, urids.map (LV2_PATCH__property), &property, urids.map (LV2_PATCH__value), &value, 0);
        // A message counts only with a URID property and a Float value. A later message for the
        // same property overwrites an earlier one.
        if (property != nullptr && property->type == urids.map (LV2_ATOM__URID)
            && value != nullptr && value->type == urids.map (LV2_ATOM__Float))
            heard[urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body)] = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    }
    return heard;
}

Instance::State Instance::store()
{
    const auto* state = static_cast<const LV2_State_Interface*> (pluginDescriptor().extension_data (LV2_STATE__interface));
    State stored;
    state->save (
        handle,
        [] (LV2_State_Handle h, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t) -> LV2_State_Status
        {
            (*static_cast<State*> (h))[key] = { type, std::string (static_cast<const char*> (value), size) };
            return LV2_STATE_SUCCESS;
        },
        &stored, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
    return stored;
}

LV2_State_Status Instance::restore (const State& stored)
{
    const auto* state = static_cast<const LV2_State_Interface*> (pluginDescriptor().extension_data (LV2_STATE__interface));
    // The const_cast only fits the handle's non-const type, since the callback only reads. A key
    // that is not stored yields null, and a key that is found returns a pointer into the map,
    // which stays valid while restore runs.
    return state->restore (
        handle,
        [] (LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
        {
            const auto& s = *static_cast<const State*> (h);
            const auto found = s.find (key);
            if (found == s.end())
                return nullptr;
            *size = found->second.second.size();
            *type = found->second.first;
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return found->second.second.data();
        },
        const_cast<State*> (&stored), 0, nullptr);
}
} // namespace draxlin::lv2host
