#pragma once

#include "tests/editor_frame/EditorFixture.h"

#include <gtest/gtest.h>

namespace draxlin::test
{
// The editor fixture with what construction tests need: reopening the editor
// with the console captured, the message loop pumped so that the sliders'
// asynchronous notifications arrive, and parameter reads as doubles.
class ConstructionFixture : public EditorFixture
{
protected:
    // Closes the editor, sets the parameters, opens a new editor and returns
    // what opening it printed on standard output.
    template <typename Setup>
    std::string reopenCapturingStdout (Setup&& setParameters)
    {
        closeEditor();
        setParameters();
        ::testing::internal::CaptureStdout();
        openEditor();
        return ::testing::internal::GetCapturedStdout();
    }

    std::string reopenCapturingStdout()
    {
        return reopenCapturingStdout ([] {});
    }

    // Delivers pending asynchronous messages (slider notifications among them).
    static void pumpMessages (int milliseconds = 30)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    double doubleParameter (const char* id)
    {
        return static_cast<double> (processor->valueTreeState.getParameterAsValue (id).getValue());
    }

    bool boolParameter (const char* id)
    {
        return static_cast<bool> (processor->valueTreeState.getParameterAsValue (id).getValue());
    }
};
} // namespace draxlin::test
