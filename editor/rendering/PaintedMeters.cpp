/*
 * Takes one snapshot of the processor's meter atomics for a paint. It keeps the raw linear values
 * as read and converts them to dB with the input gain applied.
 */
#include "editor/rendering/PaintedMeters.h"

#include "editor/rendering/LevelBarMaths.h"
#include "processor/PluginProcessor.h"

namespace draxlin::meters
{
MeterReading readMeters (const DRAXLINAudioProcessor& p, float inputGainDb)
{
    MeterReading r;
    r.audioRuns = p.audioActive.load();
    // Stored unsanitized, in Meter enum order, so a hold handed back later is compared with
    // exactly what was read.
    r.linear = { p.rmsLeft.load (std::memory_order_relaxed), p.rmsRight.load (std::memory_order_relaxed),
                 p.peakHoldLeft.load (std::memory_order_relaxed), p.peakHoldRight.load (std::memory_order_relaxed),
                 p.peakHoldSide.load (std::memory_order_relaxed) };

    const float peakLeft = sanitizeLinear (r.linear[MeterReading::peakLeft]);
    const float peakRight = sanitizeLinear (r.linear[MeterReading::peakRight]);
    r.rmsDb = { levelDb (sanitizeLinear (r.linear[MeterReading::rmsLeft]), inputGainDb),
                levelDb (sanitizeLinear (r.linear[MeterReading::rmsRight]), inputGainDb) };
    // The third entry (mid) is the level of the mean of the two linear peaks, not the mean of
    // their dB values.
    r.peakDb = { levelDb (peakLeft, inputGainDb), levelDb (peakRight, inputGainDb),
                 levelDb ((peakLeft + peakRight) * 0.5f, inputGainDb),
                 levelDb (sanitizeLinear (r.linear[MeterReading::peakSide]), inputGainDb) };
    return r;
}
} // namespace draxlin::meters
