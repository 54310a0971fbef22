// Only this file sees the X headers (and their macros).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/frame/WindowEventWake.h"

#if JUCE_LINUX || JUCE_BSD
 // The library's hook for running an X handler from outside its poll, which
 // its own plug-in wrappers use when a host owns the run loop.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace draxlin
{
WindowEventWake::~WindowEventWake()
{
    cancelPendingUpdate();
}

void WindowEventWake::handOverQueuedEvents()
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        handOverQueuedEvents (windowSystem->getDisplay());
#endif
}

#if JUCE_LINUX || JUCE_BSD
bool WindowEventWake::handOverQueuedEvents (_XDisplay* display)
{
    if (display == nullptr)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // Only what Xlib has already read: no system call, nothing flushed.
    if (x->xEventsQueued (display, QueuedAlready) == 0)
        return false;

    connection = x->xConnectionNumber (display);
    triggerAsyncUpdate();
    return true;
}
#endif

// From the message loop, never inside a paint or a handler of the editor's.
void WindowEventWake::handleAsyncUpdate()
{
#if JUCE_LINUX || JUCE_BSD
    if (connection >= 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
#endif
}
} // namespace draxlin
