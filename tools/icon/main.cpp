// draxlin-icon: writes the Standalone's desktop icons, one PNG per size, from
// the embedded logo.
//
//   draxlin-icon SOURCE_DIR      (writes SOURCE_DIR/resources/icons/draxlin-<size>.png)
//
// The output is the same, byte for byte, on every run.
#include "tools/icon/IconArtwork.h"
#include "tools/logo/LogoArtwork.h"

#include "BinaryData.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: draxlin-icon <source-dir>" << std::endl;
        return 2;
    }

    const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    const auto logo = juce::ImageFileFormat::loadFrom (BinaryData::logo_png, static_cast<size_t> (BinaryData::logo_pngSize));
    for (const int size : draxlin::icon::iconSizes)
    {
        const auto output = root.getChildFile (draxlin::icon::iconPath (size));
        const auto png = draxlin::logo::encodePng (draxlin::icon::drawIcon (logo, size));
        if (! output.getParentDirectory().createDirectory() || ! output.replaceWithData (png.getData(), png.getSize()))
        {
            std::cerr << "cannot write " << output.getFullPathName() << std::endl;
            return 1;
        }
        std::cout << output.getFullPathName() << " (" << png.getSize() << " bytes)" << std::endl;
    }
    return 0;
}
