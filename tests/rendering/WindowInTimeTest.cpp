#include "tests/rendering/HostSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the window averages, fades and decays keeps time, not frames or
// paints: a window driven by a host at 1024 or 8192 samples a block (a frame
// and a paint every 2.7 or 21 ticks) settles on a tone and goes idle after it
// in the time it takes at 256 (one of each per tick), and repaints between
// ticks change no timing. A named namespace: the names below stay out of the
// other sources of a unity batch.
namespace draxlin::test::windowintime
{
using Editor = DRAXLINAudioProcessorEditor;

constexpr double toneHz = 1000.0;
// Whole blocks at 8192 samples: 0.5 s of silence, 2.6 s of tone, 2.6 s of silence.
constexpr long long leadIn = 3 * 8192, toneEnd = leadIn + 15 * 8192, sessionEnd = toneEnd + 15 * 8192;

// What the window shows after a tick.
struct Shown
{
    long long now = 0;
    float frequencyHz = 0.0f;
    float levelDb = 0.0f;
    std::string note;
    float toneCellAlpha = 0.0f;
    float scopeFade = 0.0f;
};

struct Session
{
    std::vector<Shown> ticks;
    std::string toneNote;          // the note naming gives 1 kHz
    bool toneCellFoundApart = false;   // the tone lit a cell that silence does not
};

// A 1 kHz sine at -9 dBFS RMS on the left, a quarter of it on the right (so
// its cells lie left of the centre, away from those of silence), in the
// full-size grid view with the decay at 0.95 per tick and the pointer on the
// tone's row.
Session playTone (int blockSize, int paintsPerTick = 1)
{
    HostSession host (blockSize, paintsPerTick);
    auto& e = host.editor();
    e.isMiniSpecActive = false;
    e.widthModeActive = true;
    e.alphaDecaySliderGroup.value = 0.95f;

    const auto areaHeight = static_cast<float> (e.getHeight() - e.topBarHeight - e.bottomBarHeight);
    const auto toneY = (e.logMaxFrequency - std::log10 (static_cast<float> (toneHz))) / (e.logMaxFrequency - e.logMinFrequency) * areaHeight;
    e.hoverY.store (static_cast<int> (std::lround (toneY)));
    host.fakePlatform().pointer = { 300, e.topBarHeight + static_cast<int> (std::lround (toneY)) };

    const auto amplitude = static_cast<float> (std::sqrt (2.0) * std::pow (10.0, -9.0 / 20.0));
    const auto signal = [amplitude] (long long n)
    {
        const float s = n >= leadIn && n < toneEnd
                            ? amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * toneHz * HostSession::seconds (n)))
                            : 0.0f;
        return std::pair { s, 0.25f * s };
    };

    Session session;
    session.toneNote = e.audioProcessor.frequencyToNoteAndCents_12TET (static_cast<float> (toneHz)).first;
    int toneRow = -1, toneColumn = -1;
    host.run (sessionEnd, signal, [&] (long long now, bool)
    {
        // The tone's cell: its grid row's lit column as the tone ends.
        if (toneRow < 0 && now >= toneEnd - 8192 && e.cellAlpha.size() == e.gridRowPeakColumn.size())
        {
            const int rows = static_cast<int> (e.gridRowPeakColumn.size());
            const auto p = static_cast<int> ((std::log10 (static_cast<float> (toneHz)) - e.logMinFrequency) * static_cast<float> (rows)
                                             / (e.logMaxFrequency - e.logMinFrequency));
            toneRow = rows - 1 - std::clamp (p, 0, rows - 1);
            toneColumn = e.gridRowPeakColumn[static_cast<size_t> (toneRow)];
        }
        Shown shown;
        shown.now = now;
        shown.frequencyHz = e.frequencyMean;
        shown.levelDb = 20.0f * std::log10 (e.readoutLevelMean);
        shown.note = e.mostFrequentNoteText;
        shown.toneCellAlpha = toneRow >= 0 && toneColumn >= 0 ? e.cellAlpha[static_cast<size_t> (toneRow)][static_cast<size_t> (toneColumn)] : 1.0f;
        shown.scopeFade = e.scopeLeftFade;
        session.ticks.push_back (shown);
    });
    session.toneCellFoundApart = toneRow >= 0 && toneColumn >= 0 && e.gridRowPeakColumn[static_cast<size_t> (toneRow)] != toneColumn;
    return session;
}

// Seconds from `from` until what is shown meets the test at every tick up to
// `to` (the last tick before it); nothing if it never settles.
std::optional<double> settledAfter (const Session& s, long long from, long long to, const std::function<bool (const Shown&)>& meets)
{
    constexpr long long notYet = -1;
    long long since = notYet;
    for (const auto& t : s.ticks)
    {
        if (t.now <= from || t.now > to)
            continue;
        if (! meets (t))
            since = notYet;
        else if (since == notYet)
            since = t.now;
    }
    if (since == notYet)
        return std::nullopt;
    return HostSession::seconds (since - from);
}

const Shown& lastTickBefore (const Session& s, long long end)
{
    const Shown* last = &s.ticks.front();
    for (const auto& t : s.ticks)
        if (t.now <= end)
            last = &t;
    return *last;
}

struct Measure
{
    const char* what;
    std::function<std::optional<double> (const Session&)> time;
};

std::vector<Measure> measures()
{
    const auto onTone = [] (const Session& s, const std::function<bool (const Shown&, const Shown&)>& meets)
    {
        const auto& end = lastTickBefore (s, toneEnd);
        return settledAfter (s, leadIn, toneEnd, [&] (const Shown& t) { return meets (t, end); });
    };
    const auto idle = [] (const Session& s, const std::function<bool (const Shown&, const Shown&)>& meets)
    {
        const auto& end = s.ticks.back();
        return settledAfter (s, toneEnd, sessionEnd, [&] (const Shown& t) { return meets (t, end); });
    };
    return {
        { "frequency readout on the tone (1 %)",
          [onTone] (const Session& s) { return onTone (s, [] (const Shown& t, const Shown&) { return std::abs (static_cast<double> (t.frequencyHz) - toneHz) <= 0.01 * toneHz; }); } },
        { "note readout names the tone",
          [onTone] (const Session& s) { return onTone (s, [&s] (const Shown& t, const Shown&) { return t.note == s.toneNote; }); } },
        { "level readout on the tone (0.5 dB)",
          [onTone] (const Session& s) { return onTone (s, [] (const Shown& t, const Shown& end) { return std::abs (t.levelDb - end.levelDb) <= 0.5f; }); } },
        { "tone's cell lit", [onTone] (const Session& s) { return onTone (s, [] (const Shown& t, const Shown&) { return t.toneCellAlpha == 1.0f; }); } },
        { "oscilloscope faded in", [onTone] (const Session& s) { return onTone (s, [] (const Shown& t, const Shown&) { return t.scopeFade == 1.0f; }); } },
        { "frequency readout idle after the tone (1 %)",
          [idle] (const Session& s) { return idle (s, [] (const Shown& t, const Shown& end) { return std::abs (t.frequencyHz - end.frequencyHz) <= 0.01f * end.frequencyHz; }); } },
        { "note readout idle after the tone", [idle] (const Session& s) { return idle (s, [] (const Shown& t, const Shown& end) { return t.note == end.note; }); } },
        { "level readout idle after the tone (1 dB)",
          [idle] (const Session& s) { return idle (s, [] (const Shown& t, const Shown& end) { return std::abs (t.levelDb - end.levelDb) <= 1.0f; }); } },
        { "tone's cell out after the tone", [idle] (const Session& s) { return idle (s, [] (const Shown& t, const Shown&) { return t.toneCellAlpha <= 0.01f; }); } },
    };
}

TEST (WindowInTime, ReadoutsAndCellsKeepTimeAtEveryHostBlockSize)
{
    const auto reference = playTone (256);
    ASSERT_TRUE (reference.toneCellFoundApart) << "the tone's cell must be one that silence does not light";
    for (const auto& m : measures())
        if (const auto t = m.time (reference))
            ::testing::Test::RecordProperty (std::string (m.what) + " at 256 (ms)", static_cast<int> (*t * 1000.0));
    const auto& toneEndShown = lastTickBefore (reference, toneEnd);
    EXPECT_NEAR (toneEndShown.frequencyHz, toneHz, 0.01 * toneHz);
    EXPECT_EQ (toneEndShown.note, reference.toneNote);

    for (const int blockSize : { 1024, 8192 })
    {
        const auto session = playTone (blockSize);
        const double blockSeconds = blockSize / HostSession::sampleRate;
        for (const auto& m : measures())
        {
            const auto atSmall = m.time (reference);
            const auto atLarge = m.time (session);
            ASSERT_TRUE (atSmall.has_value()) << m.what << " at 256 samples a block";
            ASSERT_TRUE (atLarge.has_value()) << m.what << " at " << blockSize << " samples a block";
            ::testing::Test::RecordProperty (std::string (m.what) + " at " + std::to_string (blockSize) + " (ms)",
                                             static_cast<int> (*atLarge * 1000.0));
            EXPECT_LE (*atLarge, 1.5 * *atSmall + blockSeconds)
                << m.what << ": " << *atLarge << " s at " << blockSize << " samples a block, " << *atSmall << " s at 256";
        }
    }
}

// Twin windows at blocks of 8192 samples on a fake platform, the pointer over
// the display.
struct TwinsAtLargeBlocks
{
    TwinsAtLargeBlocks() { platform.pointer = { 300, 250 }; }

    QuietStdout quiet;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    TwinWindow everyTick { 8192 }, onceABlock { 8192 };
};

// `ticks` ticks: one window paints on each, the other only on the last; there
// both must show the same picture.
void compareAfterTicks (TwinWindow& everyTick, TwinWindow& onceABlock, int ticks, const std::string& where)
{
    for (int t = 0; t < ticks - 1; ++t)
    {
        everyTick.tickAndPaintWindow();
        onceABlock.editor->timerCallback (1);
    }
    const auto& expected = everyTick.tickAndPaintWindow();
    const auto& shown = onceABlock.tickAndPaintWindow();
    ASSERT_EQ (pixelsApart (shown, expected, 3, where), 0) << where;
}

TEST (WindowInTime, RepaintsBetweenTicksChangeNoTiming)
{
    const auto once = playTone (256, 1);
    const auto thrice = playTone (256, 3);
    for (const auto& m : measures())
    {
        const auto a = m.time (once);
        const auto b = m.time (thrice);
        ASSERT_TRUE (a.has_value() && b.has_value()) << m.what;
        EXPECT_EQ (*b, *a) << m.what << " with three paints a tick";
    }
}
// Two windows on twin processors hear the same blocks of 8192 samples and count
// the same ticks; one paints the whole window on every tick, the other only on
// the last tick before the next block. There both must show the same picture,
// whatever the view: every painted animation took the same steps. Within a few
// levels: a cell fades by a power of its factor at once where the other window
// multiplied it tick by tick.
TEST (WindowInTime, APaintAfterSeveralTicksShowsWhatAPaintOnEveryTickWould)
{
    TwinsAtLargeBlocks twins;
    auto& everyTick = twins.everyTick;
    auto& onceABlock = twins.onceABlock;
    auto& platform = twins.platform;

    const auto setView = [] (bool miniSpec, bool widthMode)
    {
        return [=] (Editor& e)
        {
            e.isMiniSpecActive = miniSpec;
            e.widthModeActive = widthMode;
        };
    };
    const std::vector<TwinStretch> stretches {
        { "bars, tone rising", 6, [] (int b) { return 0.05f + 0.1f * static_cast<float> (b); }, setView (true, false) },
        { "Shift over the display", 4, [] (int) { return 0.5f; }, [&platform] (Editor&) { platform.shiftDown = true; } },
        { "Shift released", 4, [] (int) { return 0.5f; }, [&platform] (Editor&) { platform.shiftDown = false; } },
        { "full-size grid, decay 0.95", 6, [] (int b) { return b < 3 ? 0.6f : 0.0f; },
          [&] (Editor& e)
          {
              setView (false, true) (e);
              e.alphaDecaySliderGroup.value = 0.95f;
          } },
        { "shrinking grid, tone again", 6, [] (int b) { return b < 3 ? 0.4f : 0.0f; }, setView (false, false) },
        { "sidebar with note labels", 8, [] (int b) { return 0.3f + 0.05f * static_cast<float> (b); },
          [] (Editor& e)
          {
              e.sidebarMode = true;
              e.resized();
          } },
        { "note labels switching to pitch", 6, [] (int) { return 0.5f; }, [] (Editor& e) { e.noteModeFadeOut = true; } },
        { "note labels hidden", 4, [] (int) { return 0.5f; },
          [] (Editor& e)
          {
              e.noteLabelsFading = true;
              e.noteLabelsFadeIn = false;
          } },
        { "band locked, oscilloscope peaks", 4, [] (int) { return 0.9f; },
          [] (Editor& e)
          {
              e.selectionBandLocked = true;
              e.isOscPeakActive = true;
          } },
        { "silence", 6, [] (int) { return 0.0f; }, [] (Editor&) {} },
    };

    playTwinStretches (everyTick, onceABlock, stretches, [&] (int ticks, const std::string& where)
                       { compareAfterTicks (everyTick, onceABlock, ticks, where); });
}

// The note labels' switch between note names and pitches fades the labels
// out, switches at the step after they are gone and fades them in again. A
// paint of many ticks that spans the switch shows what a paint on every tick
// shows: the labels in the new mode, faded in by the ticks left after the
// switch (20 ticks fade them out: after 13, a paint of 21 takes the last 7 of
// them, and 14 more in the new mode).
TEST (WindowInTime, APaintSpanningTheNoteLabelsSwitchShowsWhatAPaintOnEveryTickWould)
{
    TwinsAtLargeBlocks twins;
    auto& everyTick = twins.everyTick;
    auto& onceABlock = twins.onceABlock;
    for (auto* w : { &everyTick, &onceABlock })
    {
        auto& e = *w->editor;
        e.isMiniSpecActive = false;
        e.sidebarMode = true;
        e.resized();
        w->tickAndPaintWindow();
    }

    const auto playBlock = [&] (int ticks, const std::string& where)
    {
        everyTick.play (0.5f);
        onceABlock.play (0.5f);
        compareAfterTicks (everyTick, onceABlock, ticks, where);
    };
    for (int b = 0; b < 4; ++b)
        playBlock (21, "tone, block " + std::to_string (b));
    ASSERT_FALSE (everyTick.editor->noteLabelRects.empty()) << "the labels must be drawn";
    ASSERT_FALSE (everyTick.editor->numericPitchMode);

    everyTick.editor->noteModeFadeOut = true;
    onceABlock.editor->noteModeFadeOut = true;
    for (const int ticks : { 13, 21, 21 })
        playBlock (ticks, "switching to pitches, a paint after " + std::to_string (ticks) + " ticks");
    EXPECT_TRUE (onceABlock.editor->numericPitchMode);
    EXPECT_EQ (onceABlock.editor->noteLabelAlpha, everyTick.editor->noteLabelAlpha);
}
} // namespace draxlin::test::windowintime
