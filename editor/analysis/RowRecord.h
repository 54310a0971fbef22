#pragma once

#include <array>
#include <cstdint>

namespace draxlin
{
// One analysis row of one live frame, as painting draws it. The editor's
// per-row pixel record (SpectrogramPixelData) is this type, so the pure steps
// write the editor's records directly.
struct RowRecord
{
    float xStart = 0.0f;          // left end of the row's extent, pixels from the display area's left edge (0 to analysisWidth)
    float xEnd = 0.0f;            // right end; equal to xStart except for a balanced row in opposite phase below 2560 Hz
    std::array<uint8_t, 4> color {}; // red, green, blue, alpha
    float level = 0.0f;           // (L + R) * 10^-4.1, not clamped; 1 and above is full scale
    bool hasBin = false;          // the row had an FFT bin of its own; false: extent interpolated from its neighbours
    float frequencyHz = 0.0f;     // upper edge of the row's frequency range
};
} // namespace draxlin
