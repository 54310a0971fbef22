// draxlin-logo: writes the plug-in's logo as a PNG file.
//
//   draxlin-logo resources/logo.png
//
// The output is the same, byte for byte, on every run.
#include "tools/logo/LogoArtwork.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: draxlin-logo <output.png>" << std::endl;
        return 2;
    }

    const juce::File output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    const auto png = draxlin::logo::encodePng (draxlin::logo::drawLogo());

    if (! output.replaceWithData (png.getData(), png.getSize()))
    {
        std::cerr << "cannot write " << output.getFullPathName() << std::endl;
        return 1;
    }

    std::cout << output.getFullPathName() << " (" << png.getSize() << " bytes)" << std::endl;
    return 0;
}
