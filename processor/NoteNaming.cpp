#include "processor/PluginProcessor.h"

DRAXLINAudioProcessor::NoteAndCents DRAXLINAudioProcessor::frequencyToNoteAndCents_12TET (float) const { return {}; }
std::string DRAXLINAudioProcessor::getMostFrequentNote() const { return {}; }
std::string DRAXLINAudioProcessor::getMostFrequentNoteGroupTracking (const std::deque<std::string>&) const { return {}; }
