/*
 * Pure integer arithmetic that splits the window height among the top bar, the bottom bar and the
 * display area. Each function keeps at least minimumDisplayHeight for the display area while a bar
 * still has height to give.
 */
#include "editor/frame/BarHeights.h"

#include <algorithm>

namespace draxlin::bars
{
int limitTopBarHeight (int topBar, int windowHeight) noexcept
{
    return std::clamp (topBar, 0, std::max (0, windowHeight - minimumDisplayHeight));
}

int bottomBarHeightAtOpen (int savedBottomBar, int windowHeight, int topBar) noexcept
{
    const int room = windowHeight - topBar - minimumDisplayHeight;
    // With room negative the top bar alone already takes the display area's minimum, so the bottom
    // bar gets nothing.
    if (savedBottomBar < 0 || room < 0)
        return 0;
    return std::min (savedBottomBar, room);
}

int bottomBarHeightAfterResize (int bottomBar, int windowHeight, int topBar) noexcept
{
    const int room = windowHeight - topBar;
    if (room - bottomBar >= minimumDisplayHeight)
        return bottomBar;
    // Window 400, top 100, bottom 250: room is 300, leaving only 50, so the bottom bar shrinks to
    // 180.
    return room < minimumDisplayHeight ? 0 : room - minimumDisplayHeight;
}

int displayAreaImageHeight (int windowHeight, int topBar, int bottomBar) noexcept
{
    // Clamped to one pixel so that images sized to the display area never have zero height.
    return std::max (1, windowHeight - topBar - bottomBar);
}
} // namespace draxlin::bars
