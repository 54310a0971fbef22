#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace draxlin::presets
{
class PresetFileCalls;
}

namespace draxlin
{
// What a preset file dialog is asked to show. Both preset dialogs open in the
// presets folder with an "*.xml" filter; only the title and the mode differ.
struct FileDialogRequest
{
    juce::String title;
    juce::File initialLocation;
    juce::String filePattern;
    bool forSaving = false;
};

// The cursor shapes the editor shows over its own surface.
enum class PointerCursor
{
    normal,        // the arrow
    pointingHand,  // over something clickable that is painted, not a child
    upDownResize   // on the oscilloscope bar's edge
};

// The few reads of the platform that the editor makes and that tests must
// control: where the pointer is, whether Shift or a mouse button is held, the
// wall clock, how many hardware threads there are, the preset file dialogs,
// and the system calls that write a preset file.
//
// Message thread only: the seam is consulted by the timer, painting and the
// handlers, never by the audio thread or by worker threads.
class PlatformSeam
{
public:
    virtual ~PlatformSeam() = default;

    // The pointer's current position in the component's own coordinates.
    virtual juce::Point<int> pointerPositionRelativeTo (const juce::Component& component) const = 0;

    // Shift as the keyboard holds it now, not as some event recorded it.
    virtual bool isShiftDown() const = 0;

    // Whether any mouse button is held, by the library's own record of the
    // buttons. Reading Shift as it is now brings that record up to date, also
    // after a release that went to another window, so a read after the tick's
    // Shift read costs no round trip to the window system of its own.
    virtual bool isAnyMouseButtonDown() const = 0;

    // Wall-clock time in whole milliseconds; never 0 in production.
    virtual juce::int64 wallClockMs() const = 0;

    // As std::thread::hardware_concurrency: 0 when the platform cannot tell,
    // and callers substitute their own default.
    virtual unsigned int hardwareThreadCount() const = 0;

    // Whether the pointer is over the component (and, when asked, any of its
    // children), as the component's own mouse tracking sees it.
    virtual bool isPointerOver (const juce::Component& component, bool includeChildren) const = 0;

    // Asks for the keyboard focus for the component; only a component on the
    // screen can take it.
    virtual void requestKeyboardFocus (juce::Component& component) = 0;

    // Shows `cursor` over the component.
    virtual void setCursor (juce::Component& component, PointerCursor cursor) = 0;

    // Opens a file dialog and returns at once. onFinished runs later on the
    // message thread with the chosen file, or with juce::File() when the user
    // cancelled. The dialog keeps itself alive until onFinished has run, so the
    // callback must not assume that whoever opened the dialog still exists.
    virtual void launchFileDialog (const FileDialogRequest& request,
                                   std::function<void (const juce::File&)> onFinished) = 0;

    // The calls through which a preset save writes its file; a test's own
    // make one of them fail as a full or broken disk would.
    virtual presets::PresetFileCalls& presetFileCalls() = 0;
};

// The production implementation: JUCE and the operating system.
class SystemPlatform final : public PlatformSeam
{
public:
    juce::Point<int> pointerPositionRelativeTo (const juce::Component& component) const override;
    bool isShiftDown() const override;
    bool isAnyMouseButtonDown() const override;
    juce::int64 wallClockMs() const override;
    unsigned int hardwareThreadCount() const override;
    bool isPointerOver (const juce::Component& component, bool includeChildren) const override;
    void requestKeyboardFocus (juce::Component& component) override;
    void setCursor (juce::Component& component, PointerCursor cursor) override;
    void launchFileDialog (const FileDialogRequest& request,
                           std::function<void (const juce::File&)> onFinished) override;
    presets::PresetFileCalls& presetFileCalls() override;
};

// The seam in force: the system one unless a ScopedPlatform has replaced it.
PlatformSeam& platform();

// Whether the system's file dialogs are the desktop's own (zenity or kdialog)
// rather than the library's; they are unless switched off. The test programs
// switch them off: the library looks for those programs by starting `which`
// in child processes, which it never ends if they hang.
void useNativeFileDialogs (bool shouldUse);

// Opens a file dialog through the seam on behalf of `owner`. The dialog may
// outlive its owner (a window closed while the dialog is open): onFinished then
// does not run, so it may safely use the owner.
void launchFileDialogFor (juce::Component& owner, const FileDialogRequest& request,
                          std::function<void (const juce::File&)> onFinished);

// Installs another seam (a test's fake) for its own lifetime and puts the
// previous one back when it ends. Scopes nest; end them in reverse order.
class ScopedPlatform
{
public:
    explicit ScopedPlatform (PlatformSeam& replacement);
    ~ScopedPlatform();

    ScopedPlatform (const ScopedPlatform&) = delete;
    ScopedPlatform& operator= (const ScopedPlatform&) = delete;

private:
    PlatformSeam* previous;
};
} // namespace draxlin
