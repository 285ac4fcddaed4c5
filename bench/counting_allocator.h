#pragma once

#include <cstddef>

// Heap bytes counted by the benchmark's own global operator new/delete.
namespace heap {

[[nodiscard]] std::size_t liveBytes();
[[nodiscard]] std::size_t peakBytes();
// Starts a new peak from the bytes live now.
void resetPeak();

} // namespace heap
