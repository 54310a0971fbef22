#pragma once

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A small LV2 host for the tests: loads the built bundle's binary with dlopen
// and drives one instance the way a host does, without lilv, a sound server or
// the plug-in's shared code.
namespace draxlin::lv2host
{
// URIs to URIDs and back, as a host's urid:map feature does it.
class UridMap
{
public:
    LV2_URID map (const char* uri);
    std::string unmap (LV2_URID urid);
    LV2_URID_Map* feature() { return &mapFeature; }

private:
    std::mutex lock;
    std::vector<std::string> uris;
    LV2_URID_Map mapFeature { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
};

// The plug-in's descriptor from the bundle's binary (loaded once per process).
const LV2_Descriptor& pluginDescriptor();
std::string bundleDirectory();

// The buf-size:maxBlockLength option as a host stores it.
struct BlockLengthOption
{
    uint32_t size = 4;
    const char* typeUri = LV2_ATOM__Int;
    std::int64_t value = 0;
};

// The features a host passes to instantiate, their storage included.
class Features
{
public:
    Features (UridMap&, BlockLengthOption);
    const LV2_Feature* const* get() const { return pointers.data(); }

private:
    std::array<unsigned char, 8> blockLengthBytes {};
    float sampleRate = 48000.0f;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> features;
    std::vector<const LV2_Feature*> pointers;
};

// The plug-in's port layout: two audio inputs, two audio outputs, the control
// atom input and output, latency, free-wheeling and enabled.
constexpr uint32_t numAudioPorts = 4;
constexpr uint32_t controlInPort = 4;
constexpr uint32_t controlOutPort = 5;
constexpr uint32_t latencyPort = 6;
constexpr uint32_t freeWheelingPort = 7;
constexpr uint32_t enabledPort = 8;

constexpr uint32_t blockSamples = 512;
constexpr double sampleRate = 48000.0;

// One instance with its ports connected. run() sends the given patch:Set
// messages (property URI, value) on the control input and returns the
// patch:Set messages of the control output (property URI -> value).
class Instance
{
public:
    explicit Instance (UridMap&);
    ~Instance();

    bool valid() const { return handle != nullptr; }
    std::map<std::string, float> run (const std::map<std::string, float>& toSend = {});
    void reactivate();

    // The state interface: stores into / restores from key -> (type, bytes).
    using State = std::map<LV2_URID, std::pair<LV2_URID, std::string>>;
    State store();
    LV2_State_Status restore (const State&);

private:
    UridMap& urids;
    Features features;
    LV2_Handle handle = nullptr;
    std::array<std::vector<float>, numAudioPorts> audio;
    std::vector<std::uint64_t> controlIn, controlOut; // 8-byte aligned atom buffers
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
};
} // namespace draxlin::lv2host
