#pragma once

// The window's size limits, in pixels each way; the size parameters
// ("guiWidthState", "guiHeightState") have the same range.
namespace draxlin::window
{
inline constexpr int minimumSize = 300;
inline constexpr int maximumSize = 10000;

constexpr bool isWithinLimits (int width, int height) noexcept
{
    return minimumSize <= width && width <= maximumSize && minimumSize <= height && height <= maximumSize;
}
} // namespace draxlin::window
