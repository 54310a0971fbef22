#include "tests/editor_frame/EditorFixture.h"

using draxlin::test::EditorFixture;

class EditorLifecycle : public EditorFixture
{
};

TEST_F (EditorLifecycle, OpensAtTheSavedDefaultSizeAndPaintsHeadless)
{
    EXPECT_EQ (editor().getWidth(), 714);
    EXPECT_EQ (editor().getHeight(), 595);

    juce::Image image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
    {
        juce::Graphics g (image);
        editor().paintEntireComponent (g, true);
    }
    EXPECT_EQ (image.getPixelAt (357, 300).getARGB(), 0xFF000000u);
}
