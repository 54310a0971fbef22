/*
 * Tests the level boxes painted under the top bar's controls, the colour rings that smooth their
 * colours, the overload pulse and the band tables that decide which controls get boxes. The
 * LevelBoxes fixture paints only the boxes through the editor's own call on a transparent image,
 * then reads one pixel under each control. The ring, pulse and band-table tests call the
 * levelboxes functions directly. Each ring mean, fill fraction and pulse value asserted below
 * follows from a ring size, band bound or step count.
 */
#include "editor/rendering/LevelBoxSteps.h"
#include "tests/rendering/PaintFixture.h"

#include <cmath>

namespace draxlin::test
{
namespace lx = draxlin::levelboxes;

// Each paint pushes into the editor's colour rings, so how many times the boxes are painted
// decides how far their colours have moved toward their targets.
class LevelBoxes : public PaintFixture
{
protected:
    // The level boxes alone, as the level bars' call runs them: the controls
    // laid out first. Returns the last call's meter geometry.
    Editor::LevelMeterGeometry runBoxes (int times)
    {
        // A transparent image, so pixels no box covers keep alpha 0; the four-control test relies
        // on that.
        image = juce::Image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
        Editor::LevelMeterGeometry geometry;
        for (int i = 0; i < times; ++i)
        {
            // Cleared on each pass so only the last paint's boxes are read.
            image.clear (image.getBounds());
            juce::Graphics g (image);
            // Laid out before painting, because the boxes and the returned geometry are taken from
            // the controls' bounds.
            editor().adjustButtonAndTextboxPositions();
            geometry = editor().paintLevelBoxesAndOverloadPulse (g, draxlin::ticks::PaintSteps::oneTick());
        }
        return geometry;
    }

    // The block peaks as blocks arriving leave them: the audio runs.
    void setBlockPeaks (float linear)
    {
        processor->blockPeakLeft = linear;
        processor->blockPeakRight = linear;
        processor->audioActive = true;
    }

    // Each control's own colour lies on a line from colour two (first control) toward colour one
    // (last).
    juce::Colour colourOne() { auto& c = editor().colorOneButtonRgb; return juce::Colour (c[0], c[1], c[2]); }
    juce::Colour colourTwo() { auto& c = editor().colorTwoButtonRgb; return juce::Colour (c[0], c[1], c[2]); }

    juce::Colour boxPixel (const juce::Component& control)
    {
        const auto b = control.getBounds();
        // The box is read 18 pixels below the control's bottom edge, at its centre column.
        return pixel (b.getCentreX(), b.getBottom() + 18);
    }

    // How far each channel has come from the unlit grey toward `target`.
    static float fractionToward (juce::Colour c, juce::Colour target)
    {
        const juce::Colour grey (lx::unlitGrey);
        float sum = 0.0f;
        int channels = 0;
        for (auto [value, full, start] : { std::tuple { c.getRed(), target.getRed(), grey.getRed() },
                                           std::tuple { c.getGreen(), target.getGreen(), grey.getGreen() },
                                           std::tuple { c.getBlue(), target.getBlue(), grey.getBlue() } })
        {
            // Channels where grey and target differ by less than 50 are skipped, since dividing by
            // so small a span would make the fraction noisy; with none left the result is -1.
            if (std::abs (static_cast<int> (full) - static_cast<int> (start)) < 50)
                continue;
            // For example, grey 50, target 250 and a pixel at 150 give 0.5 for that channel.
            sum += static_cast<float> (value - start) / static_cast<float> (full - start);
            ++channels;
        }
        return channels > 0 ? sum / static_cast<float> (channels) : -1.0f;
    }
};

TEST (ColorRings, AFreshRingIsBlackAndItsMeanFollowsWhatIsPushed)
{
    struct Case { int whitePushes; juce::uint8 expected; };
    // The ring has 100 slots, all black at first: one white push gives 255/100, rounded to 3; 50
    // give 128; 100 or more fill every slot, and the write index wraps modulo 100.
    for (const auto c : { Case { 0, 0 }, Case { 1, 3 }, Case { 50, 128 }, Case { 100, 255 }, Case { 130, 255 } })
    {
        Editor::ColorBuffer ring;
        for (int i = 0; i < c.whitePushes; ++i)
            lx::pushColor (ring, juce::Colours::white, lx::levelRingSize);
        const auto mean = lx::meanColor (ring, lx::levelRingSize);
        EXPECT_EQ (mean.getRed(), c.expected) << c.whitePushes;
        EXPECT_EQ (mean.getAlpha(), 255);
        EXPECT_EQ (ring.red.size(), 100);
        EXPECT_EQ (ring.writeIndex, c.whitePushes % 100);
    }
}

TEST (ColorRings, TheOverloadRingAveragesFiveSamples)
{
    Editor::ColorBuffer_Overload ring;
    EXPECT_EQ (Editor::getAverageColorFromBuffer_Overload (ring).getARGB(), 0xFF000000u);
    lx::pushColor (ring, juce::Colour (255, 0, 100), lx::overloadRingSize);
    const auto mean = Editor::getAverageColorFromBuffer_Overload (ring);
    // The ring holds five slots: one push of (255, 0, 100) among four black ones averages to 51
    // red and 20 blue.
    EXPECT_EQ (mean.getRed(), 51);
    EXPECT_EQ (mean.getBlue(), 20);
    for (int i = 0; i < 7; ++i)
        lx::pushColor (ring, juce::Colours::white, lx::overloadRingSize);
    EXPECT_EQ (Editor::getAverageColorFromBuffer_Overload (ring).getARGB(), 0xFFFFFFFFu);
    // Eight pushes in all, so 8 mod 5 = 3, and all five slots are white.
    EXPECT_EQ (ring.writeIndex, 3);
}

TEST_F (LevelBoxes, FiveControlsAtMinus30dBFSLightTheFirstTwoAndAThirdOfTheThird)
{
    // 10^-1.5 is about 0.0316, that is -30 dBFS.
    setBlockPeaks (std::pow (10.0f, -1.5f));
    runBoxes (100);

    const juce::Component* controls[] = { &editor().minFreqField, &editor().maxFreqField, &editor().monoToggleButton,
                                          &editor().freezeButton, &editor().displayModeButton };
    // The third control's band runs from 1/64 to 1/16, so 0.0316 lights (0.0316 - 0.0156) /
    // (0.0625 - 0.0156), about 0.34, of it; the first two are full and the last two unlit.
    const float fill[] = { 1.0f, 1.0f, (std::pow (10.0f, -1.5f) - 1.0f / 64.0f) / (1.0f / 16.0f - 1.0f / 64.0f), 0.0f, 0.0f };
    EXPECT_NEAR (fill[2], 0.34f, 0.01f);

    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE (controls[i]->isVisible()) << i;
        const auto own = colourTwo().interpolatedWith (colourOne(), 0.25f * static_cast<float> (i));
        const auto shown = boxPixel (*controls[i]);
        if (fill[i] == 0.0f)
            EXPECT_EQ (shown.getARGB(), lx::unlitGrey) << i;
        else
            EXPECT_NEAR (fractionToward (shown, own), fill[i], 0.02f) << i;
    }
}

TEST_F (LevelBoxes, BoxesReachTheirColourGradually)
{
    setBlockPeaks (1.0f);
    runBoxes (50);
    const auto halfway = boxPixel (editor().minFreqField);
    // Fifty paints half fill the 100-slot ring, so red stands at about half of the full value; a
    // hundred replace every black slot.
    runBoxes (50);
    const auto full = boxPixel (editor().minFreqField);
    EXPECT_EQ (full.getARGB(), colourTwo().getARGB());
    EXPECT_NEAR (halfway.getRed(), full.getRed() / 2, 2);
}

TEST_F (LevelBoxes, ThreeControlsTakeProportionsZeroHalfAndOne)
{
    // At this width the frequency fields are hidden and only three controls get boxes.
    setSize (400, 595); // the narrow top bar: Mono, Freeze and the display-mode button
    setBlockPeaks (1.0f);
    runBoxes (100);

    const juce::Component* controls[] = { &editor().monoToggleButton, &editor().freezeButton, &editor().displayModeButton };
    const float proportion[] = { 0.0f, 0.5f, 1.0f };
    EXPECT_FALSE (editor().minFreqField.isVisible());
    for (int i = 0; i < 3; ++i)
    {
        const auto expected = colourTwo().interpolatedWith (colourOne(), proportion[i]);
        const auto shown = boxPixel (*controls[i]);
        EXPECT_NEAR (shown.getRed(), expected.getRed(), 1) << i;
        EXPECT_NEAR (shown.getGreen(), expected.getGreen(), 1) << i;
        EXPECT_NEAR (shown.getBlue(), expected.getBlue(), 1) << i;
    }
}

TEST_F (LevelBoxes, TheMeterGeometrySpansTheVisibleControls)
{
    const auto geometry = runBoxes (1);
    EXPECT_EQ (geometry.minX, editor().minFreqField.getX());
    EXPECT_EQ (geometry.maxRight, editor().displayModeButton.getRight());
    EXPECT_EQ (geometry.barY, 46);
}

TEST_F (LevelBoxes, ACountWithoutABandTableDrawsNoBoxButStillPlacesTheMeters)
{
    setBlockPeaks (1.0f);
    editor().adjustButtonAndTextboxPositions();
    // Four controls have no band table, so nothing is drawn or pushed, yet the geometry still
    // spans the controls.
    editor().freezeButton.setVisible (false); // four visible controls

    image = juce::Image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
    juce::Graphics g (image);
    const auto geometry = editor().paintLevelBoxesAndOverloadPulse (g, draxlin::ticks::PaintSteps::oneTick());

    EXPECT_EQ (geometry.minX, editor().minFreqField.getX());
    EXPECT_EQ (geometry.maxRight, editor().displayModeButton.getRight());
    EXPECT_EQ (geometry.barY, 46);
    EXPECT_EQ (boxPixel (editor().minFreqField).getAlpha(), 0);
    EXPECT_EQ (editor().levelColorBuffers[0].writeIndex, 0); // nothing pushed
}

TEST_F (LevelBoxes, WithTheSettingsPanelOpenNoBoxIsDrawnButThePulseMoves)
{
    editor().settingsPanelOpen = true;
    setBlockPeaks (2.0f); // over full scale
    const auto geometry = runBoxes (3);
    // With the panel open the geometry is fixed at these bounds, not taken from the controls.
    EXPECT_EQ (geometry.minX, 50);
    EXPECT_EQ (geometry.maxRight, 250);
    EXPECT_EQ (geometry.barY, 46);
    EXPECT_EQ (editor().levelColorBuffers[4].writeIndex, 0);
    // Three rising repaints of 0.09 each give 0.27, and each repaint pushes once into the overload
    // ring.
    EXPECT_NEAR (editor().overloadPulse, 0.27f, 1.0e-5f);
    EXPECT_EQ (editor().overloadColorBuffer.writeIndex, 3);
}

TEST (OverloadPulse, OneOverRisesForTwelveRepaintsAndFallsAfter99QuietOnes)
{
    lx::OverloadState s;
    // The first two arguments are peaks and the last a gain in dB; a peak of 2.0 is over full
    // scale.
    s = lx::stepOverload (s, 2.0f, 0.0f, 0.0f);
    const float quiet = 0.1f;
    for (int k = 2; k <= 12; ++k)
        s = lx::stepOverload (s, quiet, quiet, 0.0f);
    // The pulse rises 0.09 a repaint, so twelve rising repaints, the over included, reach 1.08.
    EXPECT_NEAR (s.pulse, 1.08f, 1.0e-4f);
    EXPECT_TRUE (s.rising);
    s = lx::stepOverload (s, quiet, quiet, 0.0f);
    EXPECT_FALSE (s.rising);

    // 12 quiet repaints so far (the first rising one was the over).
    for (int k = 13; k <= 99; ++k)
        s = lx::stepOverload (s, quiet, quiet, 0.0f);
    EXPECT_NEAR (s.pulse, 1.08f, 1.0e-4f);
    s = lx::stepOverload (s, quiet, quiet, 0.0f); // the 100th quiet repaint
    // Held until the 100th quiet repaint, then falling 0.01 a repaint.
    EXPECT_NEAR (s.pulse, 1.07f, 1.0e-4f);
    for (int k = 0; k < 108; ++k)
        s = lx::stepOverload (s, quiet, quiet, 0.0f);
    // 1.07 needs 107 falls of 0.01; the 108th leaves the pulse at zero.
    EXPECT_EQ (s.pulse, 0.0f);

    // Silence counts as quiet.
    s = lx::stepOverload (s, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ (s.pulse, 0.0f);
    EXPECT_FALSE (s.rising);
}

TEST (OverloadPulse, TheGainCountsTowardTheOver)
{
    // 0.5 is about -6 dBFS, and 12 dB of gain lifts it past full scale.
    const auto s = lx::stepOverload ({}, 0.5f, 0.0f, 12.0f); // -6 dBFS + 12 dB
    EXPECT_TRUE (s.rising);
    EXPECT_EQ (s.quietFrames, 0);
}

TEST (LevelBoxSteps, BandTablesExistOnlyForThreeAndFiveControls)
{
    for (int count = 0; count <= 7; ++count)
        EXPECT_EQ (lx::bandTable (count).has_value(), count == 3 || count == 5) << count;
    EXPECT_FLOAT_EQ (lx::bandTable (5)->first[2].lo, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ (lx::bandTable (3)->first[1].hi, 1.0f / 16.0f);
}
} // namespace draxlin::test
