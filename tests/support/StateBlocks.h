#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace draxlin::test
{
// The declaration that starts the processor's state text.
constexpr const char* xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A block in the processor's state layout around `text`: the four-byte tag,
// a length field of the test's choosing, the text and its terminating zero.
inline juce::MemoryBlock stateBlock (const std::string& text, juce::int64 lengthField, bool trailingZero = true,
                                     const char* tag = "VC2!")
{
    juce::MemoryOutputStream out;
    out.write (tag, 4);
    out.writeInt (static_cast<int> (lengthField));
    out.write (text.data(), text.size());
    if (trailingZero)
        out.writeByte (0);
    return out.getMemoryBlock();
}

// The same with the length field the text really has.
inline juce::MemoryBlock stateBlock (const std::string& text)
{
    return stateBlock (text, static_cast<juce::int64> (text.size()));
}
} // namespace draxlin::test
