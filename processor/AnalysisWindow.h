#pragma once

#include <vector>

namespace draxlin
{
// Four-term symmetric Nuttall window of `length` points (denominator length - 1),
// computed in single precision so the snapshot's windowed samples are the same
// on every machine.
std::vector<float> makeNuttallWindow (int length);
} // namespace draxlin
