#include "Lv2Host.h"

#include <lv2/atom/atom.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace draxlin::lv2host;

namespace
{
const std::string pluginUri = DRAXLIN_LV2_URI;

std::string parameterUri (const char* id) { return pluginUri + ":" + id; }

// Each parameter's default as the bundle's description gives it (written
// from the parameter layout when the bundle was built): URI -> value.
std::map<std::string, float> describedDefaults()
{
    std::ifstream ttl (bundleDirectory() + "dsp.ttl");
    const std::regex subject ("^plug:(\\S+)$"), defaultValue ("^\\s*lv2:default (\\S+) ;$");
    std::map<std::string, float> defaults;
    std::string line, current;
    bool isParameter = false;
    while (std::getline (ttl, line))
    {
        std::smatch match;
        if (std::regex_match (line, match, subject))
            current = match[1], isParameter = false;
        else if (line.find ("a lv2:Parameter") != std::string::npos)
            isParameter = true;
        else if (isParameter && std::regex_match (line, match, defaultValue))
            defaults[pluginUri + ":" + current] = std::stof (match[1]);
    }
    return defaults;
}

void expectValues (const std::map<std::string, float>& heard, const std::map<std::string, float>& expected)
{
    ASSERT_EQ (heard.size(), expected.size());
    for (const auto& [uri, value] : expected)
    {
        SCOPED_TRACE (uri);
        ASSERT_EQ (heard.count (uri), 1u);
        EXPECT_NEAR (heard.at (uri), value, 1.0e-4f * std::max (1.0f, std::abs (value)));
    }
}
} // namespace

// Hosts store buf-size:maxBlockLength as an int32_t, an int64_t typed
// atom:Long, or a size_t typed atom:Int (Audacity): each one instantiates.
TEST (Lv2Host, InstantiatesWithTheBlockLengthInEachIntegerForm)
{
    const BlockLengthOption forms[] = {
        { 4, LV2_ATOM__Int, 4096 },
        { 8, LV2_ATOM__Long, 4096 },
        { 8, LV2_ATOM__Int, 4096 },
    };
    for (const auto& form : forms)
    {
        SCOPED_TRACE (std::string (form.typeUri) + " in " + std::to_string (form.size) + " bytes");
        UridMap urids;
        const Features features (urids, form);
        const auto& descriptor = pluginDescriptor();
        auto* handle = descriptor.instantiate (&descriptor, sampleRate, bundleDirectory().c_str(), features.get());
        ASSERT_NE (handle, nullptr);
        descriptor.cleanup (handle);
    }
}

// A block length that does not fit the plug-in's 32 bits is refused with a
// reason, not truncated.
TEST (Lv2Host, RefusesABlockLengthBeyond32BitsWithAReason)
{
    UridMap urids;
    const Features features (urids, { 8, LV2_ATOM__Int, std::int64_t { 1 } << 40 });
    const auto& descriptor = pluginDescriptor();
    testing::internal::CaptureStderr();
    auto* handle = descriptor.instantiate (&descriptor, sampleRate, bundleDirectory().c_str(), features.get());
    const auto said = testing::internal::GetCapturedStderr();
    EXPECT_EQ (handle, nullptr);
    EXPECT_NE (said.find ("maximum block length of 1099511627776 samples does not fit"), std::string::npos) << said;
}

// The first block after each activation tells the host every parameter's
// value (hosts that have not heard one show 0, and send that back when it is
// touched; Ardour runs a block before it listens, then activates again).
TEST (Lv2Host, ActivationAnnouncesEveryParameter)
{
    const auto defaults = describedDefaults();
    ASSERT_EQ (defaults.size(), 66u);
    ASSERT_EQ (defaults.at (parameterUri ("maxFreq")), 20480.0f);

    UridMap urids;
    Instance instance (urids);
    ASSERT_TRUE (instance.valid());
    expectValues (instance.run(), defaults);
    EXPECT_TRUE (instance.run().empty()) << "announced once, not every block";

    instance.run ({ { parameterUri ("maxFreq"), 10000.0f } });
    instance.reactivate();
    auto expected = defaults;
    expected[parameterUri ("maxFreq")] = 10000.0f;
    expectValues (instance.run(), expected);
}

// After a restore through the state interface (a saved session or a host
// preset) and after loading the bundle's program preset, the next block
// tells the host every value again, changed or not.
TEST (Lv2Host, RestoresAnnounceEveryParameter)
{
    UridMap urids;
    auto expected = describedDefaults();
    Instance::State saved;
    {
        Instance source (urids);
        ASSERT_TRUE (source.valid());
        source.run ({ { parameterUri ("maxFreq"), 10000.0f } });
        saved = source.store();
    }
    ASSERT_FALSE (saved.empty());

    Instance instance (urids);
    ASSERT_TRUE (instance.valid());
    instance.run();

    ASSERT_EQ (instance.restore (saved), LV2_STATE_SUCCESS);
    expected[parameterUri ("maxFreq")] = 10000.0f;
    expectValues (instance.run(), expected);

    const std::int32_t firstProgram = 0;
    const Instance::State program { { urids.map ((pluginUri + ":Program").c_str()),
                                      { urids.map (LV2_ATOM__Int), std::string (reinterpret_cast<const char*> (&firstProgram), sizeof (firstProgram)) } } };
    ASSERT_EQ (instance.restore (program), LV2_STATE_SUCCESS);
    expectValues (instance.run(), expected);
}

// The plug-in makes its presets folder under HOME: a fresh one per run.
int main (int argc, char** argv)
{
    char home[] = "/tmp/draxlin-lv2-host-XXXXXX";
    if (mkdtemp (home) == nullptr || setenv ("HOME", home, 1) != 0)
        return 1;
    testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all (home);
    return result;
}
