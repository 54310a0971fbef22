#include "tests/rendering/TwinWindows.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <iostream>

// The child controls' kept pictures leave the window's pixels as they were,
// but for the rounding of a few anti-aliased edge pixels inside them. Two
// windows on twin processors live through the same steps, one painting its
// controls through their pictures and one drawing them afresh; each step ends
// with a tick and a whole-window paint (the editor's layers, then the
// controls, as the window system asks for it), and the two pictures must
// agree. The steps change what the controls show in every way the window
// does: texts typed and replaced, focus, hover and press, enablement, colours,
// the look-and-feel, sizes, the settings panel, the layout switch, the option
// flags that a preset load sets without repainting the buttons, a failed
// preset save's message, and the display scale.
namespace
{
using Editor = DRAXLINAudioProcessorEditor;
using draxlin::test::TwinWindow;

class ChildPictures : public ::testing::Test
{
protected:
    // Applies a step to both windows, then compares two ticks' paints. A
    // control's picture is blended over the pixels under it as one layer, so
    // where two of its anti-aliased shapes meet (text over its box, the
    // outline's inner edge) a pixel may round one level apart from the shapes
    // blended one after the other: allowed inside a kept control, by at most
    // two levels; everywhere else the pixels are equal.
    void step (const char* name, const std::function<void (Editor&)>& change)
    {
        change (*buffered.editor);
        change (*fresh.editor);
        for (int paint = 0; paint < 2; ++paint)
        {
            const auto& a = buffered.tickAndPaintWindow (scale);
            const auto& b = fresh.tickAndPaintWindow (scale);
            ASSERT_EQ (a.getBounds(), b.getBounds()) << name;
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                {
                    const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                    const int d = draxlin::test::channelDifference (p, q);
                    if (d == 0)
                        continue;
                    ++differing;
                    largest = std::max (largest, d);
                    ASSERT_LE (d, 2) << name << ", paint " << paint << " at " << x << ", " << y;
                    ASSERT_TRUE (insideKeptControl ({ static_cast<float> (x) / scale, static_cast<float> (y) / scale }))
                        << name << ", paint " << paint << " at " << x << ", " << y;
                }
        }
    }

    bool insideKeptControl (juce::Point<float> p) const
    {
        for (auto* child : buffered.editor->getChildren())
            if (child->isVisible() && child->getCachedComponentImage() != nullptr && child->getBounds().toFloat().contains (p))
                return true;
        return false;
    }

    draxlin::test::QuietStdout quiet;
    draxlin::test::FakePlatform platform;
    draxlin::ScopedPlatform scopedPlatform { platform };
    TwinWindow buffered, fresh;
    float scale = 1.0f;
    int differing = 0, largest = 0;
};

TEST_F (ChildPictures, TheWindowPaintsTheSamePixelsWithAndWithoutThem)
{
    fresh.editor->childControlsBuffered = false;
    platform.pointer = { 300, 200 };
    step ("opened", [] (Editor&) {});
    EXPECT_NE (buffered.editor->minFreqField.getCachedComponentImage(), nullptr);
    EXPECT_NE (buffered.editor->freezeButton.getCachedComponentImage(), nullptr);
    EXPECT_EQ (fresh.editor->minFreqField.getCachedComponentImage(), nullptr);

    step ("readouts", [] (Editor& e)
    {
        e.frequencyReadoutLabel.setText ("1234 Hz", juce::dontSendNotification);
        e.levelReadoutLabel.setText ("-12.5 dB", juce::dontSendNotification);
        for (auto* label : { &e.frequencyReadoutLabel, &e.levelReadoutLabel, &e.noteReadoutLabel })
            label->setAlpha (0.6f);
    });
    step ("field focused and typed into", [] (Editor& e)
    {
        e.minFreqField.focusGained (juce::Component::focusChangedByMouseClick);
        e.minFreqField.setHighlightedRegion ({ 0, 1 });
        e.minFreqField.insertTextAtCaret ("35");
        e.maxFreqField.setText ("18000", false);
    });
    step ("hover and press", [] (Editor& e)
    {
        e.freezeButton.setState (juce::Button::buttonOver);
        e.monoToggleButton.setState (juce::Button::buttonDown);
    });
    step ("released, field disabled, colour", [] (Editor& e)
    {
        e.freezeButton.setState (juce::Button::buttonNormal);
        e.monoToggleButton.setState (juce::Button::buttonNormal);
        e.maxFreqField.setEnabled (false);
        e.displayModeButton.setColour (juce::TextButton::textColourOffId, juce::Colours::yellow);
    });
    step ("look-and-feel colour", [] (Editor& e)
    {
        e.juce::LookAndFeel_V4::setColour (juce::TextEditor::outlineColourId, juce::Colours::orange);
        e.sendLookAndFeelChange();
    });
    step ("resized", [] (Editor& e) { e.setSize (900, 640); });
    step ("settings panel", [] (Editor& e) { e.buttonClicked (&e.settingsButton); });
    step ("panel closed, sidebar layout", [] (Editor& e)
    {
        e.buttonClicked (&e.settingsButton);
        e.displayModeRequest = true;
    });
    step ("option flags set as a preset load sets them", [] (Editor& e)
    {
        ASSERT_TRUE (e.oscChannelSeparatedButton.isVisible());
        e.isOscFilledIn = ! e.isOscFilledIn;
        e.isOscChannelSeparated = ! e.isOscChannelSeparated;
        e.isOscMidSideActive = ! e.isOscMidSideActive;
        e.widthModeActive = ! e.widthModeActive;
    });
    step ("icon button pressed", [] (Editor& e) { e.oscPeakButton.setState (juce::Button::buttonDown); });
    step ("preset message shown", [] (Editor& e) { e.showPresetMessage ("Preset not saved: no space left on the device"); });
    ASSERT_TRUE (buffered.editor->presetMessage.isVisible());
    scale = 2.0f;
    step ("display scale 2", [] (Editor&) {});
    scale = 1.5f; // drawn afresh: a picture would be resampled
    const int beforeFractionalScale = differing;
    step ("display scale 1.5", [] (Editor&) {});
    EXPECT_EQ (differing, beforeFractionalScale);
    scale = 1.0f;
    std::cerr << differing << " pixels of kept controls rounded differently, by at most " << largest << "\n";

    step ("switched off", [] (Editor& e) { e.childControlsBuffered = false; });
    EXPECT_EQ (buffered.editor->minFreqField.getCachedComponentImage(), nullptr);
}
} // namespace
