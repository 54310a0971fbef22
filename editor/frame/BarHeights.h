#pragma once

#include "editor/frame/DisplayGeometry.h"

// Heights of the top bar and the oscilloscope bar against the window height.
// The display area between them keeps 120 px wherever a bar has height to give.
namespace draxlin::bars
{
constexpr int minimumDisplayHeight = geometry::minimumDisplayHeight;

// "topBar" is an integer parameter up to 10000, and a restored or automated
// value can exceed the window: the top bar is at most the window height less
// the display area's minimum, and never negative.
int limitTopBarHeight (int topBar, int windowHeight) noexcept;

// The saved bottom bar as the window opens: negative values give 0, and it
// leaves the display area its minimum below the top bar.
int bottomBarHeightAtOpen (int savedBottomBar, int windowHeight, int topBar) noexcept;

// A resize keeps a bottom bar that fits and otherwise lets it give way (to 0
// when the room below the top bar is less than the display area's minimum).
int bottomBarHeightAfterResize (int bottomBar, int windowHeight, int topBar) noexcept;

// Height of the display area for images sized to it: never below one pixel.
int displayAreaImageHeight (int windowHeight, int topBar, int bottomBar) noexcept;
} // namespace draxlin::bars
