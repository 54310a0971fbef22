#pragma once

#include "tests/controls/ControlsFixture.h"
#include "tests/controls/PresetFileFaults.h"

#include <set>
#include <string>

namespace draxlin::test
{
// Real files in a folder of the presets folder (inside the test's HOME) that
// each test starts empty.
class PresetFilesFixture : public ControlsFixture
{
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        folder = processor->presetsFolder.getChildFile (::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        ControlsFixture::TearDown();
        folder.deleteRecursively();
    }

    // Clicks Save or Load and closes its dialog on `chosen`.
    Console saveAs (const juce::File& chosen) { return runDialog (editor().savePresetButton, chosen); }
    Console load (const juce::File& chosen) { return runDialog (editor().loadPresetButton, chosen); }

    Console runDialog (juce::Button& button, const juce::File& chosen)
    {
        click (button);
        return capture ([&] { fake.finishDialog (fake.dialogs.size() - 1, chosen); });
    }

    std::string path (const juce::File& file) const { return file.getFullPathName().toStdString(); }

    // The error stream's lines of a save.
    std::string failure (const juce::File& file, const std::string& reason) const
    {
        return "Failed to write preset to file: " + path (file) + " (" + reason + ")\n";
    }

    std::string success (const juce::File& file) const { return "Preset successfully saved to: " + path (file) + "\n"; }

    // Saves through `disk` instead of the system's calls.
    Console saveThrough (presets::PresetFileCalls& disk, const juce::File& chosen)
    {
        fake.fileCalls = &disk;
        const auto console = saveAs (chosen);
        fake.fileCalls = nullptr;
        return console;
    }

    // What a save of the current state writes where nothing goes wrong.
    std::string plainSave()
    {
        const auto plain = folder.getChildFile ("plain.xml");
        saveAs (plain);
        auto bytes = fileBytes (plain);
        plain.deleteFile();
        return bytes;
    }

    juce::File writeFile (const char* name, const std::string& bytes)
    {
        const auto file = folder.getChildFile (name);
        juce::FileOutputStream out (file);
        out.write (bytes.data(), bytes.size());
        return file;
    }

    // Byte for byte.
    static std::string fileBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    // The names in `in` (the folder by default), hidden ones included.
    std::set<std::string> namesIn (const juce::File& in = {}) const
    {
        std::set<std::string> names;
        for (const auto& f : (in == juce::File() ? folder : in).findChildFiles (juce::File::findFilesAndDirectories, false))
            names.insert (f.getFileName().toStdString());
        return names;
    }

    // Moves every parameter off its default, to a value on its grid.
    void moveEveryParameter()
    {
        int i = 0;
        for (auto* p : processor->getParameters())
            p->setValueNotifyingHost (static_cast<float> (i++ % 7 + 1) / 8.0f);
        pumpMessages();
    }

    juce::File folder;
};
} // namespace draxlin::test
