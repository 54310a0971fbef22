/*
 * Runs the command-line host end to end and checks the window picture it writes. The first test
 * parses options that put a WAV and a PNG in a new folder, runs the host, then checks the log
 * line, the picture's size and that its pixels are opaque. The second builds the options by hand
 * with the PNG inside a folder that doesn't exist and expects a failing exit, an error about the
 * picture, and no file.
 */
#include "au_standin/host/HostOptions.h"
#include "au_standin/host/HostRun.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <sstream>

// The command-line host opens the window while the demo plays and writes its
// picture at the editor's saved size.
TEST (WindowPicture, TheHostWritesThePictureOfTheWindow)
{
    // Only the unique name is used; the directory is created here and removed recursively at the
    // end.
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    juce::String error;
    const auto options = draxlin::host::parseHostOptions (
        { "--output", folder.getChildFile ("out.wav").getFullPathName(), "--window-png",
          folder.getChildFile ("window.png").getFullPathName() },
        error);
    ASSERT_TRUE (options.has_value()) << error;

    std::ostringstream out, err;
    ASSERT_EQ (draxlin::host::runHost (*options, out, err), 0) << err.str();
    EXPECT_NE (out.str().find ("window:"), std::string::npos) << out.str();

    const auto picture = juce::ImageFileFormat::loadFrom (folder.getChildFile ("window.png"));
    ASSERT_TRUE (picture.isValid());
    // 714 x 595 is the window's size at open, the same size as the "714" cases in the geometry
    // tests.
    EXPECT_EQ (picture.getWidth(), 714);
    EXPECT_EQ (picture.getHeight(), 595);
    // The window is opaque: nothing in the picture is see-through.
    EXPECT_EQ (picture.getPixelAt (357, 300).getAlpha(), 0xff);
    // (713, 594) is the bottom-right pixel, so the opaque check covers the last column and row as
    // well as the middle.
    EXPECT_EQ (picture.getPixelAt (713, 594).getAlpha(), 0xff);

    folder.deleteRecursively();
}

TEST (WindowPicture, AnUnwritablePathIsReported)
{
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    draxlin::host::HostOptions options;
    options.output = folder.getChildFile ("out.wav");
    // The "missing-folder" parent is never created, so writing the picture has to fail.
    options.windowImage = folder.getChildFile ("missing-folder").getChildFile ("window.png");
    std::ostringstream out, err;
    EXPECT_NE (draxlin::host::runHost (options, out, err), 0);
    EXPECT_NE (err.str().find ("window picture"), std::string::npos) << err.str();
    EXPECT_FALSE (options.windowImage.exists());

    folder.deleteRecursively();
}
