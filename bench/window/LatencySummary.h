#pragma once

// The summary that both front-ends' key-press latency benchmarks print, so
// that their lines read alike and compare column by column. Standard C++.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace noruka::bench {

// The nearest-rank percentile `p` (0 to 1) of the values; they must not be empty.
inline double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

// One line: the median, 90th and 99th percentiles and the maximum, in microseconds.
inline void Report(const char* what, const std::vector<double>& us) {
  std::printf("%-28s median %7.1f us   p90 %7.1f us   p99 %7.1f us   max %8.1f us\n", what,
              Percentile(us, 0.5), Percentile(us, 0.9), Percentile(us, 0.99),
              *std::max_element(us.begin(), us.end()));
}

// The benchmark's summary: the click to the entry's result, the click to
// `after` (what the platform does after the result, in `toAfter`), and the
// thread's CPU time to the result. The exit code: 1, after saying so, when a
// click left the entry unchanged (what was timed was no key press).
inline int Summary(const std::vector<double>& toResult, const char* after, const std::vector<double>& toAfter,
                   const std::vector<double>& cpuToResult, int unchanged) {
  Report("click to Edit1 result", toResult);
  Report(after, toAfter);
  Report("CPU, click to Edit1 result", cpuToResult);
  if (unchanged > 0) {
    std::fprintf(stderr, "KeyPressLatency: %d clicks left Edit1 unchanged\n", unchanged);
    return 1;
  }
  return 0;
}

}  // namespace noruka::bench
