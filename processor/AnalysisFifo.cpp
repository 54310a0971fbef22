#include "processor/PluginProcessor.h"

void DRAXLINAudioProcessor::pushNextSampleIntoFifo (float, float, float, float) noexcept {}
