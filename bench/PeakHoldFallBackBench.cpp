#include "bench/BenchSupport.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

// How long the left peak hold stays at a loud peak once the audio falls quiet
// again, with a render thread playing in real time and the window's 8 ms timer
// and paints on this (the message) thread. The reported time per iteration is
// from the loud block to the first block after which the hold no longer holds
// it; "handBackMs" is the part after the end of the paint whose dot arrived at
// the peak and handed the hold back (below 0 when a block let go of the hold
// before that paint ended), "paintMs" a paint's mean length and "stuck" the
// trials in which the hold had not fallen back after 3 s.
//
// Arguments: block size, sample rate, and how many blocks' time each paint
// spends between reading the meters and handing the holds back on top of its
// own (0: the paint as it is). Each trial plays in a fresh processor and
// window, so a hold stuck in one trial does not hold up the next.
//   build/bench/DRAXLIN_benchmarks --benchmark_filter=PeakHoldFallBack
namespace
{
using FallBackClock = std::chrono::steady_clock;
using draxlin::bench::SilencedStdout;
using draxlin::bench::twoPi;

constexpr float quietAmplitude = 0.1f;   // -20 dBFS
constexpr float loudAmplitude = 1.0f;    // 0 dBFS, one sample
constexpr float fallenBelow = 0.5f;      // the hold no longer holds the loud peak
constexpr auto timerPeriod = std::chrono::milliseconds (8);
constexpr auto settleLimit = std::chrono::seconds (10);
constexpr auto fallBackLimit = std::chrono::seconds (3);
constexpr float arrivedWithin = 0.1f;    // pixels: a marker this close has settled

long long fallBackNanosecondsNow() { return std::chrono::duration_cast<std::chrono::nanoseconds> (FallBackClock::now().time_since_epoch()).count(); }

// The software renderer, spending a set time on the first glyph of a paint:
// the level bars' first glyph is the left peak text, drawn after the meters
// are read and before the holds are handed back.
class SlowTextRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    SlowTextRenderer (const juce::Image& image, std::chrono::nanoseconds delay)
        : juce::LowLevelGraphicsSoftwareRenderer (image), delayLeft (delay) {}

    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        if (delayLeft.count() > 0)
        {
            const auto until = FallBackClock::now() + delayLeft;
            while (FallBackClock::now() < until)
            {
            }
            delayLeft = {};
        }
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

private:
    std::chrono::nanoseconds delayLeft;
};

// Blocks of a quiet sine in real time; on request one block carries a loud
// sample. After the loud block it notes when the hold first lets go of it.
class RealTimeRender
{
public:
    RealTimeRender (DRAXLINAudioProcessor& p, int size, double rate)
        : period (static_cast<long long> (1.0e9 * size / rate)), processor (p), blockSize (size), sampleRate (rate),
          buffer (2, size), thread ([this] { run(); })
    {
    }

    ~RealTimeRender()
    {
        stop = true;
        thread.join();
    }

    std::atomic<bool> loudRequested { false };
    std::atomic<long long> loudAtNs { 0 };
    std::atomic<long long> fellBackAtNs { 0 };
    const std::chrono::nanoseconds period;

private:
    void run()
    {
        auto due = FallBackClock::now();
        while (! stop.load())
        {
            due += period;
            waitUntil (due);
            if (FallBackClock::now() - due > 4 * period)
                due = FallBackClock::now(); // preempted: no burst of late blocks

            const bool loud = loudRequested.exchange (false);
            for (int i = 0; i < blockSize; ++i, ++sampleIndex)
            {
                const auto s = quietAmplitude * static_cast<float> (std::sin (twoPi * 997.0 * static_cast<double> (sampleIndex) / sampleRate));
                buffer.setSample (0, i, loud && i == 0 ? loudAmplitude : s);
                buffer.setSample (1, i, loud && i == 0 ? loudAmplitude : s);
            }
            processor.processBlock (buffer, midi);

            const long long now = fallBackNanosecondsNow();
            if (loud)
                loudAtNs = now;
            else if (loudAtNs.load() != 0 && fellBackAtNs.load() == 0 && processor.peakHoldLeft.load() < fallenBelow)
                fellBackAtNs = now;
        }
    }

    static void waitUntil (FallBackClock::time_point due)
    {
        constexpr auto sleepMargin = std::chrono::microseconds (200);
        for (auto now = FallBackClock::now(); now < due; now = FallBackClock::now())
        {
            if (due - now > 2 * sleepMargin)
                std::this_thread::sleep_for (due - now - sleepMargin);
            else
                std::this_thread::yield();
        }
    }

    DRAXLINAudioProcessor& processor;
    const int blockSize;
    const double sampleRate;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    long long sampleIndex = 0;
    std::atomic<bool> stop { false };
    std::thread thread;
};

struct Trial
{
    double fallBackMs = 0.0;
    double handBackMs = 0.0;
    double paintMs = 0.0;
    bool stuck = false;
};

class WindowRig
{
public:
    WindowRig (int hostBlockSize, double hostSampleRate, int paintBlocks)
    {
        processor.prepareToPlay (hostSampleRate, hostBlockSize);
        editor.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
        editor->setSize (714, 595);
        render = std::make_unique<RealTimeRender> (processor, hostBlockSize, hostSampleRate);
        paintDelay = paintBlocks * render->period;
    }

    ~WindowRig()
    {
        render.reset();
        processor.editorBeingDeleted (editor.get());
    }

    Trial run()
    {
        // The dot settles on the quiet sine first.
        const auto settleEnd = FallBackClock::now() + settleLimit;
        while (FallBackClock::now() < settleEnd && ! (audioRuns() && dotAt (quietX()) && dotFadedIn()))
        {
            tickAndPaint();
            waitForNextPaint();
        }

        Trial trial;
        render->loudRequested = true;
        while (render->loudAtNs.load() == 0)
            std::this_thread::yield();
        const long long loudAt = render->loudAtNs.load();
        long long arrivedAt = 0;
        const auto fallBackEnd = FallBackClock::now() + fallBackLimit;
        while (render->fellBackAtNs.load() == 0 && FallBackClock::now() < fallBackEnd)
        {
            tickAndPaint();
            // A marker lands on its target only by snapping to it, in the
            // paint that hands its hold back.
            if (arrivedAt == 0 && editor->levelBarPositions[0] == editor->levelBarMaxX)
                arrivedAt = fallBackNanosecondsNow();
            waitForNextPaint();
        }

        const long long fellBackAt = render->fellBackAtNs.load();
        trial.stuck = fellBackAt == 0;
        const long long end = trial.stuck ? fallBackNanosecondsNow() : fellBackAt;
        trial.fallBackMs = static_cast<double> (end - loudAt) * 1.0e-6;
        trial.handBackMs = arrivedAt == 0 ? 0.0 : static_cast<double> (end - arrivedAt) * 1.0e-6;
        trial.paintMs = paints > 0 ? paintSeconds * 1.0e3 / paints : 0.0;
        return trial;
    }

private:
    bool audioRuns() const { return processor.audioActive.load(); }
    float quietX() const { return editor->levelBarMinX + (editor->levelBarMaxX - editor->levelBarMinX) * (1.0f - 20.0f / 48.0f); }
    bool dotAt (float x) const { return std::abs (editor->levelBarPositions[0] - x) < arrivedWithin; }
    bool dotFadedIn() const { return editor->peakBarAnimLeft.fade >= 1.0f; }

    void tickAndPaint()
    {
        if (FallBackClock::now() >= nextTick)
        {
            editor->timerCallback (1);
            nextTick = FallBackClock::now() + timerPeriod;
        }
        const auto start = FallBackClock::now();
        {
            SlowTextRenderer renderer (image, paintDelay);
            juce::Graphics g (renderer);
            editor->drawRoundedRectangles (g, draxlin::ticks::PaintSteps::oneTick());
        }
        paintSeconds += std::chrono::duration<double> (FallBackClock::now() - start).count();
        ++paints;
    }

    // The window repaints after each tick's frame; a paint longer than a tick
    // is followed by the next at once.
    void waitForNextPaint() const { std::this_thread::sleep_until (nextTick); }

    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor;
    std::unique_ptr<RealTimeRender> render;
    juce::Image image { juce::Image::ARGB, 714, 595, true };
    std::chrono::nanoseconds paintDelay {};
    FallBackClock::time_point nextTick = FallBackClock::now();
    double paintSeconds = 0.0;
    int paints = 0;
};

void BM_PeakHoldFallBack (benchmark::State& state)
{
    SilencedStdout silenced;
    double handBackMs = 0.0, paintMs = 0.0, stuck = 0.0, longestMs = 0.0;
    for (auto _ : state)
    {
        WindowRig rig (static_cast<int> (state.range (0)), static_cast<double> (state.range (1)), static_cast<int> (state.range (2)));
        const auto trial = rig.run();
        state.SetIterationTime (trial.fallBackMs * 1.0e-3);
        handBackMs += trial.handBackMs;
        paintMs += trial.paintMs;
        stuck += trial.stuck ? 1.0 : 0.0;
        longestMs = std::max (longestMs, trial.fallBackMs);
    }
    const auto trials = static_cast<double> (state.iterations());
    state.counters["handBackMs"] = handBackMs / trials;
    state.counters["paintMs"] = paintMs / trials;
    state.counters["longestMs"] = longestMs;
    state.counters["stuck"] = stuck;
}

BENCHMARK (BM_PeakHoldFallBack)
    ->ArgNames ({ "block", "rate", "paintBlocks" })
    ->Args ({ 64, 48000, 0 })
    ->Args ({ 64, 48000, 3 })
    ->Args ({ 8, 192000, 0 })
    ->Args ({ 8, 192000, 3 })
    ->Args ({ 512, 48000, 0 })
    ->Args ({ 512, 48000, 3 })
    ->Iterations (5)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);
} // namespace
