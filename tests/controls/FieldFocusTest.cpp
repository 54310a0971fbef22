#include "tests/controls/PointerFixture.h"

using draxlin::test::PointerFixture;

namespace
{
class FieldFocus : public PointerFixture
{
protected:
    // A press on `field` as the library reports it to the field's listeners.
    void pressField (juce::TextEditor& field)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e { juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, juce::ModifierKeys(),
                                   juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                   &field, &field, now, { 5.0f, 5.0f }, now, 1, false };
        editor().fieldPress.mouseDown (e);
    }

    // The window's focus comes back and the library gives it to the editor.
    void windowRegainsFocus() { editor().focusGained (juce::Component::focusChangedDirectly); }
};
} // namespace

// The field a press landed on gets the focus back when the window's focus-in
// hands it to the editor after the press; nothing else asks for it.
TEST_F (FieldFocus, ThePressedFieldTakesTheFocusBackFromTheEditor)
{
    auto& e = editor();
    layOut (714, 595, 90, 90);

    windowRegainsFocus();
    EXPECT_TRUE (fake.focusRequests.empty()) << "no press, no request";

    pressField (e.maxFreqField);
    e.focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_TRUE (fake.focusRequests.empty()) << "the editor's own press takes the focus";
    windowRegainsFocus();
    ASSERT_EQ (fake.focusRequests.size(), 1u);
    EXPECT_EQ (fake.focusRequests[0], &e.maxFreqField);

    // Once the field has given the focus up, the press is over.
    e.textEditorFocusLost (e.maxFreqField);
    windowRegainsFocus();
    EXPECT_EQ (fake.focusRequests.size(), 1u);

    // A press on the editor's own surface ends it too.
    pressField (e.minFreqField);
    press (300, 300);
    windowRegainsFocus();
    EXPECT_EQ (fake.focusRequests.size(), 1u);
}
