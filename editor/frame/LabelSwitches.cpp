/*
 * Holds the single table of the four switches in the timer's order. Each entry ties its on/off,
 * target-alpha and current-alpha parameter ids and its fade kind to the editor members for its
 * alpha, target alpha and fade flag.
 */
#include "editor/frame/LabelSwitches.h"

#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

namespace draxlin
{
namespace
{
using Editor = DRAXLINAudioProcessorEditor;

// Only the L/C/R entry names an enabled mirror. The other three hold null, so code that uses
// enabled needs a null check.
const std::array<LabelSwitch, 4> switches { {
    { paramId::frequencyLabels, paramId::targetFrequencyLabelsAlpha, paramId::currentFrequencyLabelsAlpha,
      FadeKind::label, &Editor::frequencyLabelsAlpha, &Editor::frequencyLabelsTargetAlpha,
      &Editor::frequencyLabelsFading, nullptr },
    { paramId::lcrLabels, paramId::targetLCRLabelsAlpha, paramId::currentLCRLabelsAlpha, FadeKind::lcrLabel,
      &Editor::lcrLabelsAlpha, &Editor::lcrLabelsTargetAlpha, &Editor::lcrLabelsFading, &Editor::lcrLabelsEnabled },
    { paramId::gridLines, paramId::targetGridLinesAlpha, paramId::currentGridLinesAlpha, FadeKind::gridLine,
      &Editor::gridLinesAlpha, &Editor::gridLinesTargetAlpha, &Editor::gridLinesFading, nullptr },
    { paramId::oscGridLines, paramId::targetOscGridLinesAlpha, paramId::currentOscGridLinesAlpha,
      FadeKind::gridLine, &Editor::oscGridLinesAlpha, &Editor::oscGridLinesTargetAlpha,
      &Editor::oscGridLinesFading, nullptr },
} };
} // namespace

const std::array<LabelSwitch, 4>& labelSwitches() { return switches; }
// These accessors pick entries by position, so reordering the table changes which switch each one
// returns.
const LabelSwitch& frequencyLabelsSwitch() { return switches[0]; }
const LabelSwitch& lcrLabelsSwitch() { return switches[1]; }
const LabelSwitch& gridLinesSwitch() { return switches[2]; }
const LabelSwitch& oscGridLinesSwitch() { return switches[3]; }
} // namespace draxlin
