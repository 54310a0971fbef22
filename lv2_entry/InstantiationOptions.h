#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <vector>

namespace draxlin::lv2
{
// The URIDs an options array is read with, mapped by the host.
struct OptionUrids
{
    LV2_URID atomInt = 0;
    LV2_URID atomLong = 0;
    LV2_URID maxBlockLength = 0;
};

// The host's options array as the library's LV2 wrapper can read it. The
// wrapper takes buf-size:maxBlockLength only as a 4-byte atom:Int or an 8-byte
// atom:Long and refuses to instantiate otherwise; some hosts hand over a
// size_t, 8 bytes typed atom:Int. An 8-byte integer block length that fits in
// 32 bits becomes a 4-byte atom:Int here; every other option, and a block
// length in any other form, is copied as it is. One that does not fit is
// reported through fits(), so that instantiation can refuse it plainly
// instead of running with a truncated length.
//
// The copy points into this object: keep it in place while the array is in
// use (the wrapper reads the options only while instantiating).
class InstantiationOptions
{
public:
    InstantiationOptions (const LV2_Options_Option* hostOptions, const OptionUrids& urids);

    InstantiationOptions (const InstantiationOptions&) = delete;
    InstantiationOptions& operator= (const InstantiationOptions&) = delete;

    // The array to hand on, ended like the host's; null when the host gave none.
    const LV2_Options_Option* get() const noexcept { return options.empty() ? nullptr : options.data(); }

    bool fits() const noexcept { return ! tooLarge; }

    // The 8-byte block length that does not fit (valid when fits() is false).
    std::int64_t oversizedBlockLength() const noexcept { return oversized; }

private:
    std::vector<LV2_Options_Option> options;
    std::int32_t narrowedBlockLength = 0;
    std::int64_t oversized = 0;
    bool tooLarge = false;
};
} // namespace draxlin::lv2
