#pragma once

#include "editor/analysis/RowGrid.h"
#include "editor/analysis/RowLevelAndColor.h"
#include "editor/analysis/RowRecord.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace draxlin::test
{
// The defaults the editor opens with: window 714 x 595 with 90-pixel bars, so
// 415 display rows, 830 analysis rows and an analysis width of 713 pixels.
struct PipelineSettings
{
    double sampleRate = 44100.0;
    int rows = 830;
    int analysisWidth = 713;
    float logMinFrequency = std::log10 (20.0f);
    float logMaxFrequency = std::log10 (20480.0f);
    float slopeDbPerOctave = 4.5f;
    double inputGainDb = 0.0;
};

struct PipelineResult
{
    std::vector<float> binMagnitudesLeft, binMagnitudesRight; // work-buffer sized
    RowGrid grid;
    std::vector<float> rowMagnitudesLeft, rowMagnitudesRight, rowPhasesLeft, rowPhasesRight;
    std::vector<float> rowFrequenciesHz; // from the mapping (peak-bin frequencies)
    std::vector<RowRecord> records;
};

RowColorSettings defaultColorSettings();

// One live frame's analysis of 16384 samples per channel: the processor's
// window, JUCE's real FFT, magnitudes with gain and tilt, grid, mapping (fresh
// caches, phases taken from the transform), records, level and colour.
PipelineResult analyse (const std::vector<float>& left, const std::vector<float>& right, const PipelineSettings& settings = {});

std::vector<float> sine (double frequencyHz, double sampleRate, float amplitude, double phaseRadians = 0.0);
std::vector<float> noise (uint32_t seed, float amplitude);
std::vector<float> scaled (const std::vector<float>& signal, float factor);

// Frequency of bin k.
inline double binHz (int bin, double sampleRate) { return bin * sampleRate / 16384.0; }
} // namespace draxlin::test
