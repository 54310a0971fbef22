#include "lv2_entry/InstantiationOptions.h"

#include <cstring>
#include <limits>

namespace draxlin::lv2
{
namespace
{
bool isWideInteger (const LV2_Options_Option& option, const OptionUrids& urids)
{
    return option.size == sizeof (std::int64_t)
           && (option.type == urids.atomInt || option.type == urids.atomLong);
}

bool fitsIn32Bits (std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min()
           && value <= std::numeric_limits<std::int32_t>::max();
}
} // namespace

InstantiationOptions::InstantiationOptions (const LV2_Options_Option* hostOptions, const OptionUrids& urids)
{
    if (hostOptions == nullptr)
        return;

    // The array ends with an option whose value is null, as the wrapper reads it.
    for (auto* option = hostOptions;; ++option)
    {
        options.push_back (*option);
        if (option->value == nullptr)
            break;
    }

    // The wrapper reads only the first block length option, so only that one matters.
    for (auto& option : options)
    {
        if (option.value == nullptr || option.key != urids.maxBlockLength)
            continue;

        if (isWideInteger (option, urids))
        {
            std::int64_t value = 0;
            std::memcpy (&value, option.value, sizeof (value)); // the host's storage may be unaligned

            if (fitsIn32Bits (value))
            {
                narrowedBlockLength = static_cast<std::int32_t> (value);
                option.size = sizeof (narrowedBlockLength);
                option.type = urids.atomInt;
                option.value = &narrowedBlockLength;
            }
            else
            {
                tooLarge = true;
                oversized = value;
            }
        }
        break;
    }
}
} // namespace draxlin::lv2
