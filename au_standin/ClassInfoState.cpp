#include "au_standin/StandinInstance.h"

#include <limits>

namespace draxlin::au
{
ClassInfo StandinInstance::saveClassInfo()
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    const auto* bytes = static_cast<const std::uint8_t*> (state.getData());
    ClassInfo classInfo;
    classInfo[pluginStateKey] = std::vector<std::uint8_t> (bytes, bytes + state.getSize());
    return classInfo;
}

Status StandinInstance::restoreClassInfo (const ClassInfo& classInfo)
{
    const auto found = classInfo.find (pluginStateKey);

    // Without the state block there is nothing to restore; the processor is
    // not told, as on the platform.
    if (found == classInfo.end())
        return Status::invalidPropertyValue;

    const auto& state = found->second;

    if (state.size() > static_cast<size_t> (std::numeric_limits<int>::max()))
        return Status::invalidPropertyValue;

    processor->setStateInformation (state.data(), static_cast<int> (state.size()));
    return Status::ok;
}
} // namespace draxlin::au
