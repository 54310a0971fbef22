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
    // The gains as the parameters hold them now, automation included.
    const auto& parameters = audioProcessor.parameters;
    auto decibels = [&parameters] (const char* parameterId) { return parameters.live (parameterId); };
    namespace id = draxlin::paramId;

    draxlin::ScopeSettings settings;
    settings.windowLength = oscWindowSliderGroup.value;
    settings.midSideActive = isOscMidSideActive;
    settings.channelSeparated = isOscChannelSeparated;
    settings.normalised = isOscNormalized;
    settings.filledIn = isOscFilledIn;
    settings.leftGainDb = decibels (id::leftAmpOsc);
    settings.rightGainDb = decibels (id::rightAmpOsc);
    settings.stereoGainDb = decibels (id::stereoAmpOsc);
    settings.inputGainDb = decibels (id::inputGain);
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
