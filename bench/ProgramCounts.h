#pragma once
// The file that the probe loaded into a measured program (swap_counter.cpp) fills and bench_offline maps: what
// the program did, counted as it did it. Both map it shared; every field is a lock-free atomic.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kvbench {

struct ProgramCounts {
    // Frames presented through SDL (this program) and through GLX (programs on GLUT), and this program's device
    // resets.
    std::atomic<uint64_t> sdlFrames;
    std::atomic<uint64_t> glxFrames;
    std::atomic<uint64_t> resets;
    // This program's game thread: the updates whose wait for the widget-tree lock was recorded, and each wait in
    // nanoseconds (up to 4.29 s), the n-th in slot n % kWaitSlots: the last kWaitSlots waits are kept.
    static constexpr size_t kWaitSlots = size_t{1} << 18;
    std::atomic<uint64_t> waits;
    std::array<std::atomic<uint32_t>, kWaitSlots> waitNs;
};

static_assert(std::atomic<uint64_t>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
              "the counts are shared between processes");

}  // namespace kvbench
