#include "editor/controls/PresetText.h"
#include "processor/PluginProcessor.h"
#include "processor/StateBlock.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

// Restoring a state is what a host does for every instance when a session
// opens; the text is parsed once per restore.
namespace
{
juce::MemoryBlock savedState (DRAXLINAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

static void BM_StateRestore (benchmark::State& state)
{
    DRAXLINAudioProcessor processor;
    const auto block = savedState (processor);

    for (auto _ : state)
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}
BENCHMARK (BM_StateRestore)->Unit (benchmark::kMicrosecond);

// The text of a saved state to its XML element, every check included.
static void BM_StateTextParse (benchmark::State& state)
{
    DRAXLINAudioProcessor processor;
    const auto block = savedState (processor);
    const std::string_view text (static_cast<const char*> (block.getData()) + draxlin::stateBlockHeaderSize,
                                 block.getSize() - draxlin::stateBlockHeaderSize - 1);

    for (auto _ : state)
        benchmark::DoNotOptimize (draxlin::parseStateText (text));
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * static_cast<int64_t> (text.size()));
}
BENCHMARK (BM_StateTextParse)->Unit (benchmark::kMicrosecond);

// The largest preset a load accepts: a saved state padded with a comment to
// the file size limit. Bounds what one load can cost the message thread.
static void BM_PresetParseAtSizeLimit (benchmark::State& state)
{
    DRAXLINAudioProcessor processor;
    const auto block = savedState (processor);
    const std::string saved (static_cast<const char*> (block.getData()) + draxlin::stateBlockHeaderSize,
                             block.getSize() - draxlin::stateBlockHeaderSize - 1);
    const std::string commentEnd = "-->";
    const auto closing = saved.rfind ("</");
    auto text = saved.substr (0, closing) + "<!--";
    text += std::string (draxlin::presets::maxPresetFileBytes - text.size() - commentEnd.size() - (saved.size() - closing), 'x');
    text += commentEnd + saved.substr (closing);
    const juce::MemoryBlock bytes (text.data(), text.size());

    for (auto _ : state)
        benchmark::DoNotOptimize (draxlin::presets::parsePresetBytes (bytes));
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * static_cast<int64_t> (text.size()));
}
BENCHMARK (BM_PresetParseAtSizeLimit)->Unit (benchmark::kMillisecond);

// Presets at the size limit made of what costs most per byte: children with
// as many attributes as an element may have, or empty children.
static std::string presetAtSizeLimit (const std::string& child)
{
    const std::string head = "<PARAMETERS>", tail = "</PARAMETERS>";
    std::string text = head;
    while (text.size() + child.size() + tail.size() <= draxlin::presets::maxPresetFileBytes)
        text += child;
    return text + tail;
}

static void BM_PresetParseWideAtSizeLimit (benchmark::State& state)
{
    const bool attributes = state.range (0) == 0;
    std::string child = "<a";
    for (int i = 0; attributes && i < draxlin::stateTextLimits.maxAttributesPerElement; ++i)
        child += " a" + std::to_string (i) + "=\"\"";
    child += "/>";
    const auto text = presetAtSizeLimit (child);
    const juce::MemoryBlock bytes (text.data(), text.size());

    for (auto _ : state)
        benchmark::DoNotOptimize (draxlin::presets::parsePresetBytes (bytes));
    state.SetLabel (attributes ? "children with all the attributes allowed" : "empty children");
}
BENCHMARK (BM_PresetParseWideAtSizeLimit)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
