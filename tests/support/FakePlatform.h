#pragma once

#include "editor/controls/PresetFileWrite.h"
#include "editor/frame/PlatformSeam.h"

#include <functional>
#include <utility>
#include <vector>

namespace draxlin::test
{
// A platform that tests set by hand: the pointer (in the coordinates of
// whichever component asks), Shift, the mouse buttons, the clock, the thread
// count, dialogs that wait until the test finishes them, and the preset file
// calls.
// Install it with a ScopedPlatform.
class FakePlatform : public PlatformSeam
{
public:
    struct Dialog
    {
        FileDialogRequest request;
        std::function<void (const juce::File&)> onFinished;
    };

    juce::Point<int> pointerPositionRelativeTo (const juce::Component&) const override
    {
        ++pointerReads;
        return pointer;
    }
    bool isShiftDown() const override
    {
        ++shiftReads;
        return shiftDown;
    }
    bool isAnyMouseButtonDown() const override { return mouseButtonDown; }
    juce::int64 wallClockMs() const override { return nowMs; }
    unsigned int hardwareThreadCount() const override { return threadCount; }

    bool isPointerOver (const juce::Component& component, bool includeChildren) const override
    {
        return &component == pointerOver || (includeChildren && pointerOver != nullptr && component.isParentOf (pointerOver));
    }

    void requestKeyboardFocus (juce::Component& component) override { focusRequests.push_back (&component); }

    void setCursor (juce::Component&, PointerCursor shown) override
    {
        cursor = shown;
        ++cursorChanges;
    }

    void launchFileDialog (const FileDialogRequest& request,
                           std::function<void (const juce::File&)> onFinished) override
    {
        dialogs.push_back ({ request, std::move (onFinished) });
    }

    presets::PresetFileCalls& presetFileCalls() override
    {
        return fileCalls != nullptr ? *fileCalls : presets::systemPresetFileCalls();
    }

    // Closes dialog `index` as if the user chose `chosen` (juce::File() cancels).
    void finishDialog (size_t index, const juce::File& chosen)
    {
        auto onFinished = std::exchange (dialogs.at (index).onFinished, nullptr);
        if (onFinished)
            onFinished (chosen);
    }

    juce::Point<int> pointer;
    bool shiftDown = false;
    bool mouseButtonDown = false;   // the pointer fixture's presses hold it until their release
    juce::int64 nowMs = 1;
    unsigned int threadCount = 4;
    const juce::Component* pointerOver = nullptr;   // the component under the pointer, if any
    PointerCursor cursor = PointerCursor::normal;
    int cursorChanges = 0;
    std::vector<Dialog> dialogs;
    presets::PresetFileCalls* fileCalls = nullptr;   // the system's when not set
    std::vector<const juce::Component*> focusRequests;   // in the order the editor asked
    mutable int pointerReads = 0;   // how often the pointer and Shift were asked for
    mutable int shiftReads = 0;
};
} // namespace draxlin::test
