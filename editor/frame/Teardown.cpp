#include "editor/frame/PluginEditor.h"

// The editor's component base still refers to the look-and-feel that the member
// customLookAndFeel owns; drop that reference before the members go. Everything
// else follows from the declaration order: attachments before their sliders,
// customLookAndFeel before the child controls, the controls before the
// look-and-feel base that draws them, and the timer base last of all.
//
// An edit that the host has not been told of yet (a drag still held, a resize
// waiting for its pause) is told now, or the host would not know that the
// session has changed.
DRAXLINAudioProcessorEditor::~DRAXLINAudioProcessorEditor()
{
    personEdits.flush();
    setLookAndFeel (nullptr);
}
