/*
 * Checks that each createView call returns a distinct editor of the processor's editor type, bound
 * to the instance's processor. It also checks that destroyView accepts both editors and a null
 * pointer.
 */
#include "editor/frame/PluginEditor.h"
#include "tests/au_standin/StandinTestSupport.h"

namespace
{
class StandinView : public draxlin::test::StandinFixture
{
};
} // namespace

TEST_F (StandinView, CreatesANewEditorForItsProcessorEachTime)
{
    auto* first = instance->createView();
    auto* second = instance->createView();

    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first, second);
    EXPECT_NE (dynamic_cast<DRAXLINAudioProcessorEditor*> (first), nullptr);
    EXPECT_EQ (first->getAudioProcessor(), &instance->getProcessor());

    instance->destroyView (first);
    instance->destroyView (second);
    instance->destroyView (nullptr);
}
