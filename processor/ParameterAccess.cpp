#include "processor/ParameterAccess.h"

namespace draxlin
{
namespace
{
constexpr float boolThreshold = 0.5f;
}

// The value object holds a reference to the parameter's node and listens to
// it, so it lives only inside the lock: a restore on another thread frees the
// node it refers to.
juce::var ParameterAccess::stored (const char* id) const
{
    const juce::ScopedLock hold (lock);
    return state.getParameterAsValue (id).getValue();
}

juce::String ParameterAccess::text (const char* id) const
{
    return stored (id).toString();
}

bool ParameterAccess::flag (const char* id) const
{
    return static_cast<bool> (stored (id));
}

int ParameterAccess::integer (const char* id) const
{
    return static_cast<int> (static_cast<double> (stored (id)));
}

float ParameterAccess::number (const char* id) const
{
    return static_cast<float> (static_cast<double> (stored (id)));
}

double ParameterAccess::real (const char* id) const
{
    return static_cast<double> (stored (id));
}

void ParameterAccess::set (const char* id, const juce::var& v) const
{
    const juce::ScopedLock hold (lock);
    state.getParameterAsValue (id).setValue (v);
}

void ParameterAccess::set (const char* id, bool v) const { set (id, juce::var (v)); }
void ParameterAccess::set (const char* id, int v) const { set (id, juce::var (v)); }
void ParameterAccess::set (const char* id, double v) const { set (id, juce::var (v)); }

juce::ValueTree ParameterAccess::copyState() const
{
    const juce::ScopedLock hold (lock);
    return state.copyState();
}

void ParameterAccess::replaceState (const juce::ValueTree& newState) const
{
    const juce::ScopedLock hold (lock);
    state.replaceState (newState);
}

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
