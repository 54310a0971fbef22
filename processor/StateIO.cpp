#include "processor/PluginProcessor.h"
#include "processor/Lv2ParameterAnnouncement.h"
#include "processor/RestoredState.h"
#include "processor/StateBlock.h"

// Host state save and restore. Both run on whichever thread the host uses for
// them, while the window may be reading and writing parameters on the message
// thread; both therefore go through the parameter door's lock, which the
// window's reads and writes take too. The lock is held only while the
// parameter state flushes and copies its tree, or swaps a new one in; parsing
// and writing XML happen outside it so the lock is never held for long. Preset files go through the
// same text checks (parseStateText) and the same tree (makeRestoredState).

void DRAXLINAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState(); // flush and copy under the tree lock

    if (const auto xml = state.createXml())
        draxlin::writeStateBlock (*xml, destData);
    else
        destData.reset();
}

void DRAXLINAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The root is checked against the fixed type, not the current tree's, and
    // the new tree always gets that type: no foreign root can become the state.
    if (const auto xml = draxlin::readStateBlock (data, sizeInBytes))
    {
        if (xml->getTagName().compareIgnoreCase (draxlin::stateTreeType) == 0)
        {
            auto restored = draxlin::makeRestoredState (*xml, draxlin::describeParameters (getParameters()));
            parameters.replaceState (restored); // swaps the tree under the tree lock
            // Only the changed values reached an LV2 host so far.
            draxlin::announceParametersToLv2Host (*this);
        }
    }

    // Raised whatever the bytes held: the editor re-reads the parameters.
    stateRestored.store (true, std::memory_order_release);
}
