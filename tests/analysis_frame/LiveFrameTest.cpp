#include "AnalysisFrameFixture.h"

#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/analysis/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

using namespace draxlin::test;

namespace
{
// The default window: 714 x 595 with both bars at 90 pixels.
constexpr int defaultRows = 830;
constexpr int defaultWidth = 713;      // analysisWidth in the wide layout
constexpr float halfWidth = 356.5f;    // W / 2
constexpr float centre = 356.0f;       // H: the integer half of W

const float logMin = std::log10 (20.0f);
const float logMax = std::log10 (20480.0f);
} // namespace

using LiveFrame = AnalysisFrameFixture;

TEST_F (LiveFrame, ASineLightsTheRowThatTheGridPredicts)
{
    struct Case
    {
        double sampleRate;
        int bin;
    };
    const Case cases[] = {
        { 44100.0, 200 },   // 538 Hz: rows about three bins wide
        { 44100.0, 1000 },  // 2692 Hz
        { 44100.0, 5000 },  // 13458 Hz: many bins to a row
        { 48000.0, 750 },   // 2197 Hz
        { 48000.0, 3000 },
    };

    for (const auto& c : cases)
    {
        closeEditor();
        processor = std::make_unique<DRAXLINAudioProcessor>();
        sampleRate = c.sampleRate;
        processor->prepareToPlay (sampleRate, blockSize);
        openEditor();

        const double frequency = binCentreHz (c.bin, sampleRate);
        const auto& rows = analyse ({ frequency, 0.1f, 0.1f });
        ASSERT_EQ (rows.size(), static_cast<size_t> (defaultRows));

        const int expected = rowHoldingBin (c.bin, defaultRows, logMin, logMax, sampleRate);
        ASSERT_GE (expected, 0);
        EXPECT_EQ (loudestRow(), expected) << frequency << " Hz at " << sampleRate;

        const auto& lit = rows[static_cast<size_t> (expected)];
        EXPECT_TRUE (lit.hasBin);
        EXPECT_GT (lit.color[3], 0) << "the tone's row is coloured";
        // The mapped frequency is the peak bin's; the record's the row's upper edge.
        EXPECT_FLOAT_EQ (editor().frameRowFrequencies[static_cast<size_t> (expected)], static_cast<float> (frequency));
        EXPECT_GE (lit.frequencyHz, frequency);
        // Far from the tone nothing is lit.
        EXPECT_EQ (rows[static_cast<size_t> ((expected + defaultRows / 2) % defaultRows)].color[3], 0);
    }
}

TEST_F (LiveFrame, ChannelBalanceAndPhasePlaceTheToneRow)
{
    // Bin-centred tones below 1280 Hz, between 1280 and 2560 Hz and above.
    const double below = binCentreHz (400, sampleRate);    // 1077 Hz
    const double between = binCentreHz (700, sampleRate);  // 1884 Hz
    const double above = binCentreHz (1200, sampleRate);   // 3230 Hz

    // Phase weight of the row that holds the tone, from its record frequency.
    auto phaseWeight = [] (float f) { return f < 1280.0f ? 1.0f : (f < 2560.0f ? 2.0f - f / 1280.0f : 0.0f); };

    struct Case
    {
        const char* name;
        StereoTone tone;
        // Expected extent from the row's frequency f.
        std::function<std::pair<float, float> (float f)> expected;
    };
    auto at = [] (float x) { return [x] (float) { return std::pair<float, float> { x, x }; }; };

    const Case cases[] = {
        { "hard left", { above, 0.25f, 0.0f }, at (0.0f) },
        { "hard left, low", { below, 0.25f, 0.0f }, at (0.0f) },
        { "hard right", { above, 0.0f, 0.25f }, at (713.0f) },
        { "centre", { above, 0.25f, 0.25f }, at (centre) },
        { "centre, low", { below, 0.25f, 0.25f }, at (centre) },
        { "left twice right", { above, 0.25f, 0.125f }, at (0.5f * halfWidth) },
        { "left twice right, low and in phase", { below, 0.25f, 0.125f }, at (0.5f * halfWidth) },
        { "right twice left", { above, 0.125f, 0.25f }, at (defaultWidth - 0.5f * halfWidth) },
        { "left 90 degrees ahead, below 1280 Hz", { below, 0.25f, 0.25f, 90.0, 0.0 }, at (halfWidth * 0.5f) },
        { "right 90 degrees ahead, below 1280 Hz", { below, 0.25f, 0.25f, 0.0, 90.0 }, at (halfWidth * 1.5f) },
        { "left 90 degrees ahead, between", { between, 0.25f, 0.25f, 90.0, 0.0 },
          [&] (float f) { const float x = halfWidth * (1.0f - phaseWeight (f) * 0.5f); return std::pair<float, float> { x, x }; } },
        { "left 90 degrees ahead, above 2560 Hz", { above, 0.25f, 0.25f, 90.0, 0.0 }, at (centre) },
        { "opposite phase, below 1280 Hz", { below, 0.25f, 0.25f, 180.0, 0.0 },
          [] (float) { return std::pair<float, float> { 0.0f, 713.0f }; } },
        { "opposite phase, between", { between, 0.25f, 0.25f, 180.0, 0.0 },
          [] (float f) { const float start = (f / 1280.0f - 1.0f) * centre; return std::pair<float, float> { start, 713.0f - start }; } },
        { "opposite phase, above 2560 Hz", { above, 0.25f, 0.25f, 180.0, 0.0 }, at (centre) },
    };

    for (const auto& c : cases)
    {
        const auto& rows = analyse (c.tone);
        const auto& row = rows[static_cast<size_t> (loudestRow())];
        ASSERT_TRUE (row.hasBin) << c.name;
        const auto [start, end] = c.expected (row.frequencyHz);
        EXPECT_NEAR (row.xStart, start, 0.05f) << c.name << " at " << row.frequencyHz << " Hz";
        EXPECT_NEAR (row.xEnd, end, 0.05f) << c.name << " at " << row.frequencyHz << " Hz";
    }
}

TEST_F (LiveFrame, ExactlyNegatedChannelsCountAsOppositePhaseAtEveryBin)
{
    // -x has exactly the magnitudes of x, but its phase is a rounding away
    // from 180 degrees off: every tone row below 1280 Hz must still span the width.
    for (int bin = 120; bin < 470; bin += 23)
    {
        const double frequency = binCentreHz (bin, sampleRate);
        makeSnapshotOf ([this, frequency] (long long n) {
            const auto s = static_cast<float> (0.2 * std::sin (twoPi * frequency * static_cast<double> (n) / sampleRate + 0.37));
            return std::pair<float, float> { s, -s };
        });
        tick();
        const auto& row = editor().pixelRows[static_cast<size_t> (loudestRow())];
        EXPECT_EQ (row.xStart, 0.0f) << frequency << " Hz";
        EXPECT_EQ (row.xEnd, 713.0f) << frequency << " Hz";
    }
}

TEST_F (LiveFrame, LevelAndColourFollowTheAmplitudeAtDefaultColours)
{
    const int bin = 1000;
    const double frequency = binCentreHz (bin, sampleRate);
    const int row = rowHoldingBin (bin, defaultRows, logMin, logMax, sampleRate);
    const double perUnitAmplitude = 2.0 * channelLevel (1.0, frequency, 4.5); // both channels

    // The window as it opens: colour one magenta, colour two red.
    ASSERT_EQ (editor().colorOneRgb, (std::vector<juce::uint8> { 255, 0, 255 }));
    ASSERT_EQ (editor().colorTwoRgb, (std::vector<juce::uint8> { 255, 0, 0 }));
    const float floor = editor().dynamicRangeLinear;
    for (const double level : { 4.0, 1.0, 0.5, 0.05, 0.01, 0.0009 })
    {
        const auto amplitude = static_cast<float> (level / perUnitAmplitude);
        const auto& record = analyse ({ frequency, amplitude, amplitude })[static_cast<size_t> (row)];
        EXPECT_NEAR (static_cast<double> (record.level), level, level * 1.0e-3) << level;

        // Colour one at full scale; from the floor up colour two blended toward
        // colour one with alpha t^0.5; transparent below the floor.
        std::array<int, 4> expected {};
        const auto recordLevel = static_cast<double> (record.level);
        const double dB = 20.0 * std::log10 (std::min (1.0, std::max (1.0e-5, recordLevel)));
        if (dB >= 0.0)
            expected = { 255, 0, 255, 255 };
        else if (dB >= static_cast<double> (editor().dynamicRangeDb))
        {
            const double t = (recordLevel - static_cast<double> (floor)) / (1.0 - static_cast<double> (floor));
            expected = { 255, 0, static_cast<int> (255.0 * t), static_cast<int> (std::sqrt (t) * 255.0) };
        }
        for (size_t channel = 0; channel < 4; ++channel)
            EXPECT_NEAR (record.color[channel], expected[channel], 1) << "level " << level << " channel " << channel;
    }
}

TEST_F (LiveFrame, DisagreeingRangeSettingsNeverWrapTheColour)
{
    // "dynamicRange" and "dynamicRangeDB" are automated apart: a floor of -40 dB
    // in linear terms with a dB floor of -60 leaves rows between the two with a
    // negative blend, which is held at colour two, transparent.
    auto& e = editor();
    e.dynamicRangeLinear = 0.01f;
    e.dynamicRangeDb = -60.0f;

    const int bin = 1000;
    const double frequency = binCentreHz (bin, sampleRate);
    const auto amplitude = static_cast<float> (0.002 / (2.0 * channelLevel (1.0, frequency, 4.5)));
    const auto& record = analyse ({ frequency, amplitude, amplitude })[static_cast<size_t> (rowHoldingBin (bin, defaultRows, logMin, logMax, sampleRate))];
    ASSERT_NEAR (static_cast<double> (record.level), 0.002, 1.0e-5);
    EXPECT_EQ (record.color, (std::array<std::uint8_t, 4> { 255, 0, 0, 0 }));
}

TEST_F (LiveFrame, TiltAndInputGainScaleTheLevel)
{
    auto& e = editor();
    e.inputGainSlider.setRange (-48.0, 48.0, 0.0);

    struct Case
    {
        int bin;
        float slope;
        double gainDb;
    };
    const Case cases[] = {
        { 200, 3.0f, 0.0 }, { 200, 6.0f, 0.0 },
        { 476, 4.5f, 0.0 }, { 476, 6.0f, 0.0 },  // about the 1280 Hz pivot: every slope gives ~36 dB
        { 4000, 3.0f, 0.0 }, { 4000, 6.0f, 0.0 },
        { 1000, 4.5f, 12.0 }, { 1000, 4.5f, -24.0 },
    };
    for (const auto& c : cases)
    {
        e.slopeWeightValue = c.slope;
        e.inputGainSlider.setValue (c.gainDb, juce::dontSendNotification);

        const double frequency = binCentreHz (c.bin, sampleRate);
        const int row = rowHoldingBin (c.bin, defaultRows, logMin, logMax, sampleRate);
        const auto& record = analyse ({ frequency, 0.01f, 0.0f })[static_cast<size_t> (row)];

        const double expected = channelLevel (0.01, frequency, c.slope, c.gainDb);
        EXPECT_NEAR (static_cast<double> (record.level), expected, expected * 1.0e-3) << frequency << " Hz, slope " << c.slope << ", gain " << c.gainDb;
    }
}

TEST_F (LiveFrame, RecordsSpanEveryRowWithFrequenciesFromTheRange)
{
    const auto& rows = analyse ({ 1000.0, 0.1f, 0.05f });
    ASSERT_EQ (rows.size(), static_cast<size_t> (defaultRows));
    EXPECT_EQ (editor().rowsPerPixel, 2);
    EXPECT_NEAR (rows.front().frequencyHz, 20480.0f, 0.05f);
    for (size_t r = 1; r < rows.size(); ++r)
        ASSERT_LT (rows[r].frequencyHz, rows[r - 1].frequencyHz) << r;
    EXPECT_TRUE (rows.front().hasBin);
    EXPECT_TRUE (rows.back().hasBin);
    EXPECT_FALSE (rows[defaultRows - 20].hasBin) << "rows near 20 Hz are narrower than a bin";
    for (const auto& row : rows)
    {
        ASSERT_GE (row.xStart, 0.0f);
        ASSERT_LE (row.xEnd, 713.0f);
    }
}

TEST_F (LiveFrame, TheSidebarLayoutNarrowsThePositions)
{
    editor().sidebarMode = true; // the analysis width loses the 120-pixel strip
    analyse ({ 3000.0, 0.0f, 0.1f });
    EXPECT_EQ (editor().pixelRows[static_cast<size_t> (loudestRow())].xStart, 714.0f - 120.0f) << "hard right";
    analyse ({ 3000.0, 0.1f, 0.1f });
    EXPECT_EQ (editor().pixelRows[static_cast<size_t> (loudestRow())].xStart, static_cast<float> ((714 - 120) / 2)) << "centre";
}

TEST_F (LiveFrame, AZeroHeightDisplayLeavesNoRecords)
{
    editor().bottomBarHeight = editor().getHeight() - editor().topBarHeight;
    analyse ({ 1000.0, 0.1f, 0.1f });
    EXPECT_TRUE (editor().pixelRows.empty());
}

// Before the first prepareToPlay there is no sample rate, and no bin has a
// frequency: the frame must not divide by it.
TEST (LiveFrameWithoutSampleRate, SkipsTheMappingAndLeavesSilentRecordsAtTheCentre)
{
    SilencedStdout silenced;
    FakePlatform platform;
    draxlin::ScopedPlatform scoped (platform);
    DRAXLINAudioProcessor processor;
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditor()));
    ASSERT_EQ (processor.currentSampleRate.load(), 0.0);

    // A snapshot put there by hand, and the audio counted as running, so the
    // frame transforms it.
    for (int n = 0; n < fftSize; ++n)
        processor.fftDataLeft[static_cast<size_t> (n)] = processor.fftDataRight[static_cast<size_t> (n)]
            = 0.3f * std::sin (0.2f * static_cast<float> (n)) * processor.analysisWindow[static_cast<size_t> (n)];
    processor.audioActive.store (true);
    processor.processBlockCounter.store (5);
    processor.snapshotReady.store (true);

    // While recording a capture, one frequency per row still arrives.
    editor->isFrozen = true;
    editor->captureArmed = true;
    editor->timerCallback (1);

    const auto rows = static_cast<size_t> (2 * (editor->getHeight() - editor->topBarHeight - editor->bottomBarHeight));
    ASSERT_EQ (editor->pixelRows.size(), rows);
    const float middle = static_cast<float> ((editor->spectrogramAreaImage.getWidth() - 1) / 2);
    for (const auto& record : editor->pixelRows)
    {
        ASSERT_EQ (record.xStart, middle);
        ASSERT_EQ (record.xEnd, middle);
        ASSERT_EQ (record.level, 0.0f);
        ASSERT_EQ (record.color[3], 0);
        ASSERT_TRUE (std::isfinite (record.frequencyHz));
    }
    EXPECT_EQ (editor->rowFrequencies.size(), rows);
    EXPECT_FALSE (processor.snapshotReady.load());
    processor.editorBeingDeleted (editor.get());
}

TEST_F (LiveFrame, BinIndicesStayInsideTheBuffersAtALowSampleRate)
{
    closeEditor();
    processor = std::make_unique<DRAXLINAudioProcessor>();
    sampleRate = 8000.0; // the top rows' edges lie far beyond the last bin
    processor->prepareToPlay (sampleRate, blockSize);
    openEditor();

    const auto& rows = analyse ({ 1000.0, 0.1f, 0.1f }); // bin 2048
    EXPECT_EQ (loudestRow(), rowHoldingBin (2048, defaultRows, logMin, logMax, sampleRate));
    // Above the Nyquist frequency there is nothing to show.
    for (const auto& row : rows)
    {
        if (row.frequencyHz > 4100.0f)
        {
            ASSERT_EQ (row.color[3], 0) << row.frequencyHz;
        }
    }
}

TEST_F (LiveFrame, EveryWorkerPoolGivesTheSameRecords)
{
    // The same signal through further processors and editors whose frames fan
    // out to pools of 1, 2 and 8 threads that hand out even the smallest step,
    // or to a pool whose threads were all refused (everything inline): every
    // record is the same as with the editor's own pool.
    auto signal = [] (long long n) {
        const auto t = static_cast<double> (n) / 44100.0;
        return std::pair<float, float> { static_cast<float> (0.2 * std::sin (twoPi * 330.0 * t) + 0.05 * std::sin (twoPi * 5100.0 * t)),
                                         static_cast<float> (0.1 * std::sin (twoPi * 330.0 * t + 1.0) + 0.07 * std::sin (twoPi * 90.0 * t)) };
    };
    constexpr int frames = 3;

    const long long start = sampleIndex;
    std::vector<std::vector<draxlin::RowRecord>> expected;
    for (int frame = 0; frame < frames; ++frame)
    {
        makeSnapshotOf (signal);
        tick();
        expected.push_back (editor().pixelRows);
    }

    struct Case
    {
        const char* name;
        int threads;
        bool refuse;
    };
    const Case cases[] = { { "1 thread", 1, false }, { "2 threads", 2, false }, { "8 threads", 8, false },
                           { "threads refused", 4, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int launches = 0;
        auto pool = std::make_shared<draxlin::WorkerPool> (
            c.threads,
            [&launches, refuse = c.refuse] (std::thread& thread, std::function<void()> body) {
                ++launches;
                return ! refuse && draxlin::launchWorkerThread (thread, std::move (body));
            },
            0.0);
        ASSERT_EQ (pool->threadCount(), c.refuse ? 0 : c.threads);

        auto otherProcessor = std::make_unique<DRAXLINAudioProcessor>();
        otherProcessor->prepareToPlay (sampleRate, blockSize);
        std::unique_ptr<Editor> other (dynamic_cast<Editor*> (otherProcessor->createEditor()));
        other->workerPool = pool;

        std::swap (processor, otherProcessor);
        std::swap (editorPtr, other);
        sampleIndex = start;
        for (int frame = 0; frame < frames; ++frame)
        {
            makeSnapshotOf (signal);
            tick();

            const auto& rows = editor().pixelRows;
            const auto& want = expected[static_cast<size_t> (frame)];
            ASSERT_EQ (rows.size(), want.size());
            for (size_t r = 0; r < rows.size(); ++r)
            {
                ASSERT_EQ (rows[r].xStart, want[r].xStart) << r;
                ASSERT_EQ (rows[r].xEnd, want[r].xEnd) << r;
                ASSERT_EQ (rows[r].level, want[r].level) << r;
                ASSERT_EQ (rows[r].color, want[r].color) << r;
                ASSERT_EQ (rows[r].hasBin, want[r].hasBin) << r;
                ASSERT_EQ (rows[r].frequencyHz, want[r].frequencyHz) << r;
            }
        }
        std::swap (processor, otherProcessor);
        std::swap (editorPtr, other);

        // Threads are started with the pool, never by a frame.
        EXPECT_EQ (launches, c.threads);
        otherProcessor->editorBeingDeleted (other.get());
    }
}

TEST_F (LiveFrame, NoWeightCacheGrowsFromFrameToFrame)
{
    // Noise moves the gap rows' neighbouring peak bins from frame to frame, so
    // the caches are rebuilt for one channel and kept for the other in turn.
    size_t mostLeft = 0, mostRight = 0, mostZoomLeft = 0, mostZoomRight = 0;
    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        juce::Random random (seed);
        makeSnapshotOf ([&random, seed] (long long) {
            return std::pair<float, float> { 0.1f * (random.nextFloat() - 0.5f),
                                             seed % 3 == 0 ? 0.0f : 0.1f * (random.nextFloat() - 0.5f) };
        });
        tick();

        const auto& grid = editor().rowGrid.rowBinCounts;
        const auto gapRows = static_cast<size_t> (std::count (grid.begin(), grid.end(), 0));
        const auto& main = editor().mainLanczosCaches;
        EXPECT_LE (main.lanczosKernelCacheLeft.size(), gapRows) << seed;
        EXPECT_LE (main.lanczosKernelCacheRight.size(), gapRows) << seed;
        mostLeft = std::max (mostLeft, main.lanczosKernelCacheLeft.size());
        mostRight = std::max (mostRight, main.lanczosKernelCacheRight.size());

        const auto& zoomGrid = editor().zoomRowGrid.rowBinCounts;
        const auto zoomGapRows = static_cast<size_t> (std::count (zoomGrid.begin(), zoomGrid.end(), 0));
        EXPECT_LE (editor().zoomLanczosCaches.zoomLanczosKernelCacheLeft.size(), zoomGapRows) << seed;
        mostZoomLeft = std::max (mostZoomLeft, editor().zoomLanczosCaches.zoomLanczosKernelCacheLeft.size());
        mostZoomRight = std::max (mostZoomRight, editor().zoomLanczosCaches.zoomLanczosKernelCacheRight.size());
    }
    EXPECT_GT (mostLeft, 0u);
    EXPECT_GT (mostRight, 0u);
    EXPECT_GT (mostZoomLeft, 0u);
    EXPECT_GT (mostZoomRight, 0u);
    EXPECT_FALSE (editor().mainLanczosCaches.lanczosFirstFrame);
    EXPECT_FALSE (editor().zoomLanczosCaches.zoomLanczosFirstFrame);
}

TEST_F (LiveFrame, EditorsShareOneWorkerPoolThatEndsWithTheLastOfThem)
{
    // The fake platform reports the hardware threads; the caller makes one more.
    const auto* pool = dynamic_cast<draxlin::WorkerPool*> (editor().workerPool.get());
    ASSERT_NE (pool, nullptr);
    EXPECT_EQ (pool->threadCount(), static_cast<int> (platform.threadCount) - 1);

    auto otherProcessor = std::make_unique<DRAXLINAudioProcessor>();
    std::unique_ptr<Editor> other (dynamic_cast<Editor*> (otherProcessor->createEditor()));
    EXPECT_EQ (other->workerPool, editor().workerPool) << "one pool per process";

    const std::weak_ptr<draxlin::TaskRunner> watched = editor().workerPool;
    closeEditor();
    EXPECT_FALSE (watched.expired()) << "the other editor is still open";
    otherProcessor->editorBeingDeleted (other.get());
    other.reset();
    EXPECT_TRUE (watched.expired()) << "joined with the last editor";

    openEditor();
    EXPECT_NE (editor().workerPool, nullptr) << "the next editor starts a pool again";
}

TEST_F (LiveFrame, ASecondEditorReusesTheWorkBuffersAndAgrees)
{
    makeSnapshotOf (toneGenerator ({ 700.0, 0.2f, 0.1f, 30.0, 0.0 }));
    processor->fillSnapshotFromRing();
    const auto snapshotLeft = processor->fftDataLeft;
    const auto snapshotRight = processor->fftDataRight;
    tick();
    const auto first = editor().pixelRows;
    const auto* buffers = &draxlin::SpectrumWorkBuffers::binBuffers();

    // The same snapshot again, for a new editor.
    closeEditor();
    openEditor();
    feed (toneGenerator ({ 700.0, 0.2f, 0.1f, 30.0, 0.0 }), blockSize); // keeps the audio counted as running
    processor->fillSnapshotFromRing(); // the window that block handed over, replaced below
    processor->fftDataLeft = snapshotLeft;
    processor->fftDataRight = snapshotRight;
    processor->snapshotReady.store (true);
    tick();
    const auto& second = editor().pixelRows;

    EXPECT_EQ (&draxlin::SpectrumWorkBuffers::binBuffers(), buffers);
    ASSERT_EQ (first.size(), second.size());
    for (size_t r = 0; r < first.size(); ++r)
    {
        ASSERT_EQ (first[r].xStart, second[r].xStart) << r;
        ASSERT_EQ (first[r].level, second[r].level) << r;
        ASSERT_EQ (first[r].color, second[r].color) << r;
    }
}
