// What the choice of the windowing platform costs at start-up: one connection
// to the X server and its end, before Qt makes its own.
//
//   platform-probe-bench [--rounds N]      (default 200)
//
// Times XServerAnswers on the display named by DISPLAY (when set) and on a
// display nobody serves (the case of a Wayland session whose X server has
// gone), and prints the median, 90th percentile and maximum in microseconds.
// It holds a connection of its own meanwhile, as the desktop's own clients do:
// an X server that loses its last client resets itself, which would be timed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "shell/PlatformChoice.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

void Measure(const std::string& display, int rounds) {
  std::vector<double> us;
  bool answered = false;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    answered = noruka::qt::XServerAnswers(display);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::printf("%-10s %-9s median %8.1f us   p90 %8.1f us   max %8.1f us\n", display.c_str(),
              answered ? "answers" : "silent", Percentile(us, 0.5), Percentile(us, 0.9),
              *std::max_element(us.begin(), us.end()));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
      return 2;
    }
  }
  if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
    xcb_connection_t* held = xcb_connect(display, nullptr);
    Measure(display, rounds);
    xcb_disconnect(held);
  }
  Measure(":65000", rounds);
  return 0;
}
