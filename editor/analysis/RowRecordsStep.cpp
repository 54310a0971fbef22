#include "editor/analysis/RowLevelAndColor.h"
#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/frame/PluginEditor.h"

// Steps 18 and 20 of a live frame: one record per analysis row with its
// horizontal extent, bin flag and frequency, then the per-row pass that gives
// each record its level and colour, with the capture, the readouts and the
// layout switch at their places in the row order.

namespace
{
std::array<std::uint8_t, 3> rgbOf (const std::vector<juce::uint8>& rgb)
{
    // The editor fills the colours as it opens; until then they read as black.
    if (rgb.size() < 3)
        return { 0, 0, 0 };
    return { rgb[0], rgb[1], rgb[2] };
}
} // namespace

void DRAXLINAudioProcessorEditor::buildFrameRecords (const AnalysisFrameValues& frame, bool rowsMapped)
{
    const auto& rowBuffers = draxlin::SpectrumWorkBuffers::rowBuffers();
    rowFrequencyTable.prepare (frame.analysisRows, logMinFrequency, logMaxFrequency);

    if (rowsMapped)
    {
        draxlin::buildRowRecords ({ frame.analysisRows, frame.analysisWidth, rowGrid.rowBinCounts.data(),
                                    rowBuffers.interpolated_L_absFreqSpectrum.data(),
                                    rowBuffers.interpolated_R_absFreqSpectrum.data(),
                                    rowBuffers.interpolated_L_PhaseSpectrum.data(),
                                    rowBuffers.interpolated_R_PhaseSpectrum.data(), rowFrequencyTable.frequenciesHz() },
                                  pixelRows);
        return;
    }

    // No mapping: every row silent at the centre (the integer half of the width,
    // where a balanced row sits).
    const auto centre = static_cast<float> (frame.analysisWidth / 2);
    pixelRows.assign (static_cast<std::size_t> (frame.analysisRows), SpectrogramPixelData {});
    for (std::size_t row = 0; row < pixelRows.size(); ++row)
    {
        pixelRows[row].xStart = centre;
        pixelRows[row].xEnd = centre;
        pixelRows[row].frequencyHz = rowFrequencyTable.frequenciesHz()[row];
    }
}

void DRAXLINAudioProcessorEditor::runRowLevelAndColorPass (const AnalysisFrameValues& frame, bool rowsMapped)
{
    const auto& rowBuffers = draxlin::SpectrumWorkBuffers::rowBuffers();
    const float* leftMagnitudes = rowBuffers.interpolated_L_absFreqSpectrum.data();
    const float* rightMagnitudes = rowBuffers.interpolated_R_absFreqSpectrum.data();

    // Read once: nothing in the pass changes the colours or the range.
    const draxlin::RowColorSettings colors { rgbOf (colorOneRgb), rgbOf (colorTwoRgb), dynamicRangeLinear,
                                             dynamicRangeDb, brightnessFloorValue };

    for (int row = 0; row < frame.analysisRows; ++row)
    {
        const auto r = static_cast<std::size_t> (row);
        // Read after the band-peak step, which may have raised the band's rows.
        const float left = leftMagnitudes[r];
        const float right = rightMagnitudes[r];

        captureRowForFreeze (row, left, right);

        const auto level = draxlin::rowLevel (left, right);
        pixelRows[r].level = level.level;

        if (rowsMapped && row == bandPeakRow)
            updateReadouts (left, right, frameRowFrequencies[r]);

        // Consumed on the first row, so the readouts of every later row already
        // see the new layout.
        if (displayModeRequest)
            carryOutDisplayModeChange();

        pixelRows[r].color = draxlin::rowColor (level, colors);
    }
}
