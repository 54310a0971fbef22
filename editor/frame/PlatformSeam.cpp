#include "editor/frame/PlatformSeam.h"

#include "editor/controls/PresetFileWrite.h"

#include <memory>
#include <thread>

namespace draxlin
{
namespace
{
SystemPlatform& systemPlatform()
{
    static SystemPlatform instance;
    return instance;
}

// Message thread only, like every caller of platform().
PlatformSeam* currentPlatform = nullptr;
bool nativeFileDialogs = true;
} // namespace

juce::Point<int> SystemPlatform::pointerPositionRelativeTo (const juce::Component& component) const
{
    return component.getLocalPoint (nullptr, juce::Desktop::getMousePosition());
}

bool SystemPlatform::isShiftDown() const
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown();
}

// The record that the library keeps from the window's button events; on X11
// the realtime read of the modifiers (the Shift read) sets its buttons from
// the server's pointer state, which also knows of a release that another
// client's grab took.
bool SystemPlatform::isAnyMouseButtonDown() const
{
    return juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

juce::int64 SystemPlatform::wallClockMs() const
{
    return juce::Time::currentTimeMillis();
}

unsigned int SystemPlatform::hardwareThreadCount() const
{
    return std::thread::hardware_concurrency();
}

bool SystemPlatform::isPointerOver (const juce::Component& component, bool includeChildren) const
{
    return component.isMouseOver (includeChildren);
}

void SystemPlatform::requestKeyboardFocus (juce::Component& component)
{
    if (component.isShowing())
        component.grabKeyboardFocus();
}

void SystemPlatform::setCursor (juce::Component& component, PointerCursor cursor)
{
    switch (cursor)
    {
        case PointerCursor::pointingHand: component.setMouseCursor (juce::MouseCursor::PointingHandCursor); break;
        case PointerCursor::upDownResize: component.setMouseCursor (juce::MouseCursor::UpDownResizeCursor); break;
        case PointerCursor::normal:       component.setMouseCursor (juce::MouseCursor::NormalCursor); break;
    }
}

void SystemPlatform::launchFileDialog (const FileDialogRequest& request,
                                       std::function<void (const juce::File&)> onFinished)
{
    // The chooser has no parent component and lives through the copy of the
    // shared pointer held by its completion callback, which the library keeps
    // until the dialog has finished; it may therefore outlive the editor.
    auto chooser = std::make_shared<juce::FileChooser> (request.title, request.initialLocation,
                                                        request.filePattern,
                                                        nativeFileDialogs, // the desktop's own dialog unless switched off
                                                        false); // file packages are not folders
    const int flags = (request.forSaving ? juce::FileBrowserComponent::saveMode
                                         : juce::FileBrowserComponent::openMode)
                      | juce::FileBrowserComponent::canSelectFiles;

    chooser->launchAsync (flags, [chooser, finished = std::move (onFinished)] (const juce::FileChooser& done)
    {
        if (finished)
            finished (done.getResult());
    });
}

presets::PresetFileCalls& SystemPlatform::presetFileCalls()
{
    return presets::systemPresetFileCalls();
}

void launchFileDialogFor (juce::Component& owner, const FileDialogRequest& request,
                          std::function<void (const juce::File&)> onFinished)
{
    // The weak reference is cleared when the owner's component base goes; the
    // completion runs on the message thread, never in the middle of that.
    platform().launchFileDialog (request, [ownerAlive = juce::Component::SafePointer<juce::Component> (&owner),
                                           finished = std::move (onFinished)] (const juce::File& chosen)
    {
        if (ownerAlive.getComponent() != nullptr && finished)
            finished (chosen);
    });
}

void useNativeFileDialogs (bool shouldUse)
{
    nativeFileDialogs = shouldUse;
}

PlatformSeam& platform()
{
    return currentPlatform != nullptr ? *currentPlatform : systemPlatform();
}

ScopedPlatform::ScopedPlatform (PlatformSeam& replacement)
    : previous (currentPlatform)
{
    currentPlatform = &replacement;
}

ScopedPlatform::~ScopedPlatform()
{
    currentPlatform = previous;
}
} // namespace draxlin
