#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
struct _XDisplay;
#endif

namespace draxlin
{
// Xlib moves every event that arrives while it waits for a reply into its own
// queue, and reads more in whenever it flushes. The library's message loop runs
// its X handler only when the X connection has bytes to read, so events queued
// by a round trip made outside that handler (the pointer and Shift read once
// per tick, the repaint manager's checks) wait for the next event to arrive: a
// pointer entering the window, or the last motion of a drag, is then handled
// seconds late or, with the buttons read afresh, as something else.
//
// Once per tick this looks at Xlib's queue and, when events sit in it, has the
// library's own X handler run from the message loop, which handles the queue in
// order. Off X11, and without a display, it does nothing.
class WindowEventWake : private juce::AsyncUpdater
{
public:
    ~WindowEventWake() override;

    // Message thread, for the library's own connection.
    void handOverQueuedEvents();

#if JUCE_LINUX || JUCE_BSD
    // The same for a given connection; true when a hand-over was asked for.
    bool handOverQueuedEvents (_XDisplay* display);
#endif

private:
    void handleAsyncUpdate() override;

    int connection = -1;
};
} // namespace draxlin
