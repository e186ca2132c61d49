#pragma once
// Processors kept busy while it lives, three loops each: a machine too busy to give the program its frames soon,
// for the program checks and benchmarks that judge what a loaded machine shows.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kv::test {

class BusyLoops {
public:
    BusyLoops() {
        const unsigned count = 3 * std::max(1u, std::thread::hardware_concurrency());
        for (unsigned n = 0; n < count; ++n) {
            loops_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~BusyLoops() {
        stop_ = true;
        for (std::thread& loop : loops_) loop.join();
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> loops_;
};

}  // namespace kv::test
