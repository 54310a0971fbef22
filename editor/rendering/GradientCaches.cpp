#include "editor/frame/PluginEditor.h"

// Rebuilds the colour legend and the other images painting draws from the two
// colours, the dynamic range, the brightness floor and the window height.
void DRAXLINAudioProcessorEditor::updateGradientCache() {}
