/*
 * Builds each trace's line and fill paths once from synthetic sample windows, then times only
 * `scope::TraceRenderer::draw` repainting them into one reused image, with a vertical gradient
 * style and a vignette callback. The `filled` argument picks which of the prebuilt paths is drawn.
 */
#include "bench/BenchSupport.h"
#include "editor/analysis/ScopePaths.h"
#include "editor/rendering/ScopeTraceRaster.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <xmmintrin.h>

// The oscilloscope's trace rasteriser alone, warm: two traces of one point per
// column drawn into a 714-wide bar of 90 rows, as the editor draws them. The
// signals are the paint benchmark's mix of two tones (gentle slopes, a few
// rows per column) and white noise (every column spans much of the bar).
//   build/bench/DRAXLIN_benchmarks --benchmark_filter=ScopeTraceRaster
namespace
{
namespace scope = draxlin::scope;

using draxlin::bench::barHeight;
constexpr int barWidth = 714;
constexpr int windowHeight = 595;

std::vector<float> scopeWindow (bool noise, float scale)
{
    // 8192 samples, with each index turned into seconds at 48 kHz for the tones.
    std::vector<float> samples (8192);
    // A fixed seed gives every call the same noise, so the second trace is the first one scaled.
    std::mt19937 random (3);
    std::uniform_real_distribution<float> white (-1.0f, 1.0f);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double t = static_cast<double> (i) / 48000.0;
        const double tones = 0.3 * std::sin (6.283185307 * 220.0 * t) + 0.1 * std::sin (6.283185307 * 1900.0 * t);
        samples[i] = scale * (noise ? 0.9f * white (random) : static_cast<float> (tones));
    }
    return samples;
}

void BM_ScopeTraceRaster (benchmark::State& state)
{
    // If the FTZ environment variable is set, extra bits are ORed into the SSE control register
    // before timing, so runs with and without it can be compared.
    if (std::getenv("FTZ")) _mm_setcsr(_mm_getcsr() | 0x8040);
    const bool noise = state.range (0) != 0;
    const bool filled = state.range (1) != 0;
    const auto width = static_cast<float> (barWidth);
    // The bar fills the bottom `barHeight` rows of the window, so this is its middle row.
    const float centre = static_cast<float> (windowHeight) - 0.5f * static_cast<float> (barHeight);

    juce::Path firstLine, firstFill, secondLine, secondFill;
    std::vector<juce::Point<float>> scratch;
    // Both paths are always built here with fill on, so either kind is ready; `filled` only
    // chooses at draw time.
    draxlin::buildScopeTracePaths (scopeWindow (noise, 1.0f), centre, static_cast<float> (barHeight), width, true,
                                   scratch, firstLine, firstFill);
    draxlin::buildScopeTracePaths (scopeWindow (noise, 0.6f), centre, static_cast<float> (barHeight), width, true,
                                   scratch, secondLine, secondFill);

    scope::TraceStyle style;
    style.filled = filled;
    style.firstColour = juce::Colour (230, 40, 160);
    style.secondColour = juce::Colour (40, 200, 255);
    const auto top = static_cast<float> (windowHeight - barHeight);
    // Faint at both edges and full colour at the midpoint. The second trace shares this gradient.
    style.firstGradient = juce::ColourGradient (style.firstColour.withAlpha ((juce::uint8) 0x10), 10.0f, top,
                                                style.firstColour.withAlpha ((juce::uint8) 0x10), 10.0f,
                                                static_cast<float> (windowHeight), false);
    style.firstGradient.addColour (0.5, style.firstColour);
    style.secondGradient = style.firstGradient;

    const std::vector<float> vignetteKey { 1.0f };
    auto vignette = [top] (juce::Graphics& g)
    {
        // Starts 3 rows below the bar top and ends 4 rows above the window bottom, matching the
        // rectangle below, whose height is `barHeight - 7` (3 + 4).
        juce::ColourGradient dark (juce::Colour (0xC0000000), 10.0f, top + 3.0f, juce::Colour (0xC0000000), 10.0f,
                                   static_cast<float> (windowHeight - 4), false);
        dark.addColour (0.5, juce::Colours::transparentBlack);
        g.setGradientFill (dark);
        g.fillRect (0.0f, top + 3.0f, static_cast<float> (barWidth), static_cast<float> (barHeight - 7));
    };

    juce::Image image (juce::Image::ARGB, barWidth, windowHeight, true);
    scope::TraceRenderer renderer;
    const juce::Rectangle<int> bar (0, windowHeight - barHeight, barWidth, barHeight);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        renderer.draw (g, bar, filled ? firstFill : firstLine, filled ? secondFill : secondLine, style, vignetteKey, vignette);
    }
}
// Runs all four tone/noise and line/fill combinations.
BENCHMARK (BM_ScopeTraceRaster)->ArgNames ({ "noise", "filled" })->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);
} // namespace
