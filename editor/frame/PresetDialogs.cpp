#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"

// A preset dialog keeps itself alive until the user closes it, which can be
// after the window (and this editor) has gone; launchFileDialogFor drops the
// completion then, so the callbacks below only ever run on a live editor.
void DRAXLINAudioProcessorEditor::launchPresetDialog (bool forSaving)
{
    // Trying again is the answer to a failure: its message has served.
    presetMessage.dismiss();

    draxlin::FileDialogRequest request;
    request.title = forSaving ? "Save Preset" : "Load Preset";
    request.initialLocation = audioProcessor.presetsFolder;
    request.filePattern = "*.xml";
    request.forSaving = forSaving;

    draxlin::launchFileDialogFor (*this, request, [this, forSaving] (const juce::File& chosen)
    {
        if (forSaving)
            savePresetCallback (chosen);
        else
            loadPresetCallback (chosen);
    });
}
