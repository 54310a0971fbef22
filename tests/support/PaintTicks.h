#pragma once

#include "editor/frame/PluginEditor.h"

namespace draxlin::test
{
// Painted animations step once for each timer tick since the previous paint,
// and a repaint between two ticks steps none. Tests that paint a number of
// times to step the animations that many times paint as the timer lets a
// window paint: each paint on a tick of its own. This counts that tick when
// the test has not ticked the timer since the previous paint.
inline void tickForNextPaint (DRAXLINAudioProcessorEditor& editor)
{
    if (! editor.paintTickClock.started || editor.timerTicks != editor.paintTickClock.lastTick)
        return;
    ++editor.timerTicks;
}
} // namespace draxlin::test
