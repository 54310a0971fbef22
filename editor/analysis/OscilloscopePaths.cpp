#include "editor/analysis/ScopePaths.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"


// Builds the oscilloscope's line and fill paths. Live frames call it after the
// FFT workers have joined and before the row grid, while bottomBarHeight is
// not 0. Its input is the editor's copy of the last snapshot it consumed
// (scopeSnapshotCopyLeft, ...Right, ...Mid, ...Side), never the processor's
// buffers, which the audio thread may be writing.
void DRAXLINAudioProcessorEditor::calculateOscilloscope()
{
    auto& state = audioProcessor.valueTreeState;
    auto decibels = [&state] (const char* id) {
        const auto* raw = state.getRawParameterValue (id);
        return raw != nullptr ? raw->load() : 0.0f;
    };

    draxlin::ScopeSettings settings;
    settings.windowLength = oscWindowSliderGroup.value;
    settings.midSideActive = isOscMidSideActive;
    settings.channelSeparated = isOscChannelSeparated;
    settings.normalised = isOscNormalized;
    settings.filledIn = isOscFilledIn;
    settings.leftGainDb = decibels ("leftAmpOsc");
    settings.rightGainDb = decibels ("rightAmpOsc");
    settings.stereoGainDb = decibels ("stereoAmpOsc");
    settings.inputGainDb = decibels ("inputGain");
    settings.drawingWidth = draxlin::scopeDrawingWidth (getWidth(), sidebarMode);
    settings.editorHeight = static_cast<float> (getHeight());
    settings.bottomBarHeight = static_cast<float> (bottomBarHeight);

    const draxlin::ScopeSnapshotView snapshot { scopeSnapshotCopyLeft.data(), scopeSnapshotCopyRight.data(),
                                                scopeSnapshotCopyMid.data(), scopeSnapshotCopySide.data() };
    const draxlin::ScopeTargets targets { scopeLinePathLeft, scopeFillPathLeft, scopeLinePathRight, scopeFillPathRight,
                                          scopeLeftActive, scopeRightActive, scopePeaksVisible };

    const auto workers = draxlin::scopeWorkerCount (static_cast<int> (draxlin::platform().hardwareThreadCount()));

    // The ranges go to the editor's worker pool, which keeps work too small to
    // pay for waking a thread here on the message thread.
    draxlin::calculateScopePaths (snapshot, settings, scopeReferenceWindow, targets, workers, *workerPool);
}
