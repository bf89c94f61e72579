// Key-press latency through the real main window, on whatever platform Qt is
// given (offscreen in ctest and in the README's command).
//
//   KeyPressLatency [--clicks N]      (default 5000)
//
// Types a number into Edit1, clicks 掛 (Button3) with a real mouse press and
// release, and times until Edit1 holds the result; then lets Qt repaint and
// times that too. Prints the median, 90th and 99th percentiles and the maximum
// of both, in microseconds: wall-clock time, and the thread's CPU time for the
// click to the result, which a busy machine's preemptions leave out.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "LatencySummary.h"
#include "common/FloatingPointEnvironment.h"
#include "shell/LocaleSettings.h"
#include "shell/TApplication.h"
#include "window/Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double ThreadCpuMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  int clicks = 5000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--clicks") == 0) clicks = std::max(1, std::atoi(argv[i + 1]));
  }

  // The start-up of the program itself, as far as a key press depends on it.
  noruka::SetUpFloatingPointEnvironment();
  noruka::qt::ReadNumberFormatSettings();
  static char name[] = "noruka";
  int appArgc = 1;
  char* appArgv[] = {name, nullptr};
  noruka::qt::TApplication application(appArgc, appArgv);

  TForm1 window;
  Form1 = &window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "KeyPressLatency: the window was never exposed\n");
    return 1;
  }
  auto* multiply = window.findChild<QPushButton*>(QStringLiteral("Button3"));
  auto* entry = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
  if (multiply == nullptr || entry == nullptr) {
    std::fprintf(stderr, "KeyPressLatency: Button3 or Edit1 is missing from the form\n");
    return 1;
  }

  // 1.0001 each time: the product grows slowly and shows 15 digits, and stays
  // far from an overflow for any number of clicks.
  const QString typed = QStringLiteral("1.0001");
  std::vector<double> toResult;
  std::vector<double> toRepainted;
  std::vector<double> cpuToResult;
  toResult.reserve(static_cast<std::size_t>(clicks));
  cpuToResult.reserve(static_cast<std::size_t>(clicks));
  toRepainted.reserve(static_cast<std::size_t>(clicks));
  int unchanged = 0;
  for (int i = 0; i < clicks; ++i) {
    entry->setText(typed);
    QCoreApplication::processEvents();  // the typing is not part of the key press
    const double cpuStart = ThreadCpuMicroseconds();
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(multiply, Qt::LeftButton);
    if (entry->text() == typed && i > 0) ++unchanged;
    toResult.push_back(MicrosecondsSince(start));
    cpuToResult.push_back(ThreadCpuMicroseconds() - cpuStart);
    QCoreApplication::processEvents();  // pressed and released key, new entry text
    toRepainted.push_back(MicrosecondsSince(start));
  }
  Form1 = nullptr;

  std::printf("%d clicks on 掛 (Button3), platform %s, last entry %s\n", clicks,
              qPrintable(QGuiApplication::platformName()), qPrintable(entry->text()));
  return noruka::bench::Summary(toResult, "click to repainted", toRepainted, cpuToResult, unchanged);
}
