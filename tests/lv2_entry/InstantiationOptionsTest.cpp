/*
 * Tests InstantiationOptions, which copies a host's terminated LV2 options array. A
 * buf-size:maxBlockLength value that fits in 32 bits comes out as a 4-byte atom:Int, a wider one
 * is refused and kept in full, and every other option passes through unchanged. Each test builds a
 * host array with option() and the terminator, constructs the copy with the URID set, then checks
 * fits(), get() and oversizedBlockLength().
 */
#include "lv2_entry/InstantiationOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using draxlin::lv2::InstantiationOptions;
using draxlin::lv2::OptionUrids;

namespace
{
// Key and type URIDs all differ from each other and from the ones below, so a key or type written
// in the wrong place fails a comparison.
constexpr OptionUrids urids { 11, 12, 20 };
// These two are not in the OptionUrids set, so an option that uses them must pass through
// untouched.
constexpr LV2_URID atomFloat = 13;
constexpr LV2_URID sampleRateKey = 21;

LV2_Options_Option option (LV2_URID key, uint32_t size, LV2_URID type, const void* value)
{
    // Flags and subject are 0 in every option here, so only the key, size, type and value fields
    // vary between cases.
    return { LV2_OPTIONS_INSTANCE, 0, key, size, type, value };
}

const LV2_Options_Option terminator { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };
} // namespace

// The block length as hosts send it: a 4-byte atom:Int, an 8-byte atom:Long,
// and a size_t typed atom:Int. Whatever fits in 32 bits reaches the wrapper
// as a 4-byte atom:Int with the same value (or as the host gave it).
TEST (InstantiationOptions, HandsOnTheBlockLengthAsA4ByteInt)
{
    const std::int32_t int32 = 4096;
    const std::int64_t int64 = 4096;
    // The value -1 fits in 32 bits, so even though it arrives in 8 bytes it is expected to come
    // out as a 4-byte -1, not refused.
    const std::int64_t negative = -1;
    struct Case { const char* what; uint32_t size; LV2_URID type; const void* value; uint32_t expectedSize; LV2_URID expectedType; std::int64_t expectedValue; };
    const Case cases[] = {
        { "4-byte atom:Int", 4, urids.atomInt, &int32, 4, urids.atomInt, 4096 },
        { "8-byte atom:Long", 8, urids.atomLong, &int64, 4, urids.atomInt, 4096 },
        { "8-byte value typed atom:Int", 8, urids.atomInt, &int64, 4, urids.atomInt, 4096 },
        { "8-byte negative value", 8, urids.atomInt, &negative, 4, urids.atomInt, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const LV2_Options_Option host[] { option (urids.maxBlockLength, c.size, c.type, c.value), terminator };
        const InstantiationOptions copy { host, urids };

        ASSERT_TRUE (copy.fits());
        const auto& blockLength = copy.get()[0];
        EXPECT_EQ (blockLength.key, urids.maxBlockLength);
        EXPECT_EQ (blockLength.size, c.expectedSize);
        EXPECT_EQ (blockLength.type, c.expectedType);
        // Reading exactly 4 bytes through an int32 pointer checks both the narrowed width and the
        // sign: an 8-byte -1 must read back as -1.
        EXPECT_EQ (*static_cast<const std::int32_t*> (blockLength.value), c.expectedValue);
        EXPECT_EQ (copy.get()[1].value, nullptr);
    }
}

TEST (InstantiationOptions, RefusesAn8ByteBlockLengthBeyond32Bits)
{
    // These are the nearest values outside int32: 2^31 is one above INT32_MAX, -2^31-1 is one
    // below INT32_MIN, and 2^40 is far beyond both.
    for (const std::int64_t value : { std::int64_t { 1 } << 31, std::int64_t { 1 } << 40, -(std::int64_t { 1 } << 31) - 1 })
    {
        const LV2_Options_Option host[] { option (urids.maxBlockLength, 8, urids.atomInt, &value), terminator };
        const InstantiationOptions copy { host, urids };
        EXPECT_FALSE (copy.fits()) << value;
        EXPECT_EQ (copy.oversizedBlockLength(), value);
    }
}

// Other options, in any width, pass as the host gave them, in order, ended
// by the host's terminator.
TEST (InstantiationOptions, CopiesEveryOtherOptionAsItIs)
{
    const float rate = 48000.0f;
    const std::int64_t wideOther = std::int64_t { 1 } << 40;
    const std::int32_t blockLength = 512;
    const LV2_Options_Option host[] {
        option (sampleRateKey, 4, atomFloat, &rate),
        option (30, 8, urids.atomInt, &wideOther),
        option (urids.maxBlockLength, 4, urids.atomInt, &blockLength),
        terminator,
    };
    const InstantiationOptions copy { host, urids };

    ASSERT_TRUE (copy.fits());
    // Four entries, so the terminator is compared as well. Values are compared as pointers, so
    // options that pass through, including a block length already given as 4 bytes, point into the
    // host's own storage.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (copy.get()[i].key, host[i].key);
        EXPECT_EQ (copy.get()[i].size, host[i].size);
        EXPECT_EQ (copy.get()[i].type, host[i].type);
        EXPECT_EQ (copy.get()[i].value, host[i].value);
    }
}

TEST (InstantiationOptions, NoHostOptionsGiveNoArray)
{
    // Without a host array there is nothing to copy or refuse, so get() is null and fits() holds.
    const InstantiationOptions copy { nullptr, urids };
    EXPECT_EQ (copy.get(), nullptr);
    EXPECT_TRUE (copy.fits());
}
