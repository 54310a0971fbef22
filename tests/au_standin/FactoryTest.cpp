/*
 * Checks the two exported factory functions and the built module. Each call yields a separate
 * instance with its own processor and the expected name, parameter count, bypass and latency.
 * Loaded with dlopen, the module exposes both factories but not createPluginFilter or a JUCE
 * symbol.
 */
#include "tests/au_standin/StandinTestSupport.h"

#include <dlfcn.h>

TEST (StandinFactory, BothEntryPointsCreateAnInstanceOwningItsOwnProcessor)
{
    for (auto* factory : { &DRAXLINAUFactory, &JuceAUFactory })
    {
        std::unique_ptr<draxlin::au::PluginInstance> first (factory());
        std::unique_ptr<draxlin::au::PluginInstance> second (factory());

        ASSERT_NE (first, nullptr);
        ASSERT_NE (second, nullptr);
        EXPECT_NE (&first->getProcessor(), &second->getProcessor());

        auto* processor = dynamic_cast<DRAXLINAudioProcessor*> (&first->getProcessor());
        ASSERT_NE (processor, nullptr);
        EXPECT_EQ (processor->getName(), "DRAXLIN");
        // The test pins the count at 66, so adding or removing a parameter breaks it.
        EXPECT_EQ (processor->getParameters().size(), 66);
        EXPECT_FALSE (first->isBypassed());
        EXPECT_EQ (first->getLatencySamples(), 0);
    }
}

TEST (StandinModule, ExportsTheTwoFactoriesAndNothingElse)
{
    // RTLD_NOW resolves every symbol while loading, so a module with an unresolved reference fails
    // here, with dlerror's text, rather than at first use.
    void* module = ::dlopen (DRAXLIN_AU_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (module, nullptr) << ::dlerror();

    EXPECT_NE (::dlsym (module, "DRAXLINAUFactory"), nullptr);
    EXPECT_NE (::dlsym (module, "JuceAUFactory"), nullptr);
    EXPECT_EQ (::dlsym (module, "createPluginFilter"), nullptr);
    EXPECT_EQ (::dlsym (module, "_ZN4juce6String7fromUTF8EPKci"), nullptr); // juce::String::fromUTF8

    ::dlclose (module);
}
