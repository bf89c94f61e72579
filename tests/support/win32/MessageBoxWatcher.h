// Sees and closes the message boxes that the program under test opens in its
// own process: the notice box and the error box, both system message boxes
// (window class "#32770"). Written for the Win32 front-end's tests, which run
// under Wine.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/WideText.h"
#include "support/win32/SeenBox.h"

namespace noruka::test {

// A thread that looks for a message box of this process every few
// milliseconds, records it and closes it with its OK button. Every box the
// program opens is closed, so a test never hangs on one; the destructor
// stops the thread.
class MessageBoxWatcher {
public:
  MessageBoxWatcher();
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // The boxes closed so far, oldest first; Take() also forgets them.
  std::vector<SeenBox> Seen() const;
  std::vector<SeenBox> Take();

private:
  void Watch();

  mutable std::mutex mutex_;
  std::vector<SeenBox> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Texts of a window and the class of a window, as the program reads them.
using win32::ClassOf;
using win32::WindowText;

}  // namespace noruka::test
