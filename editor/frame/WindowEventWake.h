#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
struct _XDisplay;
#endif

namespace draxlin
{
// Xlib moves every event that arrives while it waits for a reply into its own
// queue. The library's message loop wakes only when the X connection has bytes
// to read, so events queued by a round trip made outside its event handling
// (the pointer and Shift read once per tick, the repaint manager's checks) wait
// for the next event to arrive: a pointer entering the window, or the release
// that ends a drag, may then be handled seconds late or, with the buttons read
// afresh, as something else.
//
// When events sit in the queue, this sends the component's own window an event
// that nothing handles; its arrival makes the connection readable, and the
// message loop then handles the queue in order. Elsewhere, and for a component
// without a window, it does nothing.
void wakeEventLoopForQueuedEvents (const juce::Component& component);

#if JUCE_LINUX || JUCE_BSD
namespace x11
{
// The same for a connection and one of its windows; true when it sent the event.
bool wakeEventLoopForQueuedEvents (_XDisplay* display, unsigned long window);
} // namespace x11
#endif
} // namespace draxlin
