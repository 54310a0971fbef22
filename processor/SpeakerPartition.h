#pragma once

#include <algorithm>

namespace draxlin
{
// The loudspeaker engines run in partitions of at most this many samples,
// whatever maximum block the host announces. Their work per call grows with
// the size they are prepared for (a transform of twice that size even for a
// short block), so a host announcing 65,536 or a million samples would make
// every ordinary block miss its deadline; longer host blocks are passed
// through them in pieces instead.
constexpr int speakerPartitionSamples = 512;

// The size the engines are prepared for: the host's maximum up to one partition.
constexpr int speakerEngineBlockSize (int hostMaximumBlock) noexcept
{
    return std::clamp (hostMaximumBlock, 1, speakerPartitionSamples);
}
} // namespace draxlin
