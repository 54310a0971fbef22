#pragma once

#include <atomic>
#include <cstdint>

namespace draxlin
{
// One peak hold's hand-back between the render thread, which raises the hold
// with every block, and the level bars, which show it. A hold lasts until the
// bars have shown it. While the audio runs, the bars then hand back the value
// they read and showed, and the next block starts the hold afresh with its own
// peak, unless the hold has grown louder than that value since: a louder peak
// came after the reading, has not been shown, and stays. So no block's peak
// goes unshown (a quieter one came while the shown value stood on the bar),
// the request holds however many blocks passed between the reading and the
// hand-back (a paint slower than a block cannot keep a hold standing), and the
// hold stays as it was until that next block (a paint before it reads the
// same). Once the audio has stopped no block comes: the bars clear the hold
// themselves, unless it has changed since their reading. A request is the
// shown value's bits with a flag bit above them, so "no request" (0) is no
// value at all; no block count takes part.
// The hold is the processor's meter field (render thread writes, the bars
// read); the request is this type's (the bars write, the render thread takes).
class PeakHoldHandBack
{
public:
    explicit PeakHoldHandBack (std::atomic<float>& holdToHandBack) noexcept : hold (holdToHandBack) {}

    // Render thread: every block, with the block's peak (one that is not a
    // finite number counts as silence).
    void takeBlock (float blockPeak) noexcept;

    // Message thread: once the bars have shown `shownValue`, as they read it from the hold.
    void handBack (float shownValue, bool audioRuns) noexcept;

private:
    static constexpr std::uint64_t noRequest = 0;

    std::atomic<float>& hold;
    std::atomic<std::uint64_t> request { noRequest };

    static_assert (std::atomic<std::uint64_t>::is_always_lock_free, "the render thread takes requests without a lock");
};
} // namespace draxlin
