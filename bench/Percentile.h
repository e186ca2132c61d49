#pragma once
// The benchmarks' summary of a run of samples (latencies, waits): the value at a fraction of them, by rank.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace kvbench {

// The sample at the given fraction (0.5: the median, 0.99: the 99th percentile) of the samples in ascending order,
// taken by rank from below; 0 for no samples.
inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size()));
    return samples[std::min(samples.size() - 1, rank)];
}

}  // namespace kvbench
