#include "tests/editor_construction/ConstructionFixture.h"

using draxlin::test::ConstructionFixture;

namespace
{
class ConsoleAndSize : public ConstructionFixture
{
};
} // namespace

// Opening prints the 300 x 300 pass that the resize limits force on the empty
// editor, then the saved size; only the second pass writes the size back.
TEST_F (ConsoleAndSize, OpeningPrintsBothLayoutPassesAndKeepsTheSavedSize)
{
    struct Case
    {
        int savedWidth, savedHeight;
        const char* printed;
    };
    const Case cases[] = {
        { 714, 595, "300\n300\n714\n595\n" },
        { 300, 300, "300\n300\n" }, // no second pass: the size does not change
        { 1280, 300, "300\n300\n1280\n300\n" },
        { 300, 900, "300\n300\n300\n900\n" },
        { 2000, 1500, "300\n300\n2000\n1500\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.savedWidth) + " x " + juce::String (c.savedHeight));
        const auto printed = reopenCapturingStdout ([&] {
            setParameter ("guiWidthState", c.savedWidth);
            setParameter ("guiHeightState", c.savedHeight);
        });

        EXPECT_EQ (printed, c.printed);
        EXPECT_EQ (editor().getWidth(), c.savedWidth);
        EXPECT_EQ (editor().getHeight(), c.savedHeight);
        EXPECT_EQ (intParameter ("guiWidthState"), c.savedWidth);
        EXPECT_EQ (intParameter ("guiHeightState"), c.savedHeight);
        EXPECT_FALSE (editor().suppressNextSizeSave);
    }
}

// Every later resize prints width then height and saves both; the limits hold
// the window within 300 to 10000 pixels.
TEST_F (ConsoleAndSize, ResizesPrintAndSaveTheSize)
{
    struct Step
    {
        juce::Rectangle<int> requested;
        bool constrained; // through the host's resize limits
        int width, height;
        const char* printed;
    };
    const Step steps[] = {
        { { 0, 0, 900, 700 }, false, 900, 700, "900\n700\n" },
        { { 0, 0, 901, 700 }, false, 901, 700, "901\n700\n" },  // a width-only change prints both lines
        { { 0, 0, 901, 700 }, false, 901, 700, "" },            // no change, no pass
        { { 0, 0, 120, 5000 }, true, 300, 5000, "300\n5000\n" },
        { { 0, 0, 20000, 20 }, true, 10000, 300, "10000\n300\n" },
        { { 0, 0, 714, 595 }, false, 714, 595, "714\n595\n" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.requested.toString());
        ::testing::internal::CaptureStdout();
        if (step.constrained)
            editor().setBoundsConstrained (step.requested);
        else
            editor().setBounds (step.requested);
        EXPECT_EQ (::testing::internal::GetCapturedStdout(), step.printed);
        EXPECT_EQ (editor().getWidth(), step.width);
        EXPECT_EQ (editor().getHeight(), step.height);
        EXPECT_EQ (intParameter ("guiWidthState"), step.width);
        EXPECT_EQ (intParameter ("guiHeightState"), step.height);
    }
}

TEST_F (ConsoleAndSize, ReopeningUsesTheSizeOfTheLastResize)
{
    editor().setSize (1024, 768);
    const auto printed = reopenCapturingStdout();
    EXPECT_EQ (printed, "300\n300\n1024\n768\n");
    EXPECT_EQ (editor().getBounds(), juce::Rectangle<int> (0, 0, 1024, 768));
}
