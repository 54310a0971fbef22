#include "processor/PluginProcessor.h"

#include "editor/frame/PluginEditor.h"
#include "processor/AnalysisWindow.h"
#include "processor/Lv2ParameterAnnouncement.h"
#include "processor/PresetsFolder.h"
#include "processor/RestoredState.h"

DRAXLINAudioProcessor::DRAXLINAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (*this, nullptr, draxlin::stateTreeType, createParameterLayout()),
      presetsFolder (draxlin::presetsFolderLocation())
{
    draxlin::ensurePresetsFolder (presetsFolder);
    analysisWindow = draxlin::makeNuttallWindow (fifoSize);

    draxlin::noteLv2ProcessorCreated (*this);
}

DRAXLINAudioProcessor::~DRAXLINAudioProcessor() = default;

const juce::String DRAXLINAudioProcessor::getName() const { return "DRAXLIN"; }
void DRAXLINAudioProcessor::releaseResources() {}
double DRAXLINAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool DRAXLINAudioProcessor::acceptsMidi() const { return false; }
bool DRAXLINAudioProcessor::producesMidi() const { return false; }
bool DRAXLINAudioProcessor::isMidiEffect() const { return false; }
bool DRAXLINAudioProcessor::hasEditor() const { return true; }
int DRAXLINAudioProcessor::getNumPrograms() { return 1; }
int DRAXLINAudioProcessor::getCurrentProgram() { return 0; }
// The one program changes nothing; an LV2 host that loads it as a preset
// still hears every value again.
void DRAXLINAudioProcessor::setCurrentProgram (int) { draxlin::announceParametersToLv2Host (*this); }
const juce::String DRAXLINAudioProcessor::getProgramName (int) { return {}; }
void DRAXLINAudioProcessor::changeProgramName (int, const juce::String&) {}
void DRAXLINAudioProcessor::handleAsyncUpdate() {}

bool DRAXLINAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only the first bus on each side matters; a missing bus counts as disabled.
    const auto mainOutput = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet::disabled()
                                                          : layouts.outputBuses.getReference (0);
    const auto mainInput = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet::disabled()
                                                        : layouts.inputBuses.getReference (0);

    return mainOutput == juce::AudioChannelSet::stereo() && mainInput == mainOutput;
}

juce::AudioProcessorEditor* DRAXLINAudioProcessor::createEditor()
{
    return new DRAXLINAudioProcessorEditor (*this);
}

// The library requires every plug-in to define this; each format wrapper and
// the Audio Unit stand-in create their instance through it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new DRAXLINAudioProcessor();
}
