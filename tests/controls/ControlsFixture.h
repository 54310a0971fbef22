#pragma once

#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "tests/editor_frame/EditorFixture.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace draxlin::test
{
// An editor on a fake platform (pointer, Shift and file dialogs set by the
// test), with what the control tests share: parameter reads, the console
// captured around one action, and the message loop pumped so that
// asynchronous slider notifications arrive.
class ControlsFixture : public EditorFixture
{
protected:
    using Editor = DRAXLINAudioProcessorEditor;

    void SetUp() override
    {
        // The layout prints the window size on standard output.
        ::testing::internal::CaptureStdout();
        EditorFixture::SetUp();
        pumpMessages();
        ::testing::internal::GetCapturedStdout();
    }

    // A parameter's value as the host sees it, in its own units.
    double parameter (const char* id)
    {
        return static_cast<double> (processor->valueTreeState.getRawParameterValue (id)->load());
    }

    // Every parameter's value in its own units, by ID.
    std::map<juce::String, float> allParameterValues()
    {
        std::map<juce::String, float> values;
        for (auto* p : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());
        return values;
    }

    // What an action printed on standard output and standard error.
    struct Console
    {
        std::string out, err;
    };

    template <typename Action>
    Console capture (Action&& action)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        action();
        Console console;
        console.err = ::testing::internal::GetCapturedStderr();
        console.out = ::testing::internal::GetCapturedStdout();
        return console;
    }

    static void pumpMessages (int milliseconds = 20)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    void click (juce::Button& button) { editor().buttonClicked (&button); }

    FakePlatform fake;
    ScopedPlatform installFake { fake };
};
} // namespace draxlin::test
