/*
 * Checks the table draxlin::labelSwitches returns. Each parameter id in it must be unique and
 * listed in paramId::all, and each alpha, target alpha and fading member pointer must belong to
 * one entry only. The named accessors must return the entries for their own switch ids.
 */
#include "editor/frame/LabelSwitches.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

namespace
{
// Each switch names three distinct parameters and three distinct editor
// members: two entries sharing one would make one fade drive another's alpha.
TEST (LabelSwitchesTest, EachSwitchHasItsOwnParametersAndMembers)
{
    std::set<std::string> ids;
    std::vector<float DRAXLINAudioProcessorEditor::*> alphas;
    std::vector<bool DRAXLINAudioProcessorEditor::*> flags;
    // Member pointers compare only for equality.
    auto addOnce = [] (auto& seen, auto member) {
        const bool fresh = std::find (seen.begin(), seen.end(), member) == seen.end();
        seen.push_back (member);
        return fresh;
    };
    for (const auto& s : draxlin::labelSwitches())
    {
        for (const char* parameterId : { s.switchId, s.targetId, s.currentId })
        {
            EXPECT_TRUE (ids.insert (parameterId).second) << parameterId;
            bool known = false;
            // A linear scan, since paramId::all is compared by string content rather than by
            // pointer.
            for (const char* anyId : draxlin::paramId::all)
                known = known || std::string (anyId) == parameterId;
            EXPECT_TRUE (known) << parameterId;
        }
        EXPECT_TRUE (addOnce (alphas, s.alpha));
        EXPECT_TRUE (addOnce (alphas, s.targetAlpha));
        EXPECT_TRUE (addOnce (flags, s.fading));
    }
    // With every id distinct and three per switch, twelve ids means four entries.
    EXPECT_EQ (ids.size(), 12u);
}

TEST (LabelSwitchesTest, NamedEntriesAreTheirSwitches)
{
    using namespace draxlin;
    EXPECT_STREQ (frequencyLabelsSwitch().switchId, paramId::frequencyLabels);
    EXPECT_STREQ (lcrLabelsSwitch().switchId, paramId::lcrLabels);
    EXPECT_STREQ (gridLinesSwitch().switchId, paramId::gridLines);
    EXPECT_STREQ (oscGridLinesSwitch().switchId, paramId::oscGridLines);
    EXPECT_EQ (lcrLabelsSwitch().enabled, &DRAXLINAudioProcessorEditor::lcrLabelsEnabled);
}
} // namespace
