#include "editor/frame/PlatformSeam.h"
#include "tests/au_standin/StandinTestSupport.h"
#include "tests/editor_construction/ConstructionFixture.h"
#include "tests/support/FakePlatform.h"

#include <iostream>
#include <sstream>

namespace
{
// Keeps the layout's size lines out of the test log.
struct SilencedStdout
{
    SilencedStdout() : previous (std::cout.rdbuf (sink.rdbuf())) {}
    ~SilencedStdout() { std::cout.rdbuf (previous); }

    std::ostringstream sink;
    std::streambuf* previous;
};

class Teardown : public draxlin::test::StandinFixture
{
protected:
    void SetUp() override { ASSERT_EQ (instance->initialise (sampleRate, blockSize), draxlin::au::Status::ok); }

    draxlin::au::Status renderBlocks (int count)
    {
        juce::AudioBuffer<float> audio (2, blockSize * count);
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            audio.setSample (0, i, 0.25f * std::sin (0.05f * static_cast<float> (i)));
            audio.setSample (1, i, 0.25f * std::cos (0.03f * static_cast<float> (i)));
        }
        return draxlin::test::renderAll (*instance, audio, blockSize);
    }

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;
    SilencedStdout silenced;
};
} // namespace

// Windows come and go while the audio runs: every editor starts from its own
// initial state, none leaves a timer or listener behind, and the processor
// goes on processing with what the editors last wrote.
TEST_F (Teardown, EditorsComeAndGoWhileTheProcessorKeepsWorking)
{
    auto& p = processor();
    constexpr int rounds = 12;
    constexpr int blocksPerStep = 4;
    int expectedBlocks = 0;

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE (round);
        auto* view = dynamic_cast<DRAXLINAudioProcessorEditor*> (instance->createView());
        ASSERT_NE (view, nullptr);
        EXPECT_FALSE (view->isFrozen || view->sidebarMode || view->readoutPinned || view->settingsPanelOpen);

        ASSERT_EQ (renderBlocks (blocksPerStep), draxlin::au::Status::ok);
        expectedBlocks += blocksPerStep;
        // Timer ticks and the sliders' notifications reach the live editor.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        // Leave transient state behind, as a user would, then close.
        view->isFrozen = view->sidebarMode = view->settingsPanelOpen = true;
        view->setSize (700 + round, 600);
        p.headphoneMode = (round % 2) == 0;
        p.monoActive = (round % 3) == 0;
        instance->destroyView (view);

        // Nothing of the editor outlives it: pumping now must not reach it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        ASSERT_EQ (renderBlocks (blocksPerStep), draxlin::au::Status::ok);
        expectedBlocks += blocksPerStep;

        EXPECT_EQ (p.processBlockCounter.load(), expectedBlocks);
        EXPECT_EQ (p.headphoneMode.load(), (round % 2) == 0) << "the destructor leaves the processor's flags";
        EXPECT_EQ (p.monoActive.load(), (round % 3) == 0);
        EXPECT_EQ (instance->getLatencySamples(), DRAXLINAudioProcessor::maxLatencySamples);
        EXPECT_EQ (parameter ("guiWidthState"), static_cast<float> (700 + round));
    }
    EXPECT_EQ (p.getActiveEditor(), nullptr);
}

// The stand-in's view factory opens the editor at the size the state holds.
TEST_F (Teardown, TheViewOpensAtItsSavedSize)
{
    setParameter ("guiWidthState", 960.0f);
    setParameter ("guiHeightState", 640.0f);
    auto* view = instance->createView();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getWidth(), 960);
    EXPECT_EQ (view->getHeight(), 640);
    EXPECT_TRUE (view->isResizable());
    instance->destroyView (view);

    // And, reopened after the state was saved and restored, at that size again.
    auto state = instance->saveClassInfo();
    auto other = std::unique_ptr<draxlin::au::PluginInstance> (DRAXLINAUFactory());
    ASSERT_EQ (other->restoreClassInfo (state), draxlin::au::Status::ok);
    auto* reopened = other->createView();
    EXPECT_EQ (reopened->getBounds(), juce::Rectangle<int> (0, 0, 960, 640));
    other->destroyView (reopened);
}

TEST (PresetDialogs, ACompletionAfterItsOwnerIsGoneDoesNothing)
{
    draxlin::test::FakePlatform fake;
    draxlin::ScopedPlatform scoped (fake);

    int completions = 0;
    juce::File received;
    auto owner = std::make_unique<juce::Component>();
    const draxlin::FileDialogRequest request { "Load Preset", juce::File(), "*.xml", false };
    for (int i = 0; i < 2; ++i)
        draxlin::launchFileDialogFor (*owner, request, [&] (const juce::File& chosen) {
            ++completions;
            received = chosen;
        });
    ASSERT_EQ (fake.dialogs.size(), 2u);

    const juce::File chosen ("/tmp/chosen.xml");
    fake.finishDialog (0, chosen);
    EXPECT_EQ (completions, 1);
    EXPECT_EQ (received, chosen);

    owner.reset();
    fake.finishDialog (1, chosen);
    EXPECT_EQ (completions, 1);
}

// The editor's preset dialogs open in the presets folder and may be finished
// after the window has closed.
TEST (PresetDialogs, TheEditorsDialogsOutliveItSafely)
{
    SilencedStdout silenced;
    draxlin::test::FakePlatform fake;
    draxlin::ScopedPlatform scoped (fake);
    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor (
        dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));

    editor->launchPresetDialog (false);
    editor->launchPresetDialog (true);
    ASSERT_EQ (fake.dialogs.size(), 2u);
    EXPECT_EQ (fake.dialogs[0].request.title, "Load Preset");
    EXPECT_FALSE (fake.dialogs[0].request.forSaving);
    EXPECT_EQ (fake.dialogs[1].request.title, "Save Preset");
    EXPECT_TRUE (fake.dialogs[1].request.forSaving);
    for (const auto& dialog : fake.dialogs)
    {
        EXPECT_EQ (dialog.request.initialLocation, processor.presetsFolder);
        EXPECT_EQ (dialog.request.filePattern, "*.xml");
    }

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    const auto before = processor.valueTreeState.copyState().toXmlString();
    fake.finishDialog (0, juce::File ("/tmp/does-not-matter.xml"));
    fake.finishDialog (1, juce::File ("/tmp/does-not-matter.xml"));
    EXPECT_EQ (processor.valueTreeState.copyState().toXmlString(), before);
}
