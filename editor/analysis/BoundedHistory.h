#pragma once

#include <algorithm>
#include <deque>
#include <utility>

// The bounded histories that steady the readouts and the note labels: entries
// go in at the back, the oldest leave at the front, and a value shown is the
// mean of what a history holds. Message thread only.
namespace draxlin
{
// Appends `value`, then drops the oldest entry if the history now holds more
// than `length`. At most one entry leaves per entry added: a history made
// longer than a new, shorter length keeps its length until it is restarted.
template <typename T>
void pushBounded (std::deque<T>& history, T value, int length)
{
    history.push_back (std::move (value));
    if (static_cast<long long> (history.size()) > length)
        history.pop_front();
}

// Drops the oldest entry from a history that holds more than `length`, once
// for each of `updates` updates that added nothing to it.
template <typename T>
void trimOldest (std::deque<T>& history, int length, int updates)
{
    for (int i = 0; i < updates && static_cast<long long> (history.size()) > length; ++i)
        history.pop_front();
}

// One entry of `value` for each of `ticks` timer ticks that a paint or a
// frame stands for, each a pushBounded. Once every entry is the value and the
// history is as short as the trims make it (after as many entries as the
// longer of the history and `length`), more change nothing: a long stall
// costs no more than a history's length.
template <typename T>
void pushForTicks (std::deque<T>& history, const T& value, int length, int ticks)
{
    const auto changing = std::max (static_cast<long long> (history.size()), static_cast<long long> (length));
    const auto entries = std::min (static_cast<long long> (ticks), changing);
    for (long long i = 0; i < entries; ++i)
        pushBounded (history, value, length);
}

// The mean of the entries, summed in double precision every time so that it
// cannot drift; 0 for an empty history.
template <typename Value = float>
float meanOf (const std::deque<Value>& history) noexcept
{
    if (history.empty())
        return 0.0f;

    double sum = 0.0;
    for (const auto value : history)
        sum += static_cast<double> (value);
    return static_cast<float> (sum / static_cast<double> (history.size()));
}
} // namespace draxlin
