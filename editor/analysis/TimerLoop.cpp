#include "editor/frame/PluginEditor.h"

// The 8 ms frame timer (timer 1): audio activity, analysis frames, fades and
// the re-read after a state restore.
void DRAXLINAudioProcessorEditor::timerCallback (int) {}
