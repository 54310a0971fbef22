#include "au_standin/StandinInstance.h"

namespace draxlin::au
{
juce::AudioProcessorEditor* StandinInstance::createView()
{
    return processor->createEditor();
}

void StandinInstance::destroyView (juce::AudioProcessorEditor* view)
{
    if (view == nullptr)
        return;

    // The processor must forget an editor before it goes, as every host does.
    processor->editorBeingDeleted (view);
    delete view;
}
} // namespace draxlin::au
