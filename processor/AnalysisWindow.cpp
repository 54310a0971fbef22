#include "processor/AnalysisWindow.h"

#include <cmath>

namespace draxlin
{
std::vector<float> makeNuttallWindow (int length)
{
    constexpr double twoPi = 6.283185307179586;
    constexpr float a0 = 0.355768f;
    constexpr float a1 = 0.487396f;
    constexpr float a2 = 0.144232f;
    constexpr float a3 = 0.012604f;

    std::vector<float> window ((size_t) length);
    const auto intervals = (double) (length - 1);
    const auto step1 = (float) (twoPi / intervals);
    const auto step2 = (float) (2.0 * twoPi / intervals);
    const auto step3 = (float) (3.0 * twoPi / intervals);

    for (int n = 0; n < length; ++n)
    {
        const auto x = (float) n;
        // Grouped as even and odd terms: the order of the additions decides the
        // last bit of each value.
        window[(size_t) n] = (a0 + a2 * std::cos (x * step2)) + (-a1 * std::cos (x * step1) - a3 * std::cos (x * step3));
    }

    return window;
}
} // namespace draxlin
