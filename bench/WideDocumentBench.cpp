#include "editor/controls/PresetText.h"
#include "processor/PluginProcessor.h"
#include "processor/RestoredState.h"
#include "processor/StateBlock.h"

#include <benchmark/benchmark.h>

#include <string>

// Restoring or loading a document that is wide (many elements side by side)
// against the library's own parse of the same text: what a hostile state or
// preset can cost the thread that reads it. Each document is measured twice,
// through the plug-in's whole path (argument 1 = 0) and through the library's
// parser alone (argument 1 = 1), so the two figures sit next to each other.
namespace
{
constexpr size_t wideStateBytes = 10 * 1024 * 1024;
constexpr int emptyElementCount = 600000;
constexpr int duplicateCount = 200000;
// A document just under the element bound, which a restore reads whole.
constexpr int duplicatesUnderTheBound = 2000;

const std::string stateHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>";
const std::string stateTail = "</PARAMETERS>";
const std::string emptyChild = "<a/>";
// Each duplicate is followed by a child that stays: removing the duplicates one
// by one from the tree moves every child after each of them.
const std::string duplicateChild = "<PARAM id=\"inputGain\" value=\"1.0\"/><a/>";

std::string repeatedChildren (const std::string& child, int count)
{
    std::string text = stateHead;
    text.reserve (stateHead.size() + child.size() * static_cast<size_t> (count) + stateTail.size());
    for (int i = 0; i < count; ++i)
        text += child;
    return text + stateTail;
}

std::string childrenUpTo (const std::string& child, size_t bytes)
{
    return repeatedChildren (child, static_cast<int> ((bytes - stateHead.size() - stateTail.size()) / child.size()));
}

enum class Document
{
    wideState,      // 10 MB of empty children
    emptyElements,  // 600,000 empty children
    duplicates,     // 200,000 copies of one parameter's child, each before an empty child
    underTheBound,  // the same, 4,000 elements in all: as many as a restore reads
    widePreset      // a preset file at its size limit, of empty children
};

std::string documentText (Document document)
{
    switch (document)
    {
        case Document::wideState: return childrenUpTo (emptyChild, wideStateBytes);
        case Document::emptyElements: return repeatedChildren (emptyChild, emptyElementCount);
        case Document::duplicates: return repeatedChildren (duplicateChild, duplicateCount);
        case Document::underTheBound: return repeatedChildren (duplicateChild, duplicatesUnderTheBound);
        case Document::widePreset: return childrenUpTo (emptyChild, draxlin::presets::maxPresetFileBytes);
    }
    return {};
}

const char* documentName (Document document)
{
    switch (document)
    {
        case Document::wideState: return "10 MB state of empty children";
        case Document::emptyElements: return "600,000 empty children";
        case Document::duplicates: return "200,000 duplicate PARAMs among empty children";
        case Document::underTheBound: return "2,000 duplicate PARAMs among empty children";
        case Document::widePreset: return "1 MB preset of empty children";
    }
    return "";
}

juce::MemoryBlock stateBlockOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (text.size()));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace

static void BM_WideDocument (benchmark::State& state)
{
    const auto document = static_cast<Document> (state.range (0));
    const bool libraryOnly = state.range (1) == 1;
    const auto text = documentText (document);

    DRAXLINAudioProcessor processor;
    const auto block = stateBlockOf (text);
    const juce::MemoryBlock fileBytes (text.data(), text.size());

    for (auto _ : state)
    {
        if (libraryOnly)
            benchmark::DoNotOptimize (juce::parseXML (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()))));
        else if (document == Document::widePreset)
        {
            // What a load does before it swaps the tree in.
            const auto parsed = draxlin::presets::parsePresetBytes (fileBytes);
            if (parsed.root != nullptr)
                benchmark::DoNotOptimize (draxlin::presets::makePresetState (*parsed.root, draxlin::describeParameters (processor.getParameters())));
        }
        else
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    state.SetLabel (std::string (documentName (document)) + (libraryOnly ? ", library's parse" : ", restore or load"));
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * static_cast<int64_t> (text.size()));
}
BENCHMARK (BM_WideDocument)
    ->ArgsProduct ({ { static_cast<int> (Document::wideState), static_cast<int> (Document::emptyElements),
                       static_cast<int> (Document::duplicates), static_cast<int> (Document::underTheBound),
                       static_cast<int> (Document::widePreset) },
                     { 0, 1 } })
    ->Unit (benchmark::kMillisecond);

// The tree a restore installs, made from an element already parsed (with the
// library's parser, which has no element bound): what removing duplicates
// costs in itself, against a document of as many elements without them.
static void BM_RestoredTreeOfWideElement (benchmark::State& state)
{
    const bool withDuplicates = state.range (0) == 1;
    const auto text = withDuplicates ? repeatedChildren (duplicateChild, duplicateCount)
                                     : repeatedChildren ("<a/><a/>", duplicateCount);
    const auto root = juce::parseXML (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
    DRAXLINAudioProcessor processor;
    const auto facts = draxlin::describeParameters (processor.getParameters());

    for (auto _ : state)
        benchmark::DoNotOptimize (draxlin::makeRestoredState (*root, facts));

    state.SetLabel (withDuplicates ? "200,000 duplicate PARAMs among 200,000 empty children" : "400,000 empty children");
}
BENCHMARK (BM_RestoredTreeOfWideElement)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
