#pragma once

#include "editor/analysis/ReadoutAverages.h"
#include "editor/analysis/RowMappingCaches.h"
#include "editor/analysis/RowRecord.h"
#include "editor/analysis/SelectionBand.h"
#include "editor/analysis/WorkerPool.h"
#include "editor/analysis/SpectralTilt.h"
#include "editor/controls/NumericTextField.h"
#include "editor/controls/PersonEdits.h"
#include "editor/controls/PresetMessage.h"
#include "editor/analysis/StereoPosition.h"
#include "editor/analysis/TickSteps.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/WindowEventWake.h"
#include "editor/rendering/CellWorkers.h"
#include "editor/rendering/PaintedMeters.h"
#include "editor/rendering/ScopeTraceRaster.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace draxlin
{
struct LabelSwitch;
}

// The look-and-feel of the editor component itself. Its only change hides the
// resize corner, which inherits it from the editor: the corner still reacts to
// the mouse. Labels and shape buttons, which have no look-and-feel of their own,
// draw with it, that is with the library's defaults.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel() = default;
    ~CustomLookAndFeel() override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
};

// The plug-in window. One object owns every child control, cached image and
// display state; layout, look-and-feel, the timer loop, the analysis frame,
// painting and the handlers are all member functions of it and share its
// members, which are public so that every part (and the tests) reach them by
// name.
//
// Threads: everything here belongs to the message thread, except where a group
// says otherwise. The analysis frame and painting start worker threads that
// read and write members, and join them before the call that started them
// returns. hoverY and hoverFrequencyHz are the only atomics.
//
// The editor is both a component and a look-and-feel, and both bases declare
// setColour, findColour and isColourSpecified: qualify them
// (juce::Component::setColour for the editor's own colours).
//
// Member functions live in the folder of the subsystem that owns them:
// editor/frame (construction, teardown, layout, placement, look-and-feel),
// editor/analysis (timer loop, analysis frame, oscilloscope paths),
// editor/rendering (painting, text widths, colour rings),
// editor/controls (buttons, numeric fields, sliders, mouse, presets).
class DRAXLINAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::TextEditor::Listener,
                                    private juce::MultiTimer,
                                    private juce::Button::Listener,
                                    private juce::Slider::Listener,
                                    public juce::LookAndFeel_V4
{
public:
    using NoteAndCents = DRAXLINAudioProcessor::NoteAndCents;
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    // The steps of the paint under way, handed to every layer that steps. A
    // layer's default is one tick's step: a layer painted on its own (tests,
    // benchmarks) steps as a paint on a tick of its own does.
    using PaintSteps = draxlin::ticks::PaintSteps;

    //==============================================================================
    // Nested types.

    // A slider bound to one host parameter, with the value that its value-change
    // handler derives from the slider position. The attachment is declared after
    // the slider so that it detaches first.
    template <typename T>
    struct ParameterSliderGroup
    {
        explicit ParameterSliderGroup (T initialValue) : value (initialValue) {}

        juce::Slider slider;
        T value;
        T lastValue = static_cast<T> (-1); // "not seen yet": no slider maps to -1 in its group
        std::unique_ptr<SliderAttachment> attachment;
    };

    // A font with the widths of the printable ASCII characters measured once.
    struct FontMetrics
    {
        explicit FontMetrics (const juce::Font& f);

        juce::Font font;
        std::unordered_map<juce::juce_wchar, float> charWidths;
        float height = 0.0f;
    };

    // Rings of recent colour samples (channels 0..1) whose mean smooths a colour.
    struct ColorBuffer
    {
        ColorBuffer();

        juce::Array<float> red, green, blue;
        int writeIndex = 0;
    };

    struct ColorBuffer_Overload
    {
        ColorBuffer_Overload();

        juce::Array<float> red, green, blue;
        int writeIndex = 0;
    };

    // One analysis row of one frame; two rows to each pixel row of the display:
    // xStart, xEnd (pixels from the display area's left edge; equal except for
    // balanced rows in opposite phase), color (red, green, blue, alpha), level
    // ((L + R) * 10^-4.1, not clamped; 1 is full scale), hasBin (false: extent
    // interpolated from the neighbours), frequencyHz (upper edge of the row's
    // range). The analysis maths write it directly (editor/analysis/RowRecord.h).
    using SpectrogramPixelData = draxlin::RowRecord;

    // The on-screen rectangle of one grid row's peak cell, with the grid's gaps
    // (x, y, width, height, gapY, gapX; all zero for a row without a peak).
    using HighlightedRectangle = draxlin::grid::HighlightedRectangle;

    // Rectangles to fill, batched by their quantised colour (painting's workers).
    using RectangleBatchMap = std::unordered_map<juce::uint32, std::vector<juce::Rectangle<float>>>;

    // The animated marker of one top-bar level bar (rendering/PaintedMeters.h).
    using LevelBarAnimation = draxlin::meters::LevelBarAnimation;

    //==============================================================================
    explicit DRAXLINAudioProcessorEditor (DRAXLINAudioProcessor&);
    ~DRAXLINAudioProcessorEditor() override;

    //==============================================================================
    // Component callbacks.
    void mouseMove (const juce::MouseEvent&) override;          // controls/PointerHover.cpp
    void mouseEnter (const juce::MouseEvent&) override;         // controls/PointerHover.cpp
    void mouseExit (const juce::MouseEvent&) override;          // controls/PointerHover.cpp
    void mouseDown (const juce::MouseEvent&) override;          // controls/PressAndRelease.cpp
    void mouseDrag (const juce::MouseEvent&) override;          // controls/Drags.cpp
    void mouseUp (const juce::MouseEvent&) override;            // controls/PressAndRelease.cpp
    void mouseDoubleClick (const juce::MouseEvent&) override;   // controls/DoubleClick.cpp
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override; // controls/MouseWheel.cpp
    void focusGained (FocusChangeType) override;                // controls/FieldFocus.cpp
    void paint (juce::Graphics&) override;                      // rendering/PaintPass.cpp
    PaintSteps takePaintSteps();                                // rendering/PaintPass.cpp
    void resized() override;                                    // frame/Layout.cpp

    // Timer, button, text-field and slider callbacks.
    void timerCallback (int timerID) override;                  // analysis/TimerLoop.cpp
    void buttonClicked (juce::Button*) override;                // controls/ButtonActions.cpp
    void textEditorFocusLost (juce::TextEditor&) override;      // controls/NumericFields.cpp
    void textEditorReturnKeyPressed (juce::TextEditor&) override; // controls/NumericFields.cpp
    void sliderValueChanged (juce::Slider*) override;           // controls/SliderHandling.cpp
    void sliderDragStarted (juce::Slider*) override;            // controls/SliderHandling.cpp
    void sliderDragEnded (juce::Slider*) override;              // controls/SliderHandling.cpp

    // Look-and-feel of the text buttons, sliders and text fields (frame/LookAndFeel.cpp).
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    //==============================================================================
    // Placement routines: bounds, visibility and the six button texts from the
    // current window size and modes (frame/TopBarPlacement.cpp,
    // frame/LabelPositionArrow.cpp, frame/ReadoutPlacement.cpp,
    // frame/GridPanelPlacement.cpp, frame/SidebarPlacement.cpp).
    void adjustButtonAndTextboxPositions();
    void updateMonoButtonPosition();
    void updateFreezeButtonPosition();
    void updateSidebarDisplayButtonPosition();
    void updateLabelPositionArrowButtonPosition();
    void updateTrianglePath();
    void updateLabelPositions (int mouseX, int mouseY, bool, bool);
    void updateGridSlidersPosition();
    void updateOscSlidersPosition();
    void updateColorSliderPosition();
    void updateAmpSlidersPosition();
    void updateColorButtonPositions();
    void updateBrightnessFloorSliderPosition();
    void updateDynamicRangeSliderPosition();
    void updateInputGainSliderPosition();
    void updateSlopeWeightSliderPosition();
    // Shared by layout, the analysis frame's layout changes and painting
    // (frame/Layout.cpp): the grid-options panel ends 10 px left of the first
    // visible top-bar control, and the version text needs that control right of x 238.
    float computeGridPanelWidth() const;
    void updateVersionLabelVisibleFlag();

    // Analysis (analysis/AnalysisFrame.cpp, analysis/OscilloscopePaths.cpp).
    void drawNextLineOfSpectrogram();
    void calculateOscilloscope();

    //==============================================================================
    // Analysis-frame steps: message thread, called only from
    // drawNextLineOfSpectrogram (AnalysisFrame.cpp lists the order) and, for
    // the re-read, from the timer.

    // Values computed once near the start of every frame, live or replay.
    struct AnalysisFrameValues
    {
        int analysisWidth = 0;       // records' horizontal positions run from 0 to this
        int displayAreaHeight = 0;   // editor height minus both bars, after the full-screen requests
        float inputGainLinear = 1.0f;
        int analysisRows = 0;        // 2 * displayAreaHeight, kept within 0 .. the work buffers' size
        double sampleRate = 0.0;     // the processor's; 0 before the first prepareToPlay
    };

    // Live analysis (analysis/SpectrumWorkers.cpp, analysis/RowMappingStep.cpp,
    // analysis/RowRecordsStep.cpp).
    draxlin::FrameSpectra runSpectrumWorkers (const AnalysisFrameValues&);
    draxlin::SelectionBand buildRowGrids (const AnalysisFrameValues&, const draxlin::FrameSpectra&);
    void runRowMappingWorkers (const AnalysisFrameValues&, const draxlin::FrameSpectra&);
    void buildFrameRecords (const AnalysisFrameValues&, bool rowsMapped);
    void runRowLevelAndColorPass (const AnalysisFrameValues&, bool rowsMapped);

    // Frame requests (analysis/FrameRequests.cpp).
    void carryOutFrameStartRequests();          // first-call set-up, preset pull, reset, enter and leave full screen
    void rescaleSelectionBandIfRequested();
    void carryOutDisplayModeChange();           // called while displayModeRequest is set
    void clearEndOfFrameRequests();             // end of a live frame

    // Freeze (analysis/FreezeBranch.cpp).
    bool takeFreezeReplayPath();                // true: replay the capture instead of a live frame
    void replayFrozenCapture (const AnalysisFrameValues&);
    void captureRowFrequenciesForFreeze();      // after the mapping: frameRowFrequencies, one per row
    void captureRowForFreeze (int row, float leftMagnitude, float rightMagnitude); // every row, in order
    void finishFreezeCapture();

    // Readouts (analysis/Readouts.cpp).
    draxlin::SelectionBand updateSelectionBand (const AnalysisFrameValues&);
    std::size_t chooseZoomCentreBin (const draxlin::SelectionBand&, const draxlin::FrameSpectra&);
    void findBandPeakRow (const AnalysisFrameValues&, const draxlin::SelectionBand&);
    void updateReadouts (float leftMagnitude, float rightMagnitude, float frequencyHz);

    // Re-read of the settings after a host state restore (analysis/StateReread.cpp).
    void rereadStateAfterRestore();

    // Painting (rendering/GradientCaches.cpp, rendering/LevelBars.cpp,
    // rendering/OscilloscopeDrawing.cpp, rendering/TextWidthCache.cpp,
    // rendering/ColorRings.cpp).
    void updateGradientCache();
    void drawRoundedRectangles (juce::Graphics&, const PaintSteps&);
    // A paint of several steps takes all but the last of the meters' steps at
    // its start (rendering/LevelBars.cpp), for the layers that read the meters
    // before they are drawn; returns the paint's steps with those noted. The
    // layers must get these: with the paint's own steps the meters would read
    // and step again what this already took.
    [[nodiscard]] PaintSteps stepMetersAhead (PaintSteps);
    void drawOscilloscope (juce::Graphics&, const PaintSteps&);
    // The scope's peak markers and their labels (rendering/OscilloscopeDrawing.cpp).
    void drawScopePeakMarkers (juce::Graphics&, float scopeWidth, juce::Colour colorA, juce::Colour colorB, const PaintSteps&);

    // The layers of paint, in the order it draws them; paint (rendering/PaintPass.cpp)
    // holds the order and every layer's gate, each layer its own drawing.
    struct PointerRegions
    {
        float x = 0.0f, y = 0.0f;           // pointer in editor coordinates, clamped to the window
        bool overTop = false, overBottom = false;
    };
    // The pointer and Shift as the last tick read them (rendering/PaintPass.cpp):
    // painting uses these rather than asking the platform on every paint.
    void readPointerForTick();
    juce::Point<int> tickPointerPosition;
    bool tickShiftDown = false;
    // Hands window events that such reads left in Xlib's queue to the message loop.
    draxlin::WindowEventWake windowEventWake;
    PointerRegions readPointerRegions() const;                        // rendering/PaintPass.cpp
    float computeHighlightRow() const;                                // rendering/PaintPass.cpp
    void drawSelectionBand (juce::Graphics&, const PointerRegions&, const PaintSteps&); // rendering/PaintPass.cpp
    void drawMiniSpecGridLines (juce::Graphics&);                     // rendering/CellGrid.cpp
    void drawCellGrid (juce::Graphics&, float highlightRow, const PaintSteps&); // rendering/CellGrid.cpp
    void drawSidebarStrip (juce::Graphics&);                          // rendering/SidebarStrip.cpp
    void drawGridNoteLabels (juce::Graphics&, const PaintSteps&); // rendering/GridNoteLabels.cpp
    void stepNoteLabelsFade (const PaintSteps&);                 // rendering/GridNoteLabels.cpp
    void drawNoteLabelSwitch (juce::Graphics&);                       // rendering/GridNoteLabels.cpp
    void drawRecordBars (juce::Graphics&, float highlightRow);        // rendering/BarView.cpp (silence fade always)
    void drawDisplayEdgeShading (juce::Graphics&);                    // rendering/BarView.cpp
    void drawFrequencyLabels (juce::Graphics&);                       // rendering/FrequencyLabels.cpp
    void checkLcrLabelRoom();                                         // rendering/FrequencyLabels.cpp (every repaint)
    void drawLcrLabels (juce::Graphics&);                             // rendering/FrequencyLabels.cpp
    // The gates that read switches and fades from the parameters (rendering/PaintPass.cpp).
    bool miniSpecGridLinesShown() const;
    bool frequencyLabelsShown() const;
    bool lcrLabelsShown() const;
    void drawSidebarIconsAndLegend (juce::Graphics&);                 // rendering/SidebarIcons.cpp
    void drawColorButtonBars (juce::Graphics&);                       // rendering/SidebarIcons.cpp
    void drawTopBarBackdrop (juce::Graphics&);                        // rendering/TopBarChrome.cpp
    void updateVersionVisibility();                                   // rendering/TopBarChrome.cpp
    // rendering/TopBarChrome.cpp: dot, title, version, preview, switch, lock, headphone
    void drawTopBarChrome (juce::Graphics&, const PaintSteps&);
    void drawBandLockIcon (juce::Graphics&, const PaintSteps&);       // rendering/PaintPass.cpp
    void drawLogoDotAndLogo (juce::Graphics&);                        // rendering/TopBarChrome.cpp
    void drawBottomBarEdgeLine (juce::Graphics&, const PaintSteps&); // rendering/TopBarChrome.cpp
    void drawSidebarSliderHoverValues (juce::Graphics&, const PaintSteps&); // rendering/TopBarChrome.cpp
    void drawShowRmsSwitch (juce::Graphics&, const PaintSteps&); // rendering/ShowRmsSwitch.cpp
    void drawGridPreview (juce::Graphics&, const PaintSteps&);        // rendering/TopBarChrome.cpp
    void drawHeadphoneIcon (juce::Graphics&);                         // rendering/TopBarChrome.cpp

    // The meter geometry of the top bar, computed anew by every level-bar call:
    // -1 until a visible control (or the settings panel / full screen rule) sets it.
    struct LevelMeterGeometry
    {
        int minX = -1, maxRight = -1, barY = -1;
    };
    // Overload pulse, then the level boxes under the visible top-bar controls;
    // returns the meter geometry the level bars use (rendering/LevelBoxes.cpp).
    LevelMeterGeometry paintLevelBoxesAndOverloadPulse (juce::Graphics&, const PaintSteps&);
    // The top-bar controls the level boxes lie under, in the order they are
    // counted, coloured and placed, each with its colour ring; and the meters'
    // geometry from those that are visible (rendering/LevelBoxes.cpp).
    std::array<std::pair<juce::Component*, ColorBuffer*>, 7> levelBoxControls();
    LevelMeterGeometry levelMeterGeometry();
    // `steps` steps of the overload pulse and its colour ring, on the block
    // peaks as read now (rendering/LevelBoxes.cpp).
    void stepOverloadPulse (int steps);
    const juce::Path& levelBoxPath (size_t controlEntry, juce::Rectangle<float> box);
    // The level bars, their texts and RMS readouts on that geometry (rendering/LevelBars.cpp).
    void paintLevelBars (juce::Graphics&, const LevelMeterGeometry&, const PaintSteps&);
    void readProcessorMeters();
    void convertMeterReadings();
    using LevelBarsStep = draxlin::meters::LevelBarsStep;
    // One tick's step of all the bars, on the meters as last read.
    LevelBarsStep stepLevelBars (const LevelMeterGeometry&, bool drawingOn);
    // One peak bar (0 left, 1 right, 2 mid, 3 side): its marker's step on the
    // geometry; returns the level before it was clamped to the bar.
    float stepPeakBar (int bar, LevelBarAnimation&, const LevelMeterGeometry&);
    float stepSegmentLadder (const LevelMeterGeometry&, int side);
    // What the RMS readouts take from the "Show RMS" switch (rendering/ShowRmsSwitch.cpp).
    struct RmsReadoutLook
    {
        float textAlpha = 1.0f, boxAlpha = 1.0f;
        bool showValues = true;
    };
    RmsReadoutLook rmsReadoutLook (const PaintSteps&) const;
    void paintLevelBarSide (juce::Graphics&, const LevelMeterGeometry&, int side, bool drawingOn, const LevelBarsStep&,
                            const RmsReadoutLook&);
    void paintSegmentLadder (juce::Graphics&, const LevelMeterGeometry&, int side);
    void paintRmsReadout (juce::Graphics&, const LevelMeterGeometry&, int side, float rmsMeanDb, const RmsReadoutLook&);
    void showMidSideBars (juce::Graphics&, const LevelBarsStep&);
    void updateScopePeakTexts (const LevelBarsStep&);
    // Hands the hold behind the reading's meter (peakLeft, peakRight, peakSide) back once shown.
    void releaseShownHold (int meter);
    static float calculateStringWidth (const juce::String& text, const FontMetrics& metrics);
    static juce::Colour getAverageColorFromBuffer_Overload (const ColorBuffer_Overload&);

    // Controls (controls/NumericFields.cpp, controls/PresetFiles.cpp).
    void updateInputValue (juce::TextEditor&);
    // The preset dialogs report the chosen file (juce::File() when cancelled).
    void loadPresetCallback (const juce::File& chosenFile);
    void savePresetCallback (const juce::File& chosenFile);
    // Opens the load or save dialog in the presets folder; its completion
    // reaches the callback above only while this editor exists
    // (frame/PresetDialogs.cpp).
    void launchPresetDialog (bool forSaving);
    // Tells a failed preset save or load in the window, and keeps the message
    // clear of the controls as the layout changes (frame/PresetMessagePlacement.cpp).
    void showPresetMessage (const juce::String& text);
    void placePresetMessage();

    // The value-change handlers that construction installs as the sliders'
    // onValueChange (controls/SliderValueCallbacks.cpp).
    void applyLeftAmpOscSliderValue();
    void applyRightAmpOscSliderValue();
    void applyStereoAmpOscSliderValue();
    void applyOscWindowSliderValue();
    void applyNumColumnsSliderValue();
    void applyNumRowsSliderValue();
    void applyAlphaDecaySliderValue();
    void applyInputGainSliderValue();
    void applySlopeWeightSliderValue();
    void applyBrightnessFloorSliderValue();
    void applyDynamicRangeSliderValue();

    //==============================================================================
    // Processor link (set once).
    DRAXLINAudioProcessor& audioProcessor;

    // Text widths for the oscilloscope labels and the RMS texts (painting).
    FontMetrics fontMetrics9Bold;

    //==============================================================================
    // Child controls: message thread. Created here, configured and added by the
    // constructor, placed by the placement routines, handled by the controls.
    // Which numeric field the latest press landed on, until that field gives
    // the focus up (controls/FieldFocus.cpp). Declared before the fields, which
    // hold it as a mouse listener.
    struct FieldPressWatcher : juce::MouseListener
    {
        juce::TextEditor* pressed = nullptr;
        void mouseDown (const juce::MouseEvent&) override;
    };
    FieldPressWatcher fieldPress;

    // The numeric fields, each of which knows whether the person has left an
    // entry in it to apply (controls/NumericTextField.h).
    draxlin::NumericTextField minFreqField;
    draxlin::NumericTextField maxFreqField;
    draxlin::NumericTextField bufferSpeedField;
    draxlin::NumericTextField masterTuningField;
    draxlin::NumericTextField maxWidthPixelField;
    draxlin::NumericTextField latencyField;

    juce::TextButton monoToggleButton { "Mono" };
    juce::TextButton freezeButton { "Freeze" };
    juce::TextButton loadPresetButton;
    juce::TextButton savePresetButton;
    juce::TextButton displayModeButton { "Widescreen" };
    juce::TextButton resetButton { "Reset" };
    juce::TextButton miniSpecButton;
    juce::TextButton widthModeButton;
    juce::TextButton oscFilledInButton;
    juce::TextButton oscShadedButton;
    juce::TextButton oscNormalizedButton;
    juce::TextButton oscChannelSeparatedButton;
    juce::TextButton oscPeakButton;
    juce::TextButton oscMidSideButton;

    juce::ShapeButton colorOneButton { "Color One Button", juce::Colour (0xFFFF00FF), juce::Colour (0xFFFF00FF),
                                       juce::Colour (0xFFFF00FF) };
    juce::ShapeButton colorTwoButton { "Color Two Button", juce::Colour (0xFFFF0000), juce::Colour (0xFFFF0000),
                                       juce::Colour (0xFFFF0000) };
    juce::Label colorPickerLabel;
    juce::Slider hueSlider;
    juce::Slider shadeSliderLeft;
    juce::Slider shadeSliderRight;

    juce::Slider brightnessFloorSlider;
    juce::Label brightnessFloorValueLabel;
    juce::Slider dynamicRangeSlider;
    juce::Label dynamicRangeValueLabel;
    juce::Slider inputGainSlider;
    juce::Label inputGainValueLabel;
    juce::Slider slopeWeightSlider;
    juce::Label slopeWeightValueLabel;

    // Oscilloscope gains: hidden sliders that keep their parameters and
    // positions in step through the attachments.
    ParameterSliderGroup<float> leftAmpOscSliderGroup { 0.0f };
    ParameterSliderGroup<float> rightAmpOscSliderGroup { 0.0f };
    ParameterSliderGroup<float> stereoAmpOscSliderGroup { 0.0f };

    juce::ShapeButton exitFullscreenButton { "Exit Fullscreen Button", juce::Colours::transparentBlack,
                                             juce::Colours::lightgrey, juce::Colours::lightgrey };
    juce::ShapeButton settingsButton { "Settings Gear Button", juce::Colours::lightgrey, juce::Colours::lightgrey,
                                       juce::Colours::lightgrey };
    juce::ShapeButton labelPositionButton { "Label Position Arrow Button", juce::Colours::lightgrey,
                                            juce::Colours::lightgrey, juce::Colours::lightgrey };

    juce::Label frequencyReadoutLabel;
    juce::Label levelReadoutLabel;
    juce::Label noteReadoutLabel;
    juce::Label versionLabel; // shown or hidden with the version text that painting draws
    draxlin::PresetMessage presetMessage; // hidden until a preset save or load fails

    ParameterSliderGroup<juce::int32> numColumnsSliderGroup { 27 };
    ParameterSliderGroup<juce::int32> numRowsSliderGroup { 50 };
    ParameterSliderGroup<float> alphaDecaySliderGroup { 0.95f };
    ParameterSliderGroup<juce::int32> oscWindowSliderGroup { 8192 };

    juce::Label numColumnsValueLabel;
    juce::Label numRowsValueLabel;
    juce::Label alphaDecayValueLabel;
    juce::Label oscWindowValueLabel;
    juce::Label leftAmpOscValueLabel;
    juce::Label stereoAmpOscValueLabel;
    juce::Label rightAmpOscValueLabel;

    // Declared after inputGainSlider and slopeWeightSlider so they detach first.
    std::unique_ptr<SliderAttachment> inputGainAttachment;
    std::unique_ptr<SliderAttachment> slopeWeightAttachment;

    //==============================================================================
    // Images and colour rings: built by the constructor, drawn by painting.
    juce::Image logoImage;        // the embedded logo, white on transparent
    juce::Image tintedLogoImage;  // the same with every pixel 0x282828 at the logo's alpha
    std::array<ColorBuffer, 7> levelColorBuffers;
    ColorBuffer_Overload overloadColorBuffer;

    //==============================================================================
    // Window and layout state: layout, the analysis frame's layout changes and
    // the handlers write it.
    juce::int32 topBarHeight = 90;       // 0 is full screen
    juce::int32 bottomBarHeight = 90;
    bool isFrozen = false;
    bool sidebarMode = false;
    bool readoutPinned = false;
    bool labelPositionFlag = true;       // true: readouts in the top bar's third row
    bool settingsPanelOpen = false;
    bool fullscreenExitedNotice = false;
    bool versionLabelVisible = true;
    const juce::int32 sidebarWidth = draxlin::geometry::sidebarWidth;
    bool colorPickerOpen = false;
    bool wideTopBar = true;
    const float sidebarOverlap = draxlin::geometry::sidebarOverlap;
    juce::Point<float> gridPanelOrigin { 95.0f, 36.0f };
    float gridPanelHeight = 24.0f;
    float gridPanelWidth = 0.0f;
    bool layoutChangedNotice = false;
    juce::int32 lastResizeHeight = 0;
    bool suppressNextSizeSave = true;    // keeps the 300 x 300 construction pass from saving its size
    bool gradientCacheBuilt = false;

    //==============================================================================
    // One-shot requests: raised by the handlers, consumed by the analysis frame
    // or by painting. Press-and-release arms: set by mouseDown, consumed by
    // mouseUp, drawn as pressed by painting.
    bool enterFullscreenRequest = false;
    bool exitFullscreenRequest = false;
    bool displayModeRequest = false;
    bool presetLoadPending = false;
    bool resetRequest = false;
    bool selectionBandScaleRequest = false;
    float selectionBandScale = 0.0f;
    bool historyResetRequest = false;
    bool noteModeFadeOut = false;
    bool noteModeToggleRequest = false;
    bool showRmsSwitchArmed = false;
    bool showRmsSwitchReleased = false;

    bool logoDotPressed = false;
    bool gridPanelClickArmed = false;
    bool headphoneToggleArmed = false;
    bool selectionBandLockArmed = false;
    bool noteLabelToggleArmed = false;
    bool noteModeToggleArmed = false;

    //==============================================================================
    // Settings taken from the parameters when the window opens, after a state
    // restore and after a preset load; the handlers keep them current.
    float logMinFrequency = 1.30103f;    // log10 20
    float logMaxFrequency = 4.31133f;    // log10 20480
    juce::int32 bufferSpeed = 50;        // readout averaging length, frames
    float slopeWeightValue = 4.5f;       // spectral tilt, dB per octave (read by the FFT workers)
    std::vector<juce::uint8> colorOneRgb;
    std::vector<juce::uint8> colorTwoRgb;
    std::vector<juce::uint8> colorOneButtonRgb;
    std::vector<juce::uint8> colorTwoButtonRgb;
    float dynamicRangeLinear = 1.0f / 512.0f;  // the parameters' defaults until the constructor reads them
    float dynamicRangeDb = -51.0f;
    float brightnessFloorValue = 0.5f;
    juce::int32 maxWidthPixel = 8;
    bool resetInitColorSlider = false;
    bool isMiniSpecActive = true;
    bool widthModeActive = false;
    bool isOscFilledIn = false;
    bool isOscShaded = false;
    bool isOscNormalized = false;
    bool isOscChannelSeparated = false;
    bool isOscPeakActive = false;
    bool isOscMidSideActive = false;
    bool showRmsTextValues = true;
    bool lcrLabelsEnabled = false;
    juce::int32 lcrActive = 1;
    bool numericPitchMode = false;

    //==============================================================================
    // Pointer, selection band and readouts. hoverY and hoverFrequencyHz are
    // atomic: the handlers store them, the analysis frame and painting load them.
    std::atomic<juce::int32> hoverY { -1 };      // pixels below the top bar; -1 until the pointer is seen
    std::atomic<float> hoverFrequencyHz { 0.0f };
    float readoutLevelMean = 0.0f;
    juce::int32 bandPeakRow = -1;               // analysis row of the readouts (two per pixel)
    juce::int32 selectionBandTop = 0;
    juce::int32 selectionBandBottom = 0;
    bool selectionBandEnabled = true;
    std::string mostFrequentNoteText;
    bool selectionBandLocked = false;
    bool readoutPinnedWhileFrozen = false;

    //==============================================================================
    // Fades: the timer eases these; the handlers set the targets.
    float hoverFadeAlpha = 0.0f;
    float hoverFadeTarget = 0.0f;
    float hoverFadeAuxTarget = 0.0f;
    float hoverFadeAuxAlpha = 0.0f;
    bool hoverFadeActive = false;
    float frequencyLabelsAlpha = 1.0f;
    bool lcrLabelsFading = false;
    float lcrLabelsAlpha = 0.0f;
    float gridLinesAlpha = 0.0f;
    juce::Colour fadeColorCurrent { 0xFF000000 };
    juce::Colour fadeColorTarget { 0xFF000000 };
    juce::Colour exitButtonColorFrom { juce::Colours::transparentBlack };
    juce::Colour exitButtonColorTo { juce::Colours::lightgrey };
    bool frequencyLabelsFading = false;
    float frequencyLabelsTargetAlpha = 0.0f;
    float lcrLabelsTargetAlpha = 1.0f;
    bool gridLinesFading = false;
    float gridLinesTargetAlpha = 1.0f;
    bool legendHoverActive = false;
    juce::int64 legendHoverStartMs = 0;         // 0: the pointer is not over the legend
    float exitButtonFade = 0.0f;
    bool oscGridLinesFading = false;
    float oscGridLinesAlpha = 0.0f;
    float oscGridLinesTargetAlpha = 1.0f;
    bool noteLabelsShown = true;
    bool initialFocusPending = true;
    juce::int32 initialFocusTicks = 0;
    // Ticks since the window opened: the clock that everything the window
    // averages, fades, decays or animates steps by (analysis/TickSteps.h).
    std::uint32_t timerTicks = 0;
    // The steps of the latest analysis frame: one per tick since the previous
    // frame, at least one (a tick that finds a snapshot while the audio counts
    // as stopped runs two frames, each a step as before).
    draxlin::ticks::TickClock frameTickClock;
    juce::int32 frameSteps = 1;
    // The tick the previous paint stepped to: takePaintSteps makes each
    // paint's steps from it (one per tick since, none between two ticks).
    draxlin::ticks::TickClock paintTickClock;

    //==============================================================================
    // State of the analysis frame (message thread and its joined workers).
    juce::int32 selectionBandHalfHeight = 0;    // set by the first analysis frame
    bool selectionBandInitialized = false;
    juce::int32 lastBandPeakRow = -1;
    juce::Image spectrogramAreaImage { juce::Image::ARGB, 732, 2, true }; // only its size is used
    bool captureArmed = false;
    bool captureComplete = false;
    // The readout histories (level, note cents, frequency, octave fraction) and
    // their means, re-summed from at most 100 entries so they cannot drift.
    draxlin::ReadoutAverager readoutAverager;
    float frequencyMean = 0.0f;
    float noteCentsMean = 0.0f;       // written by each readout update before it is read
    float octaveFractionMean = 0.0f;  // likewise
    std::vector<float> capturedMagnitudeLeft;
    std::vector<float> capturedMagnitudeRight;
    std::vector<float> rowFrequencies;
    juce::int32 lastSelectionBandTop = 0;
    juce::int32 lastSelectionBandBottom = 0;
    juce::int32 lastBandPeakRowForZoom = 0;
    bool bandPeakRowChanged = false;
    std::vector<SpectrogramPixelData> pixelRows;
    juce::int32 rowsPerPixel = 2;
    // Row mapping kept between frames: the main caches hold lanczosFirstFrame,
    // lanczosCacheKey, lanczosCacheSize, lastBottomBarHeight, the sample rate
    // and the two weight caches; the zoom caches zoomLanczosFirstFrame, the
    // sample rate and theirs. Decided on the message thread before the
    // mapping workers start; during the mapping each worker touches only its
    // own caches.
    draxlin::MainLanczosCaches mainLanczosCaches;
    draxlin::ZoomLanczosCaches zoomLanczosCaches;
    // This frame's grids (rowBinCounts, rowPeakBinLeft, rowPeakBinRight and the
    // zoom three) and the mapped frequencies, one per row: built by the live
    // frame, reused so no frame allocates them anew. The mapping workers write
    // them while the message thread waits.
    draxlin::RowGrid rowGrid;
    draxlin::RowGrid zoomRowGrid;
    std::vector<float> frameRowFrequencies;
    std::vector<float> zoomRowFrequencies;
    // Caches that depend only on the sample rate, the slope, the row count and
    // the displayed range; each is rebuilt when one of those changes.
    draxlin::SpectralTiltTable spectralTilt;
    draxlin::RowGridLayout rowGridLayout;
    draxlin::RowGridLayout zoomRowGridLayout;
    draxlin::RowFrequencyTable rowFrequencyTable;
    // The oscilloscope's input: a copy of the last snapshot this editor consumed,
    // taken while the ready flag was raised, so the scope paths never read the
    // processor's snapshot while the audio thread may write it.
    std::array<float, DRAXLINAudioProcessor::fifoSize> scopeSnapshotCopyLeft {};
    std::array<float, DRAXLINAudioProcessor::fifoSize> scopeSnapshotCopyRight {};
    std::array<float, DRAXLINAudioProcessor::fifoSize> scopeSnapshotCopyMid {};
    std::array<float, DRAXLINAudioProcessor::fifoSize> scopeSnapshotCopySide {};
    juce::uint32 analysisFramesRun = 0;   // frames since the window opened, live and replay
    // Where the frame's steps fan their work out: the process's worker pool,
    // shared by every open editor and joined when the last one closes. Tests
    // put in a pool of their own (one whose threads were refused runs
    // everything inline on the message thread).
    std::shared_ptr<draxlin::TaskRunner> workerPool = draxlin::sharedWorkerPool();
    juce::Path scopeLinePathLeft;
    juce::Path scopeLinePathRight;
    juce::Path scopeFillPathLeft;
    juce::Path scopeFillPathRight;
    std::vector<float> scopeReferenceWindow;
    bool selectionBandLockedSaved = false;
    bool scopeLeftActive = false;
    bool scopeRightActive = false;
    bool scopePeaksVisible = false;   // normalised view: the first trace's peak is at least the second's

    //==============================================================================
    // Painting: paint pass, selection band and band-lock icon.
    float selectionBandAlpha = 0.0f;
    float bandLockIconAlpha = 0.0f;
    // The band's left fade, rebuilt only when the band's alpha byte changes.
    juce::ColourGradient selectionBandGradient;
    juce::int32 selectionBandGradientAlpha = -1;
    // The lock icon's rounded box, rebuilt when the colour button moves or is pressed.
    juce::Path bandLockBoxPath;
    juce::Rectangle<float> bandLockBoxPathBounds;

    // Painting: cell grids (shared by both grid views) and their highlights.
    std::vector<std::vector<float>> cellAlpha;
    std::vector<std::vector<juce::Colour>> cellColor;
    std::vector<std::vector<float>> cellSize;
    std::vector<HighlightedRectangle> highlightedRectangles;
    // This paint's grid: drawCellGrid builds it, the strip and the note labels
    // read it later in the same paint. Kept as members so their storage is reused.
    draxlin::grid::GridGeometry gridGeometry;
    std::vector<int> gridRowPeak;                    // per grid row: index into pixelRows, -1 none
    std::vector<int> gridRowPeakColumn;              // per grid row: lit column, -1 none
    std::vector<std::uint8_t> gridLineRowFlags;      // per grid row: carries a grid line
    std::vector<std::uint8_t> gridLineColumnFlags;   // per grid column: carries a grid line
    bool showGridLines = false;                      // "gridLines" on, or its fade still visible
    float gridLinesFadeAlpha = 0.0f;                 // "currentGridLinesAlpha" as this paint read it
    // The cell workers' rectangle maps (one per worker, and the merged ones),
    // emptied but not freed between paints. Paint thread, and each worker its own map.
    std::vector<RectangleBatchMap> cellWorkerGridLineMaps;
    std::vector<RectangleBatchMap> cellWorkerCellMaps;
    RectangleBatchMap mergedGridLineMap;
    RectangleBatchMap mergedCellMap;
    // How the cell workers' row ranges run: empty runs them inline on the paint
    // thread (until a persistent pool carries them: a thread started per paint
    // costs more than its share of the cells); a launcher runs them on threads.

    // The steps of a grid paint (rendering/CellGrid.cpp, rendering/SidebarStrip.cpp).
    void buildHighlightedRectangles();
    void drawGridHoverOutlines (juce::Graphics&, float highlightRow);
    void drawSelectionBandMarks (juce::Graphics&);
    void updateGridLineSets();
    void drawGridCells (juce::Graphics&, const PaintSteps&);
    // Runs one phase's work over the row ranges of the workers, then merges their maps.
    void runCellPhase (const std::function<void (draxlin::grid::RowRange, RectangleBatchMap& gridLines,
                                                 RectangleBatchMap& cells)>& work);

    // Painting: grid note labels of the sidebar strip.
    std::vector<std::deque<float>> rowPitchHistories;
    juce::int32 lastGridRowCount = -1;
    juce::int32 lastBufferSpeed = 50;
    std::vector<NoteAndCents> groupNoteLabels = std::vector<NoteAndCents> (10, NoteAndCents { std::string(), 0 });
    std::vector<float> groupLabelY = std::vector<float> (10, 0.0f);
    std::vector<juce::Rectangle<float>> noteLabelRects;
    float noteLabelFontSize = 9.0f;
    float noteLabelAlpha = 1.0f;
    bool noteLabelsFading = false;
    bool noteLabelsFadeIn = false;
    float noteLabelsAlpha = 1.0f;
    float noteLabelsAlphaAux = 1.0f;
    juce::Rectangle<int> noteLabelToggleBounds;
    // Per grid row, this paint's note text (note name or averaged pitch) and integer.
    std::vector<NoteAndCents> gridRowNoteTexts;
    void prepareGridRowNoteTexts (const PaintSteps&); // rendering/GridNoteLabels.cpp, step of drawCellGrid
    void switchNoteMode();                            // rendering/GridNoteLabels.cpp: flips the mode, restarts the histories
    void restartNoteHistories();                      // rendering/GridNoteLabels.cpp

    // Painting: silence fade of the bar view.
    float silenceFadeCounter = 0.0f;
    float silenceFadeFactor = 1.0f;
    float silenceFadeFrames = 30.0f;
    // The edge shading's gradients, rebuilt when the bars they touch move.
    juce::ColourGradient topEdgeShading;
    juce::ColourGradient bottomEdgeShading;
    juce::int32 topEdgeShadingY = -1;
    juce::int32 bottomEdgeShadingY = -1;

    // Painting: frequency and L/C/R labels. The texts and rows are rebuilt
    // only when the displayed range or the display area changes.
    struct FrequencyLabelCache
    {
        float logMinFrequency = -1.0f, logMaxFrequency = -1.0f;
        juce::int32 topBarHeight = -1, areaHeight = -1;
        std::array<juce::String, 10> texts;
        std::array<juce::int32, 10> rows {};
    };
    FrequencyLabelCache frequencyLabelCache;
    juce::Font labelFont { 15.0f, juce::Font::bold };

    // Painting: colour legend cache, and the inputs it was last built from
    // (colours, dynamic range, brightness, sizes): unchanged inputs keep it.
    juce::Image dynamicRangeLegendImage;
    std::vector<float> legendImageKey;

    // Painting: oscilloscope fades and peak markers.
    float scopeLeftFade = 0.0f;
    float scopeRightFade = 0.0f;
    float peakMarkerAlpha = 0.0f;
    float peakMarkerWhiteMixLeft = 0.0f;
    float peakMarkerWhiteMixRight = 0.0f;
    // The traces' own rasteriser with its images of the bar, and the inputs its
    // vignette was painted from; false strokes and fills the paths instead.
    draxlin::scope::TraceRenderer scopeTraceRenderer;
    std::vector<float> scopeVignetteKey;
    bool scopeTracesRasterised = true;

    // Layers that change only with the window's size, the bars' heights or
    // the colours, kept as pictures (rendering/StaticLayers.cpp) and rebuilt
    // when what they show changes; false draws them afresh on every paint.
    struct StaticLayerCache
    {
        juce::Image image;
        std::vector<float> key;
        juce::Point<int> origin;
        int scale = 1;   // device pixels to the unit the picture was painted at
    };
    // Draws `paint` through the cache: rebuilt when `key` or the display scale
    // differs, drawn at `area`'s corner (an opaque layer may use an RGB image).
    void drawCachedLayer (juce::Graphics&, StaticLayerCache&, juce::Rectangle<int> area, std::initializer_list<float> key,
                          bool opaque, const std::function<void (juce::Graphics&)>& paint);
    bool staticLayersCached = true;
    StaticLayerCache topBarBackdropCache, topEdgeShadingCache, bottomEdgeShadingCache, logoDotCache;
    // The RMS readouts' box and fade strip (left, right), the sidebar's four
    // slider icons and the legend's cap.
    std::array<StaticLayerCache, 2> rmsBackdropCaches;
    std::array<StaticLayerCache, 5> sidebarIconCaches;

    // Child controls whose look changes only when they repaint themselves
    // (numeric fields, text buttons, the gear and the arrow) keep it as a
    // picture; false paints every child afresh on every repaint. Painting
    // applies the switch (rendering/ChildPictures.cpp). An option button's
    // picture holds its box only: its icon is drawn over the picture on
    // every paint, and painting a picture leaves icons out.
    void keepChildPicturesCurrent();
    bool childControlsBuffered = true;
    bool childControlsBufferedApplied = false;
    bool paintingChildPicture = false;
    // The icon of an option button over its box; nothing for other buttons (frame/LookAndFeel.cpp).
    void drawOptionIcon (juce::Graphics&, juce::Button&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown);
    // The frequency labels' glyphs as laid out for their texts and rows.
    std::array<juce::GlyphArrangement, 10> frequencyLabelGlyphs;
    bool frequencyLabelGlyphsValid = false;

    // Painting: top bar, sidebar chrome, hover values and the "Show RMS" switch.
    std::vector<std::vector<float>> groupGridCellAlpha;
    std::vector<std::vector<juce::Colour>> groupGridCellColor;
    float bottomBarEdgeAlpha = 0.0f;
    // The analysis frame's layout switch empties the hint and resets its fade.
    juce::String sidebarHintText;
    float sidebarHintAlpha = 0.0f;
    juce::int32 sidebarHintHoldFrames = 0;
    bool sidebarHintFadingIn = false;
    // When the RMS texts start hidden (window opening, preset load, reset) the
    // switch's alphas, its pupils and hover frames start at 0 as well.
    float showRmsHoverAlpha = 0.0f;
    float showRmsPupilAlpha = 0.0f;
    float rmsTextAlpha = 1.0f;
    float rmsBoxAlpha = 1.0f;
    juce::int32 showRmsHoverFrames = 0;
    bool showRmsHoverLatched = false;
    juce::Rectangle<float> showRmsSwitchBoundsLeft;
    juce::Rectangle<float> showRmsSwitchBoundsRight;
    // The logo and its tinted copy at the sizes they are drawn (released,
    // pressed), in device pixels of the display painted last: scaled once
    // from the large artwork per size and display scale, not on every paint.
    std::array<juce::Image, 2> logoDrawnImages;
    std::array<juce::Image, 2> tintedLogoDrawnImages;

    // Painting: level bars and RMS readouts of the top bar.
    LevelBarAnimation peakBarAnimLeft;
    LevelBarAnimation peakBarAnimRight;
    LevelBarAnimation peakBarAnimMid;
    LevelBarAnimation peakBarAnimSide;
    LevelBarAnimation rmsBarAnimLeft;
    LevelBarAnimation rmsBarAnimRight;
    juce::int32 levelBarAlphaBase = 255;
    std::array<float, 4> levelBarPositions {};     // left, right, mid, side
    float levelBarMinX = 0.0f;                     // the -48 dB end
    float levelBarMaxX = 0.0f;                     // the 0 dB end
    std::array<float, 4> meterDb {};
    std::array<float, 4> meterLastValidDb { -96.0f, -96.0f, -96.0f, -96.0f };
    std::array<juce::int32, 4> meterInvalidFrames {};
    bool meterFrozenCopy = false;
    std::array<float, 2> rmsDb {};
    std::vector<float> overPeakHistoryLeft;
    std::vector<float> overPeakHistoryRight;
    float overPeakMeanLeft = 0.0f;
    float overPeakMeanRight = 0.0f;
    std::vector<float> barSegmentDbLeft;
    std::vector<float> barSegmentDbRight;
    std::vector<float> barSegmentValueALeft;
    std::vector<float> barSegmentValueARight;
    std::vector<float> barSegmentValueBLeft;
    std::vector<float> barSegmentValueBRight;
    std::vector<bool> barSegmentLitLeft;
    std::vector<bool> barSegmentLitRight;
    juce::String peakTextLeft;
    juce::String peakTextRight;
    juce::String peakTextMid;
    juce::String peakTextSide;
    bool peakTextLeftNegative = false;
    bool peakTextRightNegative = false;
    bool peakTextMidNegative = false;
    bool peakTextSideNegative = false;
    juce::Rectangle<float> rmsTextBoxLeft;
    juce::Rectangle<float> rmsTextBoxRight;
    juce::Image rmsFadeImageLeft;
    juce::Image rmsFadeImageRight;
    std::array<bool, 2> rmsFadeImageBuilt {};
    // The paint's one reading of the processor's meters and what the bars'
    // last step left (rendering/PaintedMeters.h).
    draxlin::meters::PaintedMeters paintedMeters;

    // Painting: overload pulse of the level boxes.
    float overloadPulse = 0.0f;
    bool overloadRising = false;
    juce::int32 overloadQuietFrames = 0;
    // The boxes' rounded shapes, one per control, rebuilt when that control moves.
    std::array<juce::Path, 7> levelBoxPaths;
    std::array<juce::Rectangle<float>, 7> levelBoxPathBounds {};
    std::vector<juce::Rectangle<int>> visibleTopBarControlBounds = std::vector<juce::Rectangle<int>> (7);

    //==============================================================================
    // Controls: button, slider, pointer and drag state of the handlers.
    juce::ShapeButton* selectedColorButton = nullptr;  // the colour the picker edits
    float lastInputGainValue = -1.0f;
    float lastSlopeWeightValue = -1.0f;
    float lastBrightnessFloorValue = -1.0f;
    float lastDynamicRangeValue = -1.0f;
    bool sidebarTouchArmed = true;
    bool resizeCursorShown = false;
    bool mouseOverShowRmsSwitch = false;
    juce::Point<float> mouseDownPosition;
    float dragLastY = 0.0f;
    bool bottomBarDragActive = false;
    std::vector<juce::int32> bottomBarSnapHeights;
    draxlin::PointerCursor currentCursor = draxlin::PointerCursor::normal; // as last set through the platform

    // Pointer handlers' steps (controls/PointerHover.cpp, controls/MouseWheel.cpp,
    // controls/PressAndRelease.cpp, controls/Drags.cpp).
    void showCursor (draxlin::PointerCursor);
    void updatePointerCursor (juce::Point<float> position, int x, int y);
    void updateLegendHover (juce::Point<float> position);
    bool readoutsHiddenForPointer (int x, int y) const;
    // Flips a label or grid-line switch parameter, sets its target alpha (and the
    // editor's mirrors) and starts the fade.
    void toggleFadedSwitch (const draxlin::LabelSwitch&);

    // The edits a person makes in the window, told to the host once each. The
    // handlers open a span around what they do (controls/PersonEdits.h says
    // which edits are noted directly); the timer tells the host.
    draxlin::PersonEdits personEdits;
    // Stores the window size in the host parameters; a new size is a person's
    // resize (frame/Layout.cpp).
    void storeWindowSize (int width, int height);

    //==============================================================================
    // The look-and-feel of the editor component itself. Declared last: it goes
    // before every child control, after the editor has stopped using it.
    std::unique_ptr<CustomLookAndFeel> customLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DRAXLINAudioProcessorEditor)
};
