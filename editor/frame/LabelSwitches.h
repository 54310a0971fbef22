#pragma once

#include <array>

class DRAXLINAudioProcessorEditor;

// The four label and grid-line switches and their fades, listed once: the
// timer runs the fades, the frame requests set the switches back to their
// defaults, the state re-read copies the alphas, and the handlers flip them.
// Each switch has a host parameter that says on or off, a target alpha the
// fade runs toward and a current alpha that the timer writes while it runs;
// the editor mirrors the alphas and keeps the fade's running flag.
namespace draxlin
{
enum class FadeKind
{
    label,    // snaps to the target at the end
    lcrLabel, // like a label while the labels have room, else decays to 0
    gridLine  // stops within 0.01 of the target
};

struct LabelSwitch
{
    const char* switchId;
    const char* targetId;
    const char* currentId;
    FadeKind kind;
    float DRAXLINAudioProcessorEditor::*alpha;
    float DRAXLINAudioProcessorEditor::*targetAlpha;
    bool DRAXLINAudioProcessorEditor::*fading;
    bool DRAXLINAudioProcessorEditor::*enabled; // the editor's mirror of the switch, where it keeps one; else null
};

// Frequency labels, L/C/R labels, grid lines, oscilloscope grid lines: the
// order in which the timer advances them.
const std::array<LabelSwitch, 4>& labelSwitches();

const LabelSwitch& frequencyLabelsSwitch();
const LabelSwitch& lcrLabelsSwitch();
const LabelSwitch& gridLinesSwitch();
const LabelSwitch& oscGridLinesSwitch();
} // namespace draxlin
