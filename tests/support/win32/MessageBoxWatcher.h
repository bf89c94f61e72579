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

namespace noruka::test {

// One box as it was shown.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  // A picture beside the text: the stop icon of the error box; the notice
  // box has none.
  bool hasIcon = false;
  // The window that owns the box.
  HWND owner = nullptr;
  // The top-level windows of the process that were enabled while it was
  // shown, the box itself apart: none when the box is modal for the program.
  std::vector<HWND> enabledWindows;
};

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

// Texts of a window and the class of a window, as the tests compare them.
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

}  // namespace noruka::test
