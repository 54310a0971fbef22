#include "tests/rendering/HostSession.h"
#include "tests/rendering/TwinWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The top bar's meters move in time, not in paints: a paint takes one step
// for every 8 ms tick of the editor's timer since the previous paint, so a
// window that paints only once per host block (every 21 ticks at 8192
// samples) shows what one painting on every tick would. A named namespace:
// the names below stay out of the other sources of a unity batch.
namespace draxlin::test::levelbarsintime
{
using Editor = DRAXLINAudioProcessorEditor;

constexpr double sampleRate = HostSession::sampleRate;

// Two windows on twin processors hear the same blocks and count the same
// ticks; one paints its meters on every tick, the other only on the last tick
// before the next block. At that tick both must show the same pixels. The
// meters the processor holds do not change between two blocks, so the steps
// the second window takes at once are those the first took one by one.
TEST (LevelBarsInTime, APaintAfterSeveralTicksShowsWhatAPaintOnEveryTickWould)
{
    draxlin::test::QuietStdout quiet;
    draxlin::test::FakePlatform platform;
    draxlin::ScopedPlatform scopedPlatform { platform };
    // Blocks of 8192 samples: the audio counts as running for 22 still ticks.
    TwinWindow everyTick (8192), onceABlock (8192);

    const std::vector<TwinStretch> stretches {
        { "tone rising", 8, [] (int b) { return 0.05f + 0.12f * static_cast<float> (b); }, [] (Editor&) {},
          [] (const Editor& e) { return e.peakBarAnimLeft.fade == 1.0f; } },
        { "over full scale", 3, [] (int) { return 1.6f; }, [] (Editor&) {},
          [] (const Editor& e) { return e.overloadPulse > 0.5f && ! e.overPeakHistoryLeft.empty(); } },
        { "silence", 16, [] (int) { return 0.0f; }, [] (Editor&) {},
          [] (const Editor& e) { return e.peakBarAnimLeft.fade == 0.0f; } },
        { "tone again", 4, [] (int) { return 0.5f; }, [] (Editor&) {} },
        { "Show RMS clicked", 4, [] (int) { return 0.5f; }, [] (Editor& e) { e.showRmsSwitchReleased = true; },
          [] (const Editor& e) { return ! e.showRmsTextValues; } },
        { "pointer over the switch", 4, [] (int) { return 0.4f; }, [] (Editor& e) { e.mouseOverShowRmsSwitch = true; },
          [] (const Editor& e) { return e.showRmsHoverAlpha == 1.0f; } },
        { "pointer gone", 8, [] (int) { return 0.4f; }, [] (Editor& e) { e.mouseOverShowRmsSwitch = false; },
          [] (const Editor& e) { return e.showRmsHoverAlpha < 1.0f; } },
        { "mono", 3, [] (int) { return 0.7f; }, [] (Editor& e) { e.audioProcessor.monoActive = true; } },
        { "mid and side", 4, [] (int b) { return b % 2 == 0 ? 0.9f : 0.1f; },
          [] (Editor& e)
          {
              e.audioProcessor.monoActive = false;
              e.isOscMidSideActive = true;
          },
          [] (const Editor& e) { return e.peakTextSide.isNotEmpty(); } },
        { "settings panel open", 3, [] (int) { return 0.3f; }, [] (Editor& e) { e.settingsPanelOpen = true; } },
        { "frozen", 3, [] (int) { return 0.8f; },
          [] (Editor& e)
          {
              e.settingsPanelOpen = false;
              e.isFrozen = true;
          } },
        { "thawed", 3, [] (int) { return 0.2f; }, [] (Editor& e) { e.isFrozen = false; } },
    };

    const auto meters = [] (Editor& e, juce::Graphics& g, const Editor::PaintSteps& steps)
    {
        e.drawRoundedRectangles (g, steps);
        e.drawShowRmsSwitch (g, steps);
    };

    playTwinStretches (everyTick, onceABlock, stretches, [&] (int ticks, const std::string& where)
    {
        for (int t = 0; t < ticks; ++t)
        {
            everyTick.editor->timerCallback (1);
            everyTick.paintLayer (meters);
            onceABlock.editor->timerCallback (1);
        }
        const auto& expected = everyTick.image;
        const auto& shown = onceABlock.paintLayer (meters);
        ASSERT_EQ (pixelsApart (shown, expected, 0, where), 0) << where;

        // What the meters leave for the oscilloscope and the headphone icon.
        const auto& a = *everyTick.editor;
        const auto& c = *onceABlock.editor;
        EXPECT_EQ (c.levelBarPositions, a.levelBarPositions) << where;
        EXPECT_EQ (c.peakTextMid, a.peakTextMid) << where;
        EXPECT_EQ (c.peakTextSide, a.peakTextSide) << where;
        EXPECT_EQ (Editor::getAverageColorFromBuffer_Overload (c.overloadColorBuffer),
                   Editor::getAverageColorFromBuffer_Overload (a.overloadColorBuffer)) << where;
        EXPECT_EQ (c.showRmsTextValues, a.showRmsTextValues) << where;
    });
}

// The software renderer, letting something happen at the paint's first fill:
// the background, after the paint's start and before any layer.
class FirstFillHook : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    FirstFillHook (const juce::Image& image, std::function<void()> atFirstFill)
        : juce::LowLevelGraphicsSoftwareRenderer (image), hook (std::move (atFirstFill))
    {
    }

    void fillRect (const juce::Rectangle<int>& r, bool replace) override
    {
        if (auto h = std::exchange (hook, nullptr))
            h();
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (r, replace);
    }

private:
    std::function<void()> hook;
};

// A paint reads the meters once. A block that lands while a paint of several
// ticks runs (after its start has stepped the meters ahead, before its meters'
// layer) waits for the next paint: the paint hands back as shown only the hold
// its markers reached, so a louder peak in that block stays held, and shown
// later, as it is in a window that paints on every tick and read the block on
// its last one.
TEST (LevelBarsInTime, ABlockLandingDuringAPaintKeepsItsLouderPeakHeld)
{
    draxlin::test::QuietStdout quiet;
    draxlin::test::FakePlatform platform;
    draxlin::ScopedPlatform scopedPlatform { platform };
    TwinWindow everyTick (8192), onceABlock (8192);
    constexpr int ticksPerBlock = 21;
    constexpr float heldGain = 0.25f, louderGain = 0.7079f, quietGain = 0.001f;   // about -12, -3 and -60 dB

    const auto paint = [] (TwinWindow& w, std::function<void()> atFirstFill = nullptr)
    {
        FirstFillHook renderer (w.image, std::move (atFirstFill));
        juce::Graphics g (renderer);
        w.editor->paint (g);
    };
    const auto ticks = [&] (int count, bool lastPaintOnly)
    {
        for (int t = 0; t < count; ++t)
        {
            everyTick.editor->timerCallback (1);
            paint (everyTick);
            onceABlock.editor->timerCallback (1);
            if (! lastPaintOnly || t == count - 1)
                paint (onceABlock);
        }
    };
    for (auto* w : { &everyTick, &onceABlock })
        w->image = juce::Image (juce::Image::ARGB, w->editor->getWidth(), w->editor->getHeight(), true);

    // The markers rest on a steady hold.
    for (int b = 0; b < 4; ++b)
    {
        everyTick.play (heldGain);
        onceABlock.play (heldGain);
        ticks (ticksPerBlock, true);
    }
    const auto& resting = onceABlock.editor->peakBarAnimLeft;
    ASSERT_EQ (resting.position, resting.target) << "the marker must rest on the hold";

    // A louder block lands before the last tick of the next stretch: the
    // window painting every tick reads it on that tick; the other's one paint
    // of the stretch is under way when it lands.
    for (int t = 0; t < ticksPerBlock - 1; ++t)
    {
        everyTick.editor->timerCallback (1);
        paint (everyTick);
        onceABlock.editor->timerCallback (1);
    }
    everyTick.play (louderGain);
    everyTick.editor->timerCallback (1);
    paint (everyTick);
    onceABlock.editor->timerCallback (1);
    paint (onceABlock, [&] { onceABlock.play (louderGain); });

    // A quiet block follows: the louder peak has not been shown and stays.
    everyTick.play (quietGain);
    onceABlock.play (quietGain);
    EXPECT_GT (everyTick.processor->peakHoldLeft.load(), 0.5f);
    EXPECT_EQ (onceABlock.processor->peakHoldLeft.load(), everyTick.processor->peakHoldLeft.load());

    // And the markers go on toward it.
    ticks (ticksPerBlock, true);
    const auto& a = everyTick.editor->peakBarAnimLeft;
    const auto& c = onceABlock.editor->peakBarAnimLeft;
    EXPECT_EQ (c.target, a.target);
    EXPECT_NEAR (c.position, a.position, 1.0f);
}

// A session as a host plays it (HostSession): a steady 1 kHz sine at -9 dBFS
// RMS on both inputs, then silence.
struct SessionTimes
{
    std::optional<double> settled;   // seconds after the tone started: the RMS readout reads it and stays
    std::optional<double> fallen;    // seconds after the silence started: the readout below -40 dB
    std::optional<double> gone;      // the readouts faded out with the peak dot
};

SessionTimes playSession (int blockSize)
{
    constexpr double toneRmsDb = -9.0;
    constexpr float settledWithinDb = 0.1f;
    constexpr float fallenBelowDb = -40.0f;
    // Whole blocks at 8192 samples (and so at 256): 0.5 s of silence while the
    // meters rest, 2.6 s of tone, 2.6 s of silence.
    constexpr long long leadIn = 3 * 8192, toneEnd = leadIn + 15 * 8192, sessionEnd = toneEnd + 15 * 8192;
    const auto amplitude = static_cast<float> (std::sqrt (2.0) * std::pow (10.0, toneRmsDb / 20.0));

    HostSession session (blockSize);
    auto& editor = session.editor();
    SessionTimes times;

    const auto readoutDb = [&editor]
    {
        const auto& history = editor.barSegmentDbLeft;
        float sum = 0.0f;
        for (const float db : history)
            sum += db;
        return history.empty() ? 0.0f : sum / static_cast<float> (history.size());
    };
    const auto seconds = HostSession::seconds;
    const auto tone = [&] (long long n)
    {
        const float s = n >= leadIn && n < toneEnd
                            ? amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * seconds (n)))
                            : 0.0f;
        return std::pair { s, s };
    };

    session.run (sessionEnd, tone, [&] (long long now, bool painted)
    {
        if (! painted)
            return;

        const float db = readoutDb();
        if (now > leadIn && now <= toneEnd)
        {
            const bool onTone = std::abs (db - static_cast<float> (toneRmsDb)) <= settledWithinDb;
            if (! onTone)
                times.settled.reset();
            else if (! times.settled)
                times.settled = seconds (now - leadIn);
        }
        else if (now > toneEnd)
        {
            if (! times.fallen && db < fallenBelowDb)
                times.fallen = seconds (now - toneEnd);
            if (! times.gone && editor.peakBarAnimLeft.fade == 0.0f)
                times.gone = seconds (now - toneEnd);
        }
    });
    return times;
}

TEST (LevelBarsInTime, TheRmsReadoutKeepsTimeAtLargeHostBlocks)
{
    const auto small = playSession (256);
    const auto large = playSession (8192);
    const double largeBlockSeconds = 8192.0 / sampleRate;

    struct Measure
    {
        const char* what;
        std::optional<double> SessionTimes::*time;
    };
    const Measure measures[] {
        { "RMS readout settled on the tone", &SessionTimes::settled },
        { "RMS readout below -40 dB in the silence", &SessionTimes::fallen },
        { "readouts faded out in the silence", &SessionTimes::gone },
    };
    for (const auto& m : measures)
    {
        const auto& atSmall = small.*m.time;
        const auto& atLarge = large.*m.time;
        ASSERT_TRUE (atSmall.has_value()) << m.what << " at 256 samples a block";
        ASSERT_TRUE (atLarge.has_value()) << m.what << " at 8192 samples a block";
        ::testing::Test::RecordProperty (std::string (m.what) + " at 256 (ms)", static_cast<int> (*atSmall * 1000.0));
        ::testing::Test::RecordProperty (std::string (m.what) + " at 8192 (ms)", static_cast<int> (*atLarge * 1000.0));
        EXPECT_LE (*atLarge, 1.5 * *atSmall + largeBlockSeconds)
            << m.what << ": " << *atLarge << " s at 8192 samples a block, " << *atSmall << " s at 256";
    }
}
} // namespace draxlin::test::levelbarsintime
