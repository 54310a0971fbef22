#pragma once

#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace draxlin::test
{
// A processor with its editor, created as a host creates them and deleted as a
// host deletes them (the processor is told first).
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override { openEditor(); }
    void TearDown() override { closeEditor(); }

    void openEditor()
    {
        auto* created = processor->createEditor();
        editorPtr.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (created));
        ASSERT_NE (editorPtr, nullptr);
    }

    void closeEditor()
    {
        if (editorPtr != nullptr)
        {
            processor->editorBeingDeleted (editorPtr.get());
            editorPtr.reset();
        }
    }

    DRAXLINAudioProcessorEditor& editor() { return *editorPtr; }

    // The editor's timer, as it ticks.
    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            editor().timerCallback (1);
    }

    // The whole window, as the window system asks for it: the editor's layers, then its controls.
    juce::Image paintEditor()
    {
        juce::Image image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
        juce::Graphics g (image);
        editor().paintEntireComponent (g, true);
        return image;
    }

    // Types text into a field as a person does: selects what the field shows,
    // deletes it and types the text key by key, through the field's own input.
    static void typeInto (juce::TextEditor& field, const juce::String& text)
    {
        field.selectAll();
        field.insertTextAtCaret ({});
        for (auto c = text.getCharPointer(); ! c.isEmpty();)
            field.insertTextAtCaret (juce::String::charToString (c.getAndAdvance()));
    }

    void setParameter (const char* id, const juce::var& value)
    {
        processor->valueTreeState.getParameterAsValue (id).setValue (value);
    }

    int intParameter (const char* id)
    {
        return static_cast<int> (processor->valueTreeState.getParameterAsValue (id).getValue());
    }

    std::unique_ptr<DRAXLINAudioProcessor> processor = std::make_unique<DRAXLINAudioProcessor>();
    std::unique_ptr<DRAXLINAudioProcessorEditor> editorPtr;
};
} // namespace draxlin::test
