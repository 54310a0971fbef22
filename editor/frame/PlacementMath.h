#pragma once

#include "editor/frame/DisplayGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Pure geometry and texts of the editor's placement routines. The member
// functions in editor/frame/*Placement.cpp are thin adapters over these; all
// divisions are integer divisions truncating toward zero unless a float is named.
namespace draxlin::placement
{
// A button shows its one-letter text below this width.
constexpr int shortTextBelowWidth = 58;
// "Widescreen" and "Sidebar" need this width on the display-mode and Reset buttons.
constexpr int longDisplayTextWidth = 70;

//==============================================================================
// Top bar: two rows of equal slots, the last column ending 35 px from the right
// edge (room for the settings gear).
constexpr int topBarFirstRowY = 10;
constexpr int topBarSecondRowY = 38;
constexpr int topBarControlHeight = 20;
constexpr int topBarColumnGap = 10;

struct TopBarColumns
{
    bool wide = false;  // the five-column arrangement with the numeric fields
    int slot = 0;       // column width
    int x0 = 0;         // left edge of column 0

    int columnX (int column) const noexcept { return x0 + column * (slot + topBarColumnGap); }
};

TopBarColumns computeTopBarColumns (int editorWidth) noexcept;

// "Mono", "Load", "Save", "Reset": the long form from 58 px, else one letter.
juce::String textForWidth (const juce::String& longText, int buttonWidth);
juce::String freezeButtonText (bool frozen, int buttonWidth);
// Names the current layout; the long form needs both this button and Reset to be 70 px wide.
juce::String displayModeButtonText (bool sidebarMode, int buttonWidth, int resetButtonWidth);

//==============================================================================
// Label-position arrow (18 x 18), or an empty rectangle when it is hidden.
juce::Rectangle<int> labelPositionArrowBounds (int editorWidth, int topBar, int sidebarWidth,
                                               bool sidebarMode, bool labelPositionFlag) noexcept;

// The arrow's shape: an equilateral triangle of side 18 centred on (cx, cy),
// apex pointing left while the readouts sit in the top bar and down while they
// sit beside the display, its corners rounded.
juce::Path labelPositionArrowShape (float cx, float cy, bool labelPositionFlag);

//==============================================================================
// Room for the message of a failed preset save or load: the top of the display
// area, clear of every control. Below the top bar and its rows of controls
// (which keep their places under a top bar lower than usual), left of the
// sidebar in the sidebar layout, and left of the exit cross in full screen.
juce::Rectangle<int> presetMessageRoom (int editorWidth, int editorHeight, int topBar, int sidebarWidth,
                                        bool sidebarMode) noexcept;

//==============================================================================
// Hover readouts.
struct ReadoutInputs
{
    int width = 0, height = 0, topBar = 0, bottomBar = 0, sidebarWidth = geometry::sidebarWidth;
    bool sidebarMode = false;
    bool labelPositionFlag = true;
    bool isFrozen = false;
    bool lcrLabelsEnabled = false;
    int hoverY = -1;
    int bandPeakRow = -1;
    int monoButtonTop = 10;
};

struct ReadoutLayout
{
    juce::Rectangle<int> frequency, level, note;
    bool inTopBarRow = false;  // the note readout is then justified centred-left, else centred-right
};

// Column of the labels beside the display area.
int readoutColumnX (int editorWidth, int sidebarWidth, bool sidebarMode, bool labelPositionFlag) noexcept;

ReadoutLayout layoutReadouts (const ReadoutInputs& in) noexcept;

// Geometric mean frequency of one pixel row of the display area, row 0 at the top.
float pixelRowFrequencyHz (int row, int areaHeight, float logMinFrequency, float logMaxFrequency) noexcept;

// The level readout's text for a mean linear level (0 or less is silence).
juce::String levelReadoutText (float readoutLevelMean, bool sidebarMode, int editorWidth);

// Whether the readouts fade out (true) or in (false) for this pointer position.
bool readoutsShouldHide (const ReadoutLayout& layout, const ReadoutInputs& in, int mouseX, int mouseY,
                         bool readoutPinned) noexcept;

//==============================================================================
// Sidebar strip: three columns and two vertical ranges.
struct SidebarGeometry
{
    int xA = 0, xB = 0, xC = 0;
    int upperY = 0, upperHeight = 0;
    int lowerY = 0, lowerHeight = 0;
};

SidebarGeometry computeSidebarGeometry (int editorWidth, int editorHeight, int topBar, int sidebarWidth) noexcept;

// Where the value labels of the sidebar and panel sliders sit (they are never shown here).
juce::Rectangle<int> sliderValueLabelBounds (int editorWidth, int sidebarWidth) noexcept;

//==============================================================================
// Grid-options panel: width from the leftmost visible top-bar control.
constexpr float gridPanelMaxRight = geometry::gridPanelMaxRight;
constexpr float gridPanelLeftInset = geometry::gridPanelLeftInset;

float gridPanelWidthFor (const juce::Array<int>& visibleControlXs) noexcept;

// Bounds with each float coordinate truncated toward zero.
juce::Rectangle<int> truncatedBounds (float x, float y, float w, float h) noexcept;
} // namespace draxlin::placement
