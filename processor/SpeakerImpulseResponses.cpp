#include "processor/SpeakerImpulseResponses.h"

#include "BinaryData.h"

// The processor knows the two responses as binary data 2 and 3; the files keep
// names that say what they are.
namespace BinaryData
{
static const char* const& temp_binary_data_2 = speaker_direct_path_wav;
static constexpr int temp_binary_data_2Size = speaker_direct_path_wavSize;
static const char* const& temp_binary_data_3 = speaker_cross_path_wav;
static constexpr int temp_binary_data_3Size = speaker_cross_path_wavSize;
} // namespace BinaryData

namespace draxlin
{
EmbeddedFile directPathImpulseResponse() noexcept
{
    return { BinaryData::temp_binary_data_2, static_cast<size_t> (BinaryData::temp_binary_data_2Size) };
}

EmbeddedFile crossPathImpulseResponse() noexcept
{
    return { BinaryData::temp_binary_data_3, static_cast<size_t> (BinaryData::temp_binary_data_3Size) };
}
} // namespace draxlin
