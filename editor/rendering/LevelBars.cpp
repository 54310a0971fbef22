#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/rendering/LevelBarMaths.h"
#include "editor/rendering/RgbColour.h"
#include "processor/ParameterAccess.h"

#include <algorithm>
#include <cmath>

namespace meters = draxlin::meters;
namespace display = draxlin::geometry;

namespace
{
constexpr int leftSide = 0;
constexpr int rightSide = 1;
constexpr int midBar = 2;
constexpr int sideBar = 3;

using Meter = draxlin::meters::MeterReading;

// The hand-backs of the processor's peak holds, in the order of their meters.
constexpr draxlin::PeakHoldHandBack DRAXLINAudioProcessor::*peakHoldHandBacks[] {
    &DRAXLINAudioProcessor::peakHoldLeftHandBack,
    &DRAXLINAudioProcessor::peakHoldRightHandBack,
    &DRAXLINAudioProcessor::peakHoldSideHandBack,
};

constexpr float meterFontHeight = 9.0f;
constexpr float textStartOffset = 3.0f;       // a peak text starts this far right of its dot
constexpr float textLimitInset = 10.0f - 2.0f; // and must end this far left of the window's edge
constexpr int rmsBoxHeight = 15;
constexpr int rmsFadeStripWidth = 10;

int trunc (float v) noexcept { return static_cast<int> (v); }

// Where an RMS readout's fade strip starts: its box reaches to the right end
// of the "Show RMS" switch beside it.
int readoutStripX (float switchRight) noexcept
{
    return trunc (std::max (switchRight, 0.0f) + 1.0f);
}

// What an RMS readout covers: its box, reaching to the right end of the
// "Show RMS" switch beside it, and the fade strip after the box (on the left,
// as tall as the top bar's lower part).
struct ReadoutCover
{
    juce::Rectangle<int> box, strip;
};

ReadoutCover readoutCover (bool left, float minX, int barY, float switchRight, int topBarHeight) noexcept
{
    constexpr float boxInset = 3.0f;
    constexpr int rightBoxBelow = 4;
    constexpr int leftStripShorterThanBar = 51;
    const float boxX = minX + boxInset;
    const int boxY = left ? barY - rmsBoxHeight : barY + rightBoxBelow;
    const int stripHeight = left ? topBarHeight - leftStripShorterThanBar : rmsBoxHeight;
    return { { trunc (boxX), boxY, trunc (std::max (0.0f, switchRight - boxX) + 1.0f), rmsBoxHeight },
             { readoutStripX (switchRight), boxY, rmsFadeStripWidth, std::max (0, stripHeight) } };
}

float rowYFor (int side, int barY) noexcept
{
    constexpr int leftRowAbove = 8;
    constexpr int rightRowBelow = 12;
    return static_cast<float> (side == leftSide ? barY - leftRowAbove : barY + rightRowBelow);
}

// A fade strip: ten columns from opaque to nearly transparent.
void applyFadeColumns (juce::Image& image)
{
    constexpr float alphaStepPerColumn = 25.5f;
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = static_cast<juce::uint8> (static_cast<int> (255.0f - alphaStepPerColumn * static_cast<float> (x)));
            pixels.setPixelColour (x, y, pixels.getPixelColour (x, y).withAlpha (alpha));
        }
}
} // namespace

// Named for the level boxes' rounded rectangles, this draws the whole meter
// section of the top bar: the controls are laid out again first (the boxes sit
// under them), then the level boxes, then the level bars on their geometry.
void DRAXLINAudioProcessorEditor::drawRoundedRectangles (juce::Graphics& g, const PaintSteps& steps)
{
    adjustButtonAndTextboxPositions();
    const auto geometry = paintLevelBoxesAndOverloadPulse (g, steps);
    paintLevelBars (g, geometry, steps);
}

// The oscilloscope's peak markers and the headphone icon are drawn before the
// meters and read what the meters' last step left. A paint after several ticks
// takes all of its meter steps but the last here, at its start, so those
// layers show what the last of as many paints, one per tick, would have shown;
// the meters' own layer takes the last step and draws. The level boxes' rings
// are read only where they are drawn and take all their steps there. The
// meters are read here, once: the last step and the holds handed back as shown
// use this reading, whatever blocks land while the paint runs.
DRAXLINAudioProcessorEditor::PaintSteps DRAXLINAudioProcessorEditor::stepMetersAhead (PaintSteps steps)
{
    const int ahead = steps.stepsBeforeDrawn();
    if (ahead <= 0)
        return steps;

    adjustButtonAndTextboxPositions();
    stepOverloadPulse (ahead);
    steps.metersAhead = ahead;

    const auto geometry = levelMeterGeometry();
    if (geometry.minX == -1 || geometry.maxRight == -1 || geometry.barY == -1)
        return steps;

    readProcessorMeters();
    const bool drawingOn = ! settingsPanelOpen && topBarHeight != 0;
    for (int i = 0; i < ahead; ++i)
        paintedMeters.lastStep = stepLevelBars (geometry, drawingOn);
    updateScopePeakTexts (paintedMeters.lastStep);
    return steps;
}

void DRAXLINAudioProcessorEditor::paintLevelBars (juce::Graphics& g, const LevelMeterGeometry& geometry, const PaintSteps& steps)
{
    // No geometry (no visible control, or controls of no width): nothing is
    // read, reset or updated, and the ends the oscilloscope reads stay those of
    // the last meter that had a length.
    if (geometry.minX == -1 || geometry.maxRight == -1 || geometry.barY == -1)
        return;

    // Each tick's step on the meters as this paint read them: a block that
    // arrived since the previous paint holds the audio of the ticks in
    // between. A paint that stepped them ahead read them then; a repaint
    // between two ticks reads nothing and draws what the last step left.
    const bool drawingOn = ! settingsPanelOpen && topBarHeight != 0;
    const int stepsHere = steps.metersAtTheirLayer();
    if (stepsHere > 0 && steps.metersAhead == 0)
        readProcessorMeters();
    for (int i = 0; i < stepsHere; ++i)
        paintedMeters.lastStep = stepLevelBars (geometry, drawingOn);
    const auto& step = paintedMeters.lastStep;
    updateScopePeakTexts (step);

    // The readouts show the "Show RMS" switch as it stood one tick ago: the
    // switch, drawn after them, takes this paint's last step.
    const auto look = drawingOn ? rmsReadoutLook (steps) : RmsReadoutLook {};
    paintLevelBarSide (g, geometry, leftSide, drawingOn, step, look);
    paintLevelBarSide (g, geometry, rightSide, drawingOn, step, look);

    if (isOscMidSideActive)
        showMidSideBars (g, step);
}

void DRAXLINAudioProcessorEditor::readProcessorMeters()
{
    // Read on every paint that steps, frozen or not: the resets compare with
    // what the meters hold now. Compared with a reading from before a freeze
    // they would fail on every frozen paint, and the holds would carry the
    // whole freeze's maximum past it.
    paintedMeters.reading = meters::readMeters (audioProcessor, static_cast<float> (inputGainSlider.getValue()));
}

// The meters as read, in dB, for one step of the bars. Taken again for every
// step of a paint, as every paint took them before: a frozen meter keeps the
// values its bars were stepped on, and a vanished peak keeps its last value
// for five steps.
void DRAXLINAudioProcessorEditor::convertMeterReadings()
{
    // While frozen the bars settle on the values shown last.
    if (! meterFrozenCopy)
    {
        rmsDb = paintedMeters.reading.rmsDb;
        meterDb = paintedMeters.reading.peakDb;
    }

    if (audioProcessor.monoActive.load (std::memory_order_relaxed))
    {
        const float mean = (meterDb[leftSide] + meterDb[rightSide]) * 0.5f;
        meterDb.fill (mean);
        rmsDb[1] = rmsDb[0];
    }

    for (auto& db : rmsDb)
        db = meters::floorRmsDb (db);

    for (size_t k = 0; k < meterDb.size(); ++k)
        meterDb[k] = meters::validatePeakDb (meterDb[k], meterLastValidDb[k], meterInvalidFrames[k]);

    meterFrozenCopy = isFrozen;
}

float DRAXLINAudioProcessorEditor::stepPeakBar (int bar, LevelBarAnimation& a, const LevelMeterGeometry& geometry)
{
    const auto minX = static_cast<float> (geometry.minX);
    const auto maxRight = static_cast<float> (geometry.maxRight);
    const float width = maxRight - minX;

    const float db = meterDb[static_cast<size_t> (bar)];
    meters::stepPeakFade (a, db);

    const float clamped = juce::jlimit (meters::floorDb, 0.0f, db);
    meterDb[static_cast<size_t> (bar)] = clamped;
    const float fraction = meters::fractionForDb (clamped);
    const float targetX = minX + width * fraction;

    meters::retarget (a, targetX, false);
    meters::moveMarker (a, targetX);
    a.position = juce::jlimit (minX, maxRight, a.position);
    levelBarPositions[static_cast<size_t> (bar)] = a.position;
    levelBarMinX = minX;
    levelBarMaxX = maxRight;
    meters::glideFraction (a, fraction);
    return db;
}

// One tick's step of every level bar on the meters as this paint read them:
// all that a paint did to the bars before it drew them.
DRAXLINAudioProcessorEditor::LevelBarsStep DRAXLINAudioProcessorEditor::stepLevelBars (const LevelMeterGeometry& geometry,
                                                                                      bool drawingOn)
{
    convertMeterReadings();

    LevelBarsStep step;
    for (const int side : { leftSide, rightSide })
    {
        const bool left = side == leftSide;
        const float db = stepPeakBar (side, left ? peakBarAnimLeft : peakBarAnimRight, geometry);
        step.peakDb[static_cast<size_t> (side)] = db;

        // The shown peak: over full scale, the mean of the recent overs.
        if (db > 0.0f)
            (left ? overPeakMeanLeft : overPeakMeanRight) = meters::pushOverPeak (left ? overPeakHistoryLeft : overPeakHistoryRight,
                                                                                  db, bufferSpeed);

        // With drawing off the ladders, RMS bars and readouts stand still.
        if (drawingOn)
            step.rmsMeanDb[static_cast<size_t> (side)] = stepSegmentLadder (geometry, side);
    }

    if (isOscMidSideActive)
    {
        step.peakDb[midBar] = stepPeakBar (midBar, peakBarAnimMid, geometry);
        step.peakDb[sideBar] = stepPeakBar (sideBar, peakBarAnimSide, geometry);
    }
    return step;
}

void DRAXLINAudioProcessorEditor::paintLevelBarSide (juce::Graphics& g, const LevelMeterGeometry& geometry, int side,
                                                     bool drawingOn, const LevelBarsStep& step, const RmsReadoutLook& look)
{
    const bool left = side == leftSide;
    auto& peakBar = left ? peakBarAnimLeft : peakBarAnimRight;
    const float rowY = rowYFor (side, geometry.barY);
    const auto colorOne = draxlin::opaqueRgb (colorOneButtonRgb);
    const auto colorTwo = draxlin::opaqueRgb (colorTwoButtonRgb);

    const float db = step.peakDb[static_cast<size_t> (side)];
    const float clamped = meterDb[static_cast<size_t> (side)];

    // The peak dot.
    if (drawingOn)
    {
        g.setColour (colorTwo.interpolatedWith (colorOne, peakBar.smoothedFraction).withAlpha (peakBar.fade));
        const float radius = peakBar.fade + 2.0f;
        g.fillEllipse (peakBar.position - radius, rowY - radius, 2.0f * radius, 2.0f * radius);
    }
    g.setColour (juce::Colours::white.withAlpha (peakBar.fade));
    g.setFont (juce::Font (meterFontHeight, juce::Font::bold));

    // The shown peak: over full scale, the mean of the recent overs.
    const float shown = db > 0.0f ? (left ? overPeakMeanLeft : overPeakMeanRight) : clamped;

    // The peak text, and its twin with the oscilloscope's gain offsets for the scope's labels.
    const auto widthOf = [this] (const juce::String& text) { return calculateStringWidth (text, fontMetrics9Bold); };
    const float startX = peakBar.position + textStartOffset;
    const float limitX = static_cast<float> (getWidth()) - textLimitInset;
    const auto fitted = meters::fitDbText (shown, startX, limitX, widthOf);

    const float shift = meters::peakTextShift (startX, static_cast<float> (geometry.maxRight), fitted.width,
                                               static_cast<float> (getWidth()));
    const float textY = left ? rowY - shift : rowY + shift;

    if (drawingOn)
    {
        const juce::Rectangle<int> textArea (trunc (startX), trunc (textY - 10.0f), trunc (fitted.width + 1.0f), 20);
        const auto drawPeakText = [&]
        {
            constexpr float minusFrom = 2.0f, minusTo = 4.0f;
            if (shown < 0.0f)
                g.drawLine (static_cast<float> (trunc (startX + minusFrom)), static_cast<float> (trunc (textY)),
                            static_cast<float> (trunc (startX + minusTo)), static_cast<float> (trunc (textY)));
            g.drawText (fitted.text, textArea, juce::Justification::centredLeft, true);
        };

        // A falling marker's text slides under the RMS readout, drawn next.
        // The box covers what runs under it, but its fade strip would let
        // letters through (a stray grey "B" beside the readout, which a
        // paint at large host blocks holds for 170 ms): the text is clipped
        // at the box's and the strip's edges, and under them it shows only as
        // far as the box, while it fades, lets what lies under it show. A text
        // clear of both, or a box faded out, needs no clipping.
        const float switchRight = (left ? showRmsSwitchBoundsLeft : showRmsSwitchBoundsRight).getRight();
        const auto cover = readoutCover (left, static_cast<float> (geometry.minX), geometry.barY, switchRight, topBarHeight);
        const bool underCover = look.boxAlpha > 0.0f && (textArea.intersects (cover.box) || textArea.intersects (cover.strip));
        if (! underCover)
            drawPeakText();
        else
        {
            {
                const juce::Graphics::ScopedSaveState outside (g);
                g.excludeClipRegion (cover.box);
                g.excludeClipRegion (cover.strip);
                drawPeakText();
            }
            if (look.boxAlpha < 1.0f)
            {
                const juce::Graphics::ScopedSaveState under (g);
                juce::RectangleList<int> covered (cover.box);
                covered.add (cover.strip);
                g.reduceClipRegion (covered);
                g.setColour (juce::Colours::white.withAlpha (peakBar.fade * (1.0f - look.boxAlpha)));
                drawPeakText();
            }
        }

        paintSegmentLadder (g, geometry, side);
        paintRmsReadout (g, geometry, side, step.rmsMeanDb[static_cast<size_t> (side)], look);
    }

    // Shown meters start afresh: with the next block while the audio runs,
    // here once it has stopped (see PeakHoldHandBack).
    if (peakBar.reached)
    {
        releaseShownHold (left ? Meter::peakLeft : Meter::peakRight);
        peakBar.reached = false;
    }
    auto& rmsBar = left ? rmsBarAnimLeft : rmsBarAnimRight;
    if (rmsBar.reached)
    {
        const auto& reading = paintedMeters.reading;
        meters::releaseShownRms (left ? audioProcessor.rmsLeft : audioProcessor.rmsRight,
                                 reading.linear[left ? Meter::rmsLeft : Meter::rmsRight], reading.audioRuns);
        rmsBar.reached = false;
    }
}

void DRAXLINAudioProcessorEditor::releaseShownHold (int meter)
{
    auto& handBack = audioProcessor.*peakHoldHandBacks[static_cast<size_t> (meter - Meter::peakLeft)];
    const auto& reading = paintedMeters.reading;
    handBack.handBack (reading.linear[static_cast<size_t> (meter)], reading.audioRuns);
}

// The RMS history, the RMS bar and the segments' brightening and decay;
// returns the mean of the history, the RMS readout's level.
float DRAXLINAudioProcessorEditor::stepSegmentLadder (const LevelMeterGeometry& geometry, int side)
{
    const bool left = side == leftSide;
    const auto minX = static_cast<float> (geometry.minX);
    const auto maxRight = static_cast<float> (geometry.maxRight);
    const float width = maxRight - minX;
    const auto& peakBar = left ? peakBarAnimLeft : peakBarAnimRight;
    auto& rmsBar = left ? rmsBarAnimLeft : rmsBarAnimRight;

    const display::MeterGeometry meter { geometry.minX, geometry.maxRight, geometry.barY };
    const int n = display::meterSegmentCount (getWidth(), levelBarAlphaBase);
    auto& lit = left ? barSegmentLitLeft : barSegmentLitRight;
    auto& brightness = left ? barSegmentValueALeft : barSegmentValueARight;
    auto& size = left ? barSegmentValueBLeft : barSegmentValueBRight;
    lit.resize (static_cast<size_t> (n), false);
    brightness.resize (static_cast<size_t> (n), 0.0f);
    size.resize (static_cast<size_t> (n), 0.0f);

    // RMS bar: the mean of the last n readings, glided like a peak marker.
    const float rmsMeanDb = meters::pushRmsHistory (left ? barSegmentDbLeft : barSegmentDbRight, n, rmsDb[static_cast<size_t> (side)]);
    const float rmsBarFraction = meters::rmsFraction (rmsMeanDb);
    const float clampedRms = juce::jlimit (meters::floorDb, 0.0f, rmsDb[static_cast<size_t> (side)]);
    rmsDb[static_cast<size_t> (side)] = clampedRms;

    const float rmsTargetX = minX + width * rmsBarFraction;
    meters::retarget (rmsBar, rmsTargetX, true);
    meters::moveMarker (rmsBar, rmsTargetX);
    meters::glideFraction (rmsBar, rmsBarFraction);
    rmsBar.position = juce::jlimit (minX, maxRight, rmsBar.position);

    // The segment nearest the RMS level starts brightening.
    const float litX = minX + width * meters::fractionForDb (clampedRms);
    int nearest = 0;
    float nearestDistance = std::abs (litX - display::meterSegmentX (meter, n, 0));
    for (int i = 1; i < n; ++i)
    {
        const float distance = std::abs (litX - display::meterSegmentX (meter, n, i));
        if (distance < nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    lit[static_cast<size_t> (nearest)] = true;

    for (int i = 0; i < n; ++i)
    {
        const auto k = static_cast<size_t> (i);
        meters::SegmentState s { brightness[k], size[k], lit[k] };
        meters::stepSegment (s, display::meterSegmentX (meter, n, i) > peakBar.position);
        brightness[k] = s.brightness;
        size[k] = s.size;
        lit[k] = s.lit;
    }
    return rmsMeanDb;
}

void DRAXLINAudioProcessorEditor::paintSegmentLadder (juce::Graphics& g, const LevelMeterGeometry& geometry, int side)
{
    const bool left = side == leftSide;
    const auto minX = static_cast<float> (geometry.minX);
    const auto maxRight = static_cast<float> (geometry.maxRight);
    const float width = maxRight - minX;
    const float rowY = rowYFor (side, geometry.barY);
    const auto colorOne = draxlin::opaqueRgb (colorOneButtonRgb);
    const auto colorTwo = draxlin::opaqueRgb (colorTwoButtonRgb);
    const auto& peakBar = left ? peakBarAnimLeft : peakBarAnimRight;
    const auto& rmsBar = left ? rmsBarAnimLeft : rmsBarAnimRight;

    g.setColour (colorTwo.interpolatedWith (colorOne, rmsBar.smoothedFraction).withAlpha (peakBar.fade));
    constexpr float markerSize = 4.0f;
    const float markerY = static_cast<float> (left ? geometry.barY - 5 : geometry.barY + 5);
    g.fillEllipse (rmsBar.position - 2.0f, markerY, markerSize, markerSize);

    const display::MeterGeometry meter { geometry.minX, geometry.maxRight, geometry.barY };
    const auto& brightness = left ? barSegmentValueALeft : barSegmentValueARight;
    const auto& size = left ? barSegmentValueBLeft : barSegmentValueBRight;
    const auto n = static_cast<int> (brightness.size());

    constexpr float visibleAbove = 0.01f;
    constexpr float segmentSize = 4.0f;
    constexpr float roundedFrom = 3.0f;
    for (int i = 0; i < n; ++i)
    {
        const auto k = static_cast<size_t> (i);
        if (brightness[k] <= visibleAbove)
            continue;

        const float x = display::meterSegmentX (meter, n, i);
        const float proportion = width > 0.0f ? (x - minX) / width : 0.0f;
        g.setColour (colorTwo.interpolatedWith (colorOne, proportion).withAlpha (brightness[k]));

        // The two end segments are never drawn.
        if (i == 0 || i == n - 1)
            continue;

        const float z = segmentSize * size[k];
        const float half = 0.5f * z;
        if (z >= roundedFrom)
            g.fillRoundedRectangle (x - half, rowY - half, z, z, z - roundedFrom);
        else
            g.fillRect (x - half, rowY - half, z, z);
    }
}

void DRAXLINAudioProcessorEditor::paintRmsReadout (juce::Graphics& g, const LevelMeterGeometry& geometry, int side,
                                                   float rmsMeanDb, const RmsReadoutLook& look)
{
    const bool left = side == leftSide;
    const auto minX = static_cast<float> (geometry.minX);
    const int barY = geometry.barY;
    const auto& peakBar = left ? peakBarAnimLeft : peakBarAnimRight;

    const auto text = meters::rmsReadoutText (rmsMeanDb, look.showValues);
    const float textWidth = calculateStringWidth (text, fontMetrics9Bold);
    const float boxX = minX + 3.0f;
    const display::MeterGeometry meter { geometry.minX, geometry.maxRight, geometry.barY };
    const auto box = left ? display::rmsTextBoxLeft (meter, textWidth) : display::rmsTextBoxRight (meter, textWidth);
    (left ? rmsTextBoxLeft : rmsTextBoxRight) = box;

    // The box reaches to the switch's right end and fades out after it.
    const float switchRight = (left ? showRmsSwitchBoundsLeft : showRmsSwitchBoundsRight).getRight();
    const auto cover = readoutCover (left, minX, barY, switchRight, topBarHeight);
    const auto& background = cover.box;
    const auto& strip = cover.strip;
    const auto boxAlpha = static_cast<juce::uint8> (juce::jlimit (0, 255, static_cast<int> (look.boxAlpha * 255.0f)));
    const int topBarFadeHeight = topBarHeight - 40;

    // The box and its fade strip change only with the layout and the box's
    // fade: kept as a picture, drawn under the text on every paint.
    const int destHeight = left ? topBarHeight - 51 : rmsBoxHeight;
    const auto paintBackdrop = [&] (juce::Graphics& layer)
    {
        if (left)
        {
            layer.setGradientFill (juce::ColourGradient (juce::Colour ((juce::uint8) 0x28, (juce::uint8) 0x28, (juce::uint8) 0x28, boxAlpha), 0.0f, 0.0f,
                                                         juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, boxAlpha), 0.0f, static_cast<float> (topBarFadeHeight), false));
            layer.fillRect (background);

            if (! rmsFadeImageBuilt[0] && topBarFadeHeight > 0)
            {
                rmsFadeImageLeft = juce::Image (juce::Image::ARGB, rmsFadeStripWidth, topBarFadeHeight, true);
                {
                    juce::Graphics ig (rmsFadeImageLeft);
                    ig.setGradientFill (juce::ColourGradient (juce::Colour (0xFF282828), 0.0f, 0.0f, juce::Colours::black, 0.0f,
                                                              static_cast<float> (topBarFadeHeight), false));
                    ig.fillAll();
                }
                applyFadeColumns (rmsFadeImageLeft);
                rmsFadeImageBuilt[0] = true;
            }

            if (rmsFadeImageLeft.isValid() && destHeight > 0 && topBarFadeHeight > 0)
            {
                layer.setOpacity (look.boxAlpha);
                layer.drawImage (rmsFadeImageLeft, strip.getX(), strip.getY(), rmsFadeStripWidth, destHeight,
                                 0, barY - rmsBoxHeight, rmsFadeStripWidth, topBarFadeHeight);
            }
        }
        else
        {
            layer.setColour (juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, boxAlpha));
            layer.fillRect (background);

            if (! rmsFadeImageBuilt[1])
            {
                rmsFadeImageRight = juce::Image (juce::Image::ARGB, rmsFadeStripWidth, rmsBoxHeight, true);
                rmsFadeImageRight.clear (rmsFadeImageRight.getBounds(), juce::Colours::black);
                applyFadeColumns (rmsFadeImageRight);
                rmsFadeImageBuilt[1] = true;
            }

            layer.setOpacity (look.boxAlpha);
            layer.drawImage (rmsFadeImageRight, strip.getX(), strip.getY(), rmsFadeStripWidth, rmsBoxHeight, 0, 0, rmsFadeStripWidth, rmsBoxHeight);
        }
    };
    // One picture while the strip continues the box, as it does once the
    // switch has been placed after the text; until then the strip lies apart
    // and both are drawn afresh. The strips' images are built once, so the
    // key need not name them.
    if (strip.isEmpty() || strip.getX() == background.getRight())
        drawCachedLayer (g, rmsBackdropCaches[static_cast<size_t> (side)], background.getUnion (strip),
                         { static_cast<float> (background.getX()), static_cast<float> (background.getY()),
                           static_cast<float> (background.getWidth()), static_cast<float> (strip.getX()),
                           static_cast<float> (strip.getY()), static_cast<float> (destHeight),
                           static_cast<float> (topBarHeight), look.boxAlpha },
                         false, paintBackdrop);
    else
        paintBackdrop (g);

    g.setColour (juce::Colours::white.withAlpha (std::min (look.textAlpha, peakBar.fade)));
    g.drawText (text, trunc (boxX), left ? barY - 18 : barY + 2, trunc (textWidth), 20, juce::Justification::centredLeft, true);

    if (rmsMeanDb < 0.0f && look.showValues)
    {
        constexpr float minusFrom = 26.0f, minusTo = 28.0f; // before the number, after "RMS:"
        const float rowY = rowYFor (side, barY);
        g.drawLine (static_cast<float> (trunc (minX + minusFrom)), rowY, static_cast<float> (trunc (minX + minusTo)), rowY);
    }
}

// Mid and side are not drawn: their positions, fades and texts feed the
// oscilloscope's peak markers in the mid/side view.
// The texts of the oscilloscope's peak labels, from the bars as their last
// step left them: left and right with the scope's gain offsets, mid and side
// (while shown) as they are.
void DRAXLINAudioProcessorEditor::updateScopePeakTexts (const LevelBarsStep& step)
{
    const auto widthOf = [this] (const juce::String& text) { return calculateStringWidth (text, fontMetrics9Bold); };
    const float limitX = static_cast<float> (getWidth()) - textLimitInset;
    const auto& parameters = audioProcessor.parameters;

    for (const int side : { leftSide, rightSide })
    {
        const bool left = side == leftSide;
        const float db = step.peakDb[static_cast<size_t> (side)];
        const float shown = db > 0.0f ? (left ? overPeakMeanLeft : overPeakMeanRight) : meterDb[static_cast<size_t> (side)];
        const float startX = (left ? peakBarAnimLeft : peakBarAnimRight).position + textStartOffset;
        const float offsetDb = parameters.number (left ? draxlin::paramId::leftAmpOsc : draxlin::paramId::rightAmpOsc) + shown
                               + parameters.number (draxlin::paramId::stereoAmpOsc);
        (left ? peakTextLeft : peakTextRight) = meters::fitDbText (offsetDb, startX, limitX, widthOf).text;
        (left ? peakTextLeftNegative : peakTextRightNegative) = offsetDb < 0.0f;
    }

    if (! isOscMidSideActive)
        return;

    for (const int bar : { midBar, sideBar })
    {
        const auto& a = bar == midBar ? peakBarAnimMid : peakBarAnimSide;
        const float db = step.peakDb[static_cast<size_t> (bar)];
        const float shown = db > 0.0f ? db : meterDb[static_cast<size_t> (bar)];
        (bar == midBar ? peakTextMid : peakTextSide) = meters::fitDbText (shown, a.position + textStartOffset, limitX, widthOf).text;
        (bar == midBar ? peakTextMidNegative : peakTextSideNegative) = shown < 0.0f;
    }
}

void DRAXLINAudioProcessorEditor::showMidSideBars (juce::Graphics& g, const LevelBarsStep&)
{
    for (const int bar : { midBar, sideBar })
    {
        auto& a = bar == midBar ? peakBarAnimMid : peakBarAnimSide;
        g.setFont (juce::Font (meterFontHeight, juce::Font::bold));

        if (a.reached)
        {
            if (bar == midBar)
            {
                releaseShownHold (Meter::peakLeft);
                releaseShownHold (Meter::peakRight);
            }
            else
            {
                releaseShownHold (Meter::peakSide);
            }
            a.reached = false;
        }
    }
}
