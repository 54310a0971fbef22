#include "PointerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A seeded, bounded fuzz of the open window: pointer moves, presses, drags,
// wheels, double clicks, resizes, typed text, button clicks and slider moves,
// interleaved with timer ticks, paints, audio blocks that carry NaN,
// infinities, denormals and huge values, and a host's automation writing
// random values into random parameters. Any sanitiser report or failed
// assertion (the checked build turns JUCE's into test failures) fails it.
//
// A run is deterministic: the seed decides every event, the automation's
// writes among them, and the points where the message loop runs (the
// library's timers and everything posted until then). The editor's own frame
// timer is stopped, since the run ticks it itself, and the parameter set's
// tree takes the parameters' values (which its timer would do at some moment)
// just before each of those points. A seed that finds a fault finds it again,
// at the same event, in every build.
//
// The thread lane's run is the exception, on purpose: there a host thread
// writes parameters as well, while the message thread works, at whatever
// moments the scheduler gives; only real concurrency lets ThreadSanitizer see
// the parameter writes race the window's reads. Its path varies from run to run.
namespace draxlin::test
{
namespace
{
struct FuzzRun
{
    unsigned seed;
    int events;
    bool hostThread; // a host thread writes parameters too, racing the run
};

constexpr unsigned defaultSeed = 0xf022e7u;
constexpr int defaultEvents = 1500;
constexpr int longRunEvents = 12000;

// The sequences every test run makes, each a test of its own so that they
// share the cores. The long ones go where the short one never does: seeds 1511
// and 1521 reach a sidebar window narrower than the sidebar while the bottom
// bar's edge line shows (at events 3,062 and 3,564). Longer runs of them, by
// hand, are 30,000 events.
constexpr FuzzRun everyRun[] = {
    { defaultSeed, defaultEvents, false },
    { defaultSeed, defaultEvents, true },
    { 1511, longRunEvents, false },
    { 1521, longRunEvents, false },
};

// DRAXLIN_FUZZ_SEED and DRAXLIN_FUZZ_EVENTS run one other or longer sequence
// by hand instead (with and without the host thread).
std::vector<FuzzRun> fuzzRuns()
{
    const char* seedText = std::getenv ("DRAXLIN_FUZZ_SEED");
    const char* eventsText = std::getenv ("DRAXLIN_FUZZ_EVENTS");
    if (seedText == nullptr && eventsText == nullptr)
        return { std::begin (everyRun), std::end (everyRun) };

    const FuzzRun byHand { seedText != nullptr ? static_cast<unsigned> (std::strtoul (seedText, nullptr, 0)) : defaultSeed,
                           eventsText != nullptr ? std::max (1, std::atoi (eventsText)) : defaultEvents, false };
    return { byHand, { byHand.seed, byHand.events, true } };
}

void PrintTo (const FuzzRun& run, std::ostream* out)
{
    *out << "seed " << run.seed << ", " << run.events << " events" << (run.hostThread ? ", host thread" : "");
}

std::string runName (const ::testing::TestParamInfo<FuzzRun>& info)
{
    return "seed" + std::to_string (info.param.seed) + "_" + std::to_string (info.param.events) + "events"
           + (info.param.hostThread ? "_hostThread" : "");
}

constexpr int blockSize = 512;
constexpr int blocksToFillTheAnalysis = 40; // more than 16384 samples

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float denormal = std::numeric_limits<float>::denorm_min() * 1000.0f;

const char* const typedTexts[] = {
    "", " ", "0", "-0", "1", "-1", "7", "20", "21", "440", "1000", "16384", "16385", "20480", "20481", "99999",
    "2147483647", "2147483648", "-2147483649", "1e309", "1e-320", "nan", "inf", "-inf", "1.5", "0x10", "abc",
    " 12 ", "+3", "1,5", "00000000000000000000000000000000017", "\xc3\xa9", "12 34", "\xd9\xa1\xd9\xa2",
};

enum class Event
{
    move, enterOrExit, press, release, drag, doubleClick, wheel, resize, text, button, slider,
    shift, tick, paint, audio, automation, count
};

class EventFuzz : public PointerFixture, public ::testing::WithParamInterface<FuzzRun>
{
protected:
    void SetUp() override
    {
        PointerFixture::SetUp();
        // (A C-style cast reaches the editor's private timer base.)
        ((juce::MultiTimer&) editor()).stopTimer (frameTimerId);
        processor->prepareToPlay (44100.0, blockSize);
        collectControls (editor());
    }

    void TearDown() override
    {
        PointerFixture::TearDown();
        std::cout.rdbuf (coutBefore);
        std::cerr.rdbuf (cerrBefore);
        std::cout << summary << std::endl;
    }

    void collectControls (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* button = dynamic_cast<juce::Button*> (child))
                buttons.push_back (button);
            else if (auto* field = dynamic_cast<juce::TextEditor*> (child))
                fields.push_back (field);
            else if (auto* slider = dynamic_cast<juce::Slider*> (child))
                sliders.push_back (slider);
            collectControls (*child);
        }
    }

    float anyFloat (std::mt19937& random, float lo, float hi)
    {
        return std::uniform_real_distribution<float> (lo, hi) (random);
    }

    int anyInt (std::mt19937& random, int lo, int hi)
    {
        return std::uniform_int_distribution<int> (lo, hi) (random);
    }

    // A pointer position mostly inside the window, sometimes on its edges or
    // outside it.
    juce::Point<float> anyPosition (std::mt19937& random)
    {
        const auto w = static_cast<float> (editor().getWidth());
        const auto h = static_cast<float> (editor().getHeight());
        switch (anyInt (random, 0, 9))
        {
            case 0: return { anyFloat (random, -50.0f, w + 50.0f), anyFloat (random, -50.0f, h + 50.0f) };
            case 1: return { 0.0f, anyFloat (random, 0.0f, h) };
            case 2: return { w - 1.0f, anyFloat (random, 0.0f, h) };
            case 3: return { anyFloat (random, 0.0f, w), h - 1.0f };
            default: return { anyFloat (random, 0.0f, w), anyFloat (random, 0.0f, h) };
        }
    }

    juce::MouseEvent pointerEvent (juce::Point<float> position, juce::Point<float> pressPosition, int clicks = 1)
    {
        fake.pointer = position.roundToInt();
        fake.pointerOver = &editor();
        const auto mods = fake.shiftDown ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &editor(), &editor(), now, pressPosition, now, clicks, false };
    }

    float wheelDelta (std::mt19937& random)
    {
        switch (anyInt (random, 0, 9))
        {
            case 0: return 0.0f;
            case 1: return anyFloat (random, -1.0e10f, 1.0e10f);
            case 2: return denormal;
            default: return anyFloat (random, -2.0f, 2.0f);
        }
    }

    void resize (std::mt19937& random)
    {
        switch (anyInt (random, 0, 9))
        {
            case 0: editor().setSize (anyInt (random, 1, 300), anyInt (random, 1, 300)); break;
            case 1: editor().setSize (300, 300); break;
            case 2: editor().setSize (anyInt (random, 1200, 1800), anyInt (random, 900, 1100)); break;
            default: editor().setSize (anyInt (random, 300, 1200), anyInt (random, 300, 900)); break;
        }
    }

    float sampleOf (int kind, std::mt19937& random, int index)
    {
        switch (kind)
        {
            case 0: return 0.0f;
            case 1: return nan;
            case 2: return (index & 1) != 0 ? inf : -inf;
            case 3: return (index & 1) != 0 ? denormal : -denormal;
            case 4: return anyFloat (random, -1.0e30f, 1.0e30f);
            case 5:
            {
                const float specials[] = { nan, inf, -inf, denormal, 0.0f, 1.0f, -1.0f, 1.0e38f };
                return specials[anyInt (random, 0, 7)];
            }
            default: return 0.5f * std::sin (0.05f * static_cast<float> (index)) + anyFloat (random, -0.1f, 0.1f);
        }
    }

    void feedAudio (std::mt19937& random, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            const int leftKind = anyInt (random, 0, 8);
            const int rightKind = anyInt (random, 0, 1) == 0 ? leftKind : anyInt (random, 0, 8);
            for (int i = 0; i < blockSize; ++i)
            {
                buffer.setSample (0, i, sampleOf (leftKind, random, i));
                buffer.setSample (1, i, sampleOf (rightKind, random, i));
            }
            processor->processBlock (buffer, midi);
        }
    }

    // A host's automation: a few random parameters set to random values, the
    // ends of the range more often than the rest.
    static void writeParameters (juce::AudioProcessor& processor, std::mt19937& random, int writes)
    {
        const auto& all = processor.getParameters();
        std::uniform_int_distribution<int> pickParameter (0, all.size() - 1);
        std::uniform_real_distribution<float> anyValue (0.0f, 1.0f);
        for (int w = 0; w < writes; ++w)
        {
            auto* parameter = all[pickParameter (random)];
            const float v = anyValue (random);
            parameter->setValueNotifyingHost (v < 0.1f ? 0.0f : v > 0.9f ? 1.0f : v);
        }
    }

    // The message loop's turn. The parameter set's tree first takes the
    // parameters' values (copying the state flushes them, as its timer does),
    // then everything posted until now is delivered: a message posted last
    // comes after all of it.
    void runMessageLoop()
    {
        processor->parameters.copyState();
        bool reached = false;
        juce::MessageManager::callAsync ([&reached] { reached = true; });
        while (! reached)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    void paint()
    {
        const int w = juce::jmax (1, editor().getWidth());
        const int h = juce::jmax (1, editor().getHeight());
        if (image.getWidth() != w || image.getHeight() != h)
            image = juce::Image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        editor().paintEntireComponent (g, true);
    }

    void runOne (Event kind, std::mt19937& random)
    {
        auto& e = editor();
        switch (kind)
        {
            case Event::move: e.mouseMove (pointerEvent (anyPosition (random), {})); break;
            case Event::enterOrExit:
                if (anyInt (random, 0, 1) == 0)
                    e.mouseEnter (pointerEvent (anyPosition (random), {}));
                else
                    e.mouseExit (pointerEvent (anyPosition (random), {}));
                break;
            case Event::press:
                pressedAt = anyPosition (random);
                e.mouseDown (pointerEvent (pressedAt, pressedAt));
                break;
            case Event::release: e.mouseUp (pointerEvent (anyPosition (random), pressedAt)); break;
            case Event::drag:
            {
                auto at = pressedAt;
                for (int step = anyInt (random, 1, 8); step > 0; --step)
                {
                    at += { anyFloat (random, -40.0f, 40.0f), anyFloat (random, -40.0f, 40.0f) };
                    e.mouseDrag (pointerEvent (at, pressedAt));
                }
                break;
            }
            case Event::doubleClick:
            {
                const auto at = anyPosition (random);
                e.mouseDoubleClick (pointerEvent (at, at, 2));
                break;
            }
            case Event::wheel:
            {
                juce::MouseWheelDetails details {};
                details.deltaY = wheelDelta (random);
                details.deltaX = anyInt (random, 0, 3) == 0 ? wheelDelta (random) : 0.0f;
                details.isReversed = anyInt (random, 0, 5) == 0;
                e.mouseWheelMove (pointerEvent (anyPosition (random), {}), details);
                break;
            }
            case Event::resize: resize (random); break;
            case Event::text:
            {
                if (fields.empty())
                    break;
                auto* field = fields[static_cast<size_t> (anyInt (random, 0, static_cast<int> (fields.size()) - 1))];
                auto text = juce::String::fromUTF8 (typedTexts[anyInt (random, 0, static_cast<int> (std::size (typedTexts)) - 1)]);
                if (anyInt (random, 0, 3) == 0)
                    text = juce::String (anyInt (random, -100000, 100000));
                typeInto (*field, text);
                if (anyInt (random, 0, 1) == 0)
                    e.textEditorReturnKeyPressed (*field);
                else
                    e.textEditorFocusLost (*field);
                break;
            }
            case Event::button:
            {
                if (buttons.empty())
                    break;
                auto* button = buttons[static_cast<size_t> (anyInt (random, 0, static_cast<int> (buttons.size()) - 1))];
                e.buttonClicked (button);
                // A preset dialog that opened is closed again, cancelled.
                for (size_t d = 0; d < fake.dialogs.size(); ++d)
                    fake.finishDialog (d, juce::File());
                fake.dialogs.clear();
                break;
            }
            case Event::slider:
            {
                if (sliders.empty())
                    break;
                auto* slider = sliders[static_cast<size_t> (anyInt (random, 0, static_cast<int> (sliders.size()) - 1))];
                const double lo = slider->getMinimum(), hi = slider->getMaximum();
                const double v = anyInt (random, 0, 4) == 0 ? (anyInt (random, 0, 1) == 0 ? lo : hi)
                                                            : lo + (hi - lo) * static_cast<double> (anyFloat (random, 0.0f, 1.0f));
                slider->setValue (v, juce::sendNotificationSync);
                break;
            }
            case Event::shift: fake.shiftDown = ! fake.shiftDown; break;
            case Event::tick:
                fake.nowMs += anyInt (random, 1, 600);
                e.timerCallback (1);
                break;
            case Event::paint: paint(); break;
            case Event::audio: feedAudio (random, anyInt (random, 1, 8)); break;
            case Event::automation:
            {
                const int writes = anyInt (random, 1, maxWritesPerAutomation);
                writeParameters (*processor, random, writes);
                automationWrites += writes;
                break;
            }
            case Event::count: break;
        }
    }

    static constexpr int frameTimerId = 1;
    static constexpr int maxWritesPerAutomation = 8;

    std::atomic<int> automationWrites { 0 };
    std::vector<juce::Button*> buttons;
    std::vector<juce::TextEditor*> fields;
    std::vector<juce::Slider*> sliders;
    juce::Point<float> pressedAt;
    juce::Image image;
    std::string summary;

    // The layout and the fields' rejections print on the C++ streams; the
    // sanitisers write to the file descriptor, which stays visible.
    std::ostringstream sink;
    std::streambuf* coutBefore = std::cout.rdbuf (sink.rdbuf());
    std::streambuf* cerrBefore = std::cerr.rdbuf (sink.rdbuf());
};
} // namespace

TEST_P (EventFuzz, TheOpenWindowSurvivesHostileEventsAudioAndAutomation)
{
    const auto seed = GetParam().seed;
    const auto events = GetParam().events;
    std::mt19937 random (seed);

    // The analysis buffers fill first, so snapshots follow the audio events.
    feedAudio (random, blocksToFillTheAnalysis);

    std::atomic<bool> stop { false };
    std::thread hostThread;
    if (GetParam().hostThread)
        hostThread = std::thread ([this, &stop, seed] {
            std::mt19937 hostRandom (seed + 1);
            std::uniform_int_distribution<int> pauseUs (0, 2000);
            while (! stop.load())
            {
                writeParameters (*processor, hostRandom, 1);
                ++automationWrites;
                std::this_thread::sleep_for (std::chrono::microseconds (pauseUs (hostRandom)));
            }
        });

    // Ticks, paints and audio come about half as often as the other events
    // together; the automation writes a few parameters about every tenth event.
    const int weights[] = { 6, 1, 3, 3, 3, 2, 3, 1, 2, 2, 2, 1, 6, 4, 4, 6 };
    static_assert (std::size (weights) == static_cast<size_t> (Event::count));
    std::discrete_distribution<int> pick (std::begin (weights), std::end (weights));

    int counts[static_cast<int> (Event::count)] {};
    for (int n = 0; n < events; ++n)
    {
        const auto kind = static_cast<Event> (pick (random));
        ++counts[static_cast<int> (kind)];
        runOne (kind, random);
        if (n % 50 == 49)
            runMessageLoop();
    }

    stop.store (true);
    if (hostThread.joinable())
        hostThread.join();
    runOne (Event::tick, random);
    paint();

    summary = "seed: " + std::to_string (seed) + ", events: " + std::to_string (events)
              + ", automation writes: " + std::to_string (automationWrites.load());
    EXPECT_GT (automationWrites.load(), 0);
    for (int k = 0; k < static_cast<int> (Event::count); ++k)
        EXPECT_GT (counts[k], 0) << "event kind " << k << " never ran";
}

INSTANTIATE_TEST_SUITE_P (Seeds, EventFuzz, ::testing::ValuesIn (fuzzRuns()), runName);
} // namespace draxlin::test
