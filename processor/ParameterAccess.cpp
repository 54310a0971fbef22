#include "processor/ParameterAccess.h"

namespace draxlin
{
namespace
{
constexpr float boolThreshold = 0.5f;
}

juce::Value ParameterAccess::value (const char* id) const
{
    return state.getParameterAsValue (id);
}

bool ParameterAccess::flag (const char* id) const
{
    return static_cast<bool> (value (id).getValue());
}

int ParameterAccess::integer (const char* id) const
{
    return static_cast<int> (static_cast<double> (value (id).getValue()));
}

float ParameterAccess::number (const char* id) const
{
    return static_cast<float> (static_cast<double> (value (id).getValue()));
}

double ParameterAccess::real (const char* id) const
{
    return static_cast<double> (value (id).getValue());
}

void ParameterAccess::set (const char* id, bool v) const { value (id).setValue (v); }
void ParameterAccess::set (const char* id, int v) const { value (id).setValue (v); }
void ParameterAccess::set (const char* id, double v) const { value (id).setValue (v); }

float ParameterAccess::live (const char* id) const
{
    const auto* raw = state.getRawParameterValue (id);
    jassert (raw != nullptr); // every ID is one of the 66
    return raw != nullptr ? raw->load() : 0.0f;
}

bool ParameterAccess::liveFlag (const char* id) const
{
    return live (id) >= boolThreshold;
}

// Integer parameters hold whole numbers, so truncating their float is exact.
// The bar heights go through the integer parameter object, which is the same
// value without the detour through a float.
int ParameterAccess::liveInteger (const char* id) const
{
    if (auto* whole = dynamic_cast<juce::AudioParameterInt*> (state.getParameter (id)))
        return whole->get();
    return static_cast<int> (live (id));
}

double ParameterAccess::liveReal (const char* id) const
{
    return static_cast<double> (live (id));
}

juce::RangedAudioParameter& ParameterAccess::parameter (const char* id) const
{
    auto* found = state.getParameter (id);
    jassert (found != nullptr);
    return *found;
}

float ParameterAccess::defaultValue (const char* id) const
{
    auto& p = parameter (id);
    return p.convertFrom0to1 (p.getDefaultValue());
}

bool ParameterAccess::defaultFlag (const char* id) const
{
    return defaultValue (id) >= boolThreshold;
}

// A default stored normalised comes back within rounding of itself (20480 Hz
// on a 0.01 Hz grid can return 20479.998), so whole values are rounded.
int ParameterAccess::defaultInteger (const char* id) const
{
    return juce::roundToInt (defaultValue (id));
}

double ParameterAccess::defaultReal (const char* id) const
{
    return static_cast<double> (defaultValue (id));
}
} // namespace draxlin
