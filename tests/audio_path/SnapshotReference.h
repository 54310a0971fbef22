#pragma once

#include "tests/audio_path/AudioPathFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

// What the snapshot tests compare the processor's analysis ring against, and
// a render thread to race it with.
namespace draxlin::test
{
// The sliding buffers written the plain way: four arrays, oldest sample first,
// moved down by the hop at every slide, and the full history of what was
// written. At a slide with the flag lowered the buffers' window is handed over;
// the editor's fill takes the newest window that ends a whole number of slides
// after it (the handed-over one until the next slide), or, when more than one window's
// worth of samples has been pushed since the hand-over, the newest window. The
// processor must give exactly the same snapshots.
class SlidingReference
{
public:
    explicit SlidingReference (const std::vector<float>& analysisWindow) : window (analysisWindow) {}

    void push (float a, float b, float c, float d, bool mono)
    {
        if (writeIndex == fifoSize)
        {
            if (! snapshotReady)
            {
                snapshotReady = true;
                handedOverEnd = pushed();
                taken = false;
            }

            for (auto& fifo : fifos)
                std::memmove (fifo.data(), fifo.data() + hopSize, (fifoSize - hopSize) * sizeof (float));
            writeIndex = fifoSize - hopSize;
        }

        const float values[] { mono ? (a + b) * 0.5f : a, mono ? (a + b) * 0.5f : b,
                               mono ? (c + d) * 0.5f : c, mono ? (c + d) * 0.5f : d };
        for (size_t f = 0; f < fifos.size(); ++f)
        {
            fifos[f][static_cast<size_t> (writeIndex)] = values[f];
            history[f].push_back (values[f]);
        }
        ++writeIndex;
    }

    void fill()
    {
        if (! snapshotReady || taken)
            return;
        taken = true;

        // The newest window that ends a whole number of slides after the hand-over.
        long long end = handedOverEnd + (pushed() - handedOverEnd) / hopSize * hopSize;
        if (pushed() - handedOverEnd > fifoSize)
        {
            ++newestWindowsTaken;
            end = pushed();
        }
        else if (end != handedOverEnd)
        {
            ++laterSlidesTaken;
        }

        const size_t oldest = static_cast<size_t> (end - fifoSize);
        for (size_t n = 0; n < static_cast<size_t> (fifoSize); ++n)
        {
            fftLeft[n] = history[0][oldest + n] * window[n];
            fftRight[n] = history[1][oldest + n] * window[n];
            scopeLeft[n] = history[2][oldest + n];
            scopeRight[n] = history[3][oldest + n];
        }
    }

    long long pushed() const { return static_cast<long long> (history[0].size()); }

    std::array<std::array<float, fifoSize>, 4> fifos {};
    std::array<std::vector<float>, 4> history;
    std::array<float, fifoSize> fftLeft {}, fftRight {};
    std::array<float, fifoSize> scopeLeft {}, scopeRight {};
    long long handedOverEnd = 0;
    int newestWindowsTaken = 0;   // fills that came a window's length or more after the hand-over
    int laterSlidesTaken = 0;     // fills that took a slide after the one that handed over
    int writeIndex = 0;
    bool snapshotReady = false;
    bool taken = true;

private:
    const std::vector<float>& window;
};

// A block of random stereo samples for the processor, each also pushed into
// the reference as the processor will push it.
template <typename NextSample>
juce::AudioBuffer<float> randomBlock (int length, SlidingReference& reference, bool mono, NextSample nextSample)
{
    juce::AudioBuffer<float> buffer (2, length);
    for (int i = 0; i < length; ++i)
    {
        const float left = nextSample(), right = nextSample();
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, right);
        reference.push (left, right, left, right, mono);
    }
    return buffer;
}

template <typename A, typename B>
bool sameBytes (const A& a, const B& b)
{
    static_assert (sizeof (a) == sizeof (b));
    return std::memcmp (a.data(), b.data(), sizeof (a)) == 0;
}

inline void expectSameSnapshot (const DRAXLINAudioProcessor& processor, const SlidingReference& reference)
{
    EXPECT_TRUE (sameBytes (processor.fftDataLeft, reference.fftLeft));
    EXPECT_TRUE (sameBytes (processor.fftDataRight, reference.fftRight));
    EXPECT_TRUE (sameBytes (processor.scopeSnapshotLeft, reference.scopeLeft));
    EXPECT_TRUE (sameBytes (processor.scopeSnapshotRight, reference.scopeRight));
}

// A render thread of its own: blocks of a ramp, left counting up and right
// down, their sizes taken in turn from `blockSizes`, until it is destroyed.
class RampRenderThread
{
public:
    static constexpr int rampLength = 1 << 20; // sample values stay exact floats

    RampRenderThread (DRAXLINAudioProcessor& processor, std::vector<int> blockSizes)
        : sizes (std::move (blockSizes)), thread ([this, &processor] { run (processor); })
    {
    }

    ~RampRenderThread()
    {
        stop = true;
        thread.join();
    }

private:
    void run (DRAXLINAudioProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (2, *std::max_element (sizes.begin(), sizes.end()));
        juce::MidiBuffer midi;
        int next = 0;
        for (size_t turn = 0; ! stop.load(); turn = (turn + 1) % sizes.size())
        {
            const int block = sizes[turn];
            buffer.setSize (2, block, false, false, true);
            for (int i = 0; i < block; ++i, next = (next + 1) % rampLength)
            {
                buffer.setSample (0, i, static_cast<float> (next));
                buffer.setSample (1, i, -static_cast<float> (next));
            }
            processor.processBlock (buffer, midi);
        }
    }

    const std::vector<int> sizes;
    std::atomic<bool> stop { false };
    std::thread thread;
};
} // namespace draxlin::test
