// Only this file sees the X headers (and their macros).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/frame/WindowEventWake.h"

namespace draxlin
{
#if JUCE_LINUX || JUCE_BSD
namespace x11
{
namespace
{
// Interned once per connection: interning is itself a round trip.
Atom wakeAtomFor (::Display* display)
{
    static ::Display* internedFor = nullptr;
    static Atom atom = None;
    if (internedFor != display)
    {
        atom = juce::X11Symbols::getInstance()->xInternAtom (display, "DRAXLIN_WAKE", False);
        internedFor = display;
    }
    return atom;
}
} // namespace

bool wakeEventLoopForQueuedEvents (_XDisplay* display, unsigned long window)
{
    if (display == nullptr || window == 0)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // Only what Xlib has already read: no system call, nothing flushed.
    if (x->xEventsQueued (display, QueuedAlready) == 0)
        return false;

    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.display = display;
    wake.xclient.window = window;
    wake.xclient.message_type = wakeAtomFor (display);
    wake.xclient.format = 32;
    x->xSendEvent (display, window, False, NoEventMask, &wake);
    x->xFlush (display);
    return true;
}
} // namespace x11
#endif

void wakeEventLoopForQueuedEvents (const juce::Component& component)
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = component.getPeer();
    if (windowSystem == nullptr || peer == nullptr)
        return;

    x11::wakeEventLoopForQueuedEvents (windowSystem->getDisplay(),
                                       static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle())));
#else
    juce::ignoreUnused (component);
#endif
}
} // namespace draxlin
