#include "tests/audio_path/AudioPathFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstddef>

// Counts the heap allocations that the calling thread makes while armed. JUCE's
// buffers take their memory from malloc and calloc directly, so the count sits
// there, in front of the C library's own functions (glibc), for this test
// program only; operator new reaches it too.
//
// AddressSanitizer and ThreadSanitizer own malloc themselves and stop a program
// that replaces it before any test runs. Under them the counter is left out and
// the two tests skip themselves, so the rest of this program still runs in the
// checked and ThreadSanitizer builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define DRAXLIN_COUNTS_ALLOCATIONS 0
#else
 #define DRAXLIN_COUNTS_ALLOCATIONS 1
#endif

namespace
{
thread_local bool countingAllocations = false;
thread_local int allocationCount = 0;

[[maybe_unused]] void countAllocation() noexcept
{
    if (countingAllocations)
        ++allocationCount;
}
} // namespace

#if DRAXLIN_COUNTS_ALLOCATIONS
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);

void* malloc (std::size_t size)
{
    countAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    countAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* memory, std::size_t size)
{
    countAllocation();
    return __libc_realloc (memory, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    countAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** memory, std::size_t alignment, std::size_t size)
{
    countAllocation();
    *memory = __libc_memalign (alignment, size);
    return *memory != nullptr ? 0 : ENOMEM;
}
}
#endif

#define DRAXLIN_SKIP_WITHOUT_ALLOCATION_COUNTER()                                                      \
    if (! DRAXLIN_COUNTS_ALLOCATIONS)                                                                  \
    GTEST_SKIP() << "the sanitizer replaces malloc, so allocations cannot be counted in this build"

namespace
{
using draxlin::test::HostedProcessor;

// Runs blocks the way a host's render thread does, counting allocations only
// inside the processor's calls.
int allocationsWhileProcessing (HostedProcessor& processor, int numBlocks, int blockSize, bool bypassed = false)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int allocations = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            buffer.setSample (0, i, std::sin (0.05f * static_cast<float> (block * blockSize + i)));
            buffer.setSample (1, i, std::cos (0.03f * static_cast<float> (block * blockSize + i)));
        }
        processor->snapshotReady = false; // a hand-over in every block

        allocationCount = 0;
        countingAllocations = true;
        if (bypassed)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);
        countingAllocations = false;
        allocations += allocationCount;
    }
    return allocations;
}
} // namespace

// From the first block on: headphone mode, latency changes, a block longer than
// prepared, bypassed blocks. None of it allocates.
TEST (RealTimeSafety, HeadphonePathNeverAllocates)
{
    DRAXLIN_SKIP_WITHOUT_ALLOCATION_COUNTER();
    HostedProcessor processor (48000.0, 256);

    EXPECT_EQ (allocationsWhileProcessing (processor, 100, 256), 0);

    for (int latency : { 1000, 0, 16384, 5 })
    {
        processor->requestedLatency = latency;
        EXPECT_EQ (allocationsWhileProcessing (processor, 3, 256), 0) << latency;
    }

    EXPECT_EQ (allocationsWhileProcessing (processor, 2, 5000), 0);
    processor->requestedLatency = 16384;
    EXPECT_EQ (allocationsWhileProcessing (processor, 10, 256, true), 0);
}

// Loudspeaker mode once the engines have their responses, including blocks
// longer than prepared (convolved in pieces) and latency changes.
TEST (RealTimeSafety, LoudspeakerPathNeverAllocates)
{
    DRAXLIN_SKIP_WITHOUT_ALLOCATION_COUNTER();
    HostedProcessor processor (48000.0, 256);
    processor->headphoneMode = false;

    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while ((processor->speakerDirectConvolution.getCurrentIRSize() == 0 || processor->speakerCrossConvolution.getCurrentIRSize() == 0)
           && juce::Time::getMillisecondCounter() < deadline)
    {
        processor.runSilence (256, 256);
        juce::Thread::sleep (1);
    }
    ASSERT_GT (processor->speakerCrossConvolution.getCurrentIRSize(), 0);
    processor.runSilence (48000, 256); // past the engines' fade-in

    EXPECT_EQ (allocationsWhileProcessing (processor, 200, 256), 0);
    EXPECT_EQ (allocationsWhileProcessing (processor, 3, 3000), 0);

    processor->requestedLatency = 512;
    EXPECT_EQ (allocationsWhileProcessing (processor, 3, 256), 0);
}
