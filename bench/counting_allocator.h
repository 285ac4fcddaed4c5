#pragma once

#include <cstddef>

// Heap bytes counted by the benchmark's own global operator new/delete.
namespace heap {

[[nodiscard]] std::size_t liveBytes();
[[nodiscard]] std::size_t peakBytes();
// Counts allocations from now on (true) or stops counting (false). Blocks are
// counted only while allocated and freed with counting on; a measured step
// must free only blocks it allocated itself.
void setCounting(bool counting);
// Starts a new peak from the bytes live now.
void resetPeak();

} // namespace heap
