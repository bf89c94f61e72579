#include "support/win32/MessageBoxWatcher.h"

#include <utility>

namespace noruka::test {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Carries both searches: FindBox fills box, then ListEnabled skips except and fills windows.
struct Search {
  DWORD process = 0;
  HWND box = nullptr;
  HWND except = nullptr;
  std::vector<HWND> windows;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search.process || !IsWindowVisible(window)) return TRUE;
  if (ClassOf(window) == L"#32770") {
    search.box = window;
    // FALSE ends the enumeration at the first match, so one box is handled per round.
    return FALSE;
  }
  return TRUE;
}

// A modal box disables its owner, so this list shows which other visible windows still accept
// input while the box is open.
BOOL CALLBACK ListEnabled(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search.process && window != search.except && IsWindowVisible(window) &&
      IsWindowEnabled(window)) {
    search.windows.push_back(window);
  }
  return TRUE;
}

// The message is the box's one static text, or its read-only view where the
// text is too long for the system's box; the icon a static control with the
// icon style that shows an icon. (Windows and Wine number them apart.)
BOOL CALLBACK ReadChild(HWND child, LPARAM data) {
  auto& box = *reinterpret_cast<SeenBox*>(data);
  if (ClassOf(child) == L"Edit") {
    box.Text = WindowText(child);
    return TRUE;
  }
  if (ClassOf(child) != L"Static" || !IsWindowVisible(child)) return TRUE;
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  if ((style & SS_TYPEMASK) == SS_ICON) {
    if (SendMessageW(child, STM_GETICON, 0, 0) != 0) box.HasIcon = true;
  } else if (const std::wstring text = WindowText(child); !text.empty()) {
    box.Text = text;
  }
  return TRUE;
}

}  // namespace

// thread_ is the last member declared, so the mutex, list and stop flag exist before Watch first
// uses them.
MessageBoxWatcher::MessageBoxWatcher() : thread_([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
  stop_ = true;
  // Watch uses the members, so they must outlive it; destroying a thread not yet joined would also
  // end the program.
  thread_.join();
}

std::vector<SeenBox> MessageBoxWatcher::Seen() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<SeenBox> MessageBoxWatcher::Take() {
  const std::lock_guard lock(mutex_);
  // Reading and emptying under one lock means no box added in between is lost.
  return std::exchange(seen_, {});
}

void MessageBoxWatcher::Watch() {
  while (!stop_) {
    Search search;
    search.process = GetCurrentProcessId();
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) {
      std::this_thread::sleep_for(kPollInterval);
      continue;
    }
    // Let the box finish its set-up (text, icon, enabled state) first.
    std::this_thread::sleep_for(kPollInterval);
    SeenBox box;
    box.Caption = WindowText(search.box);
    box.Owner = GetWindow(search.box, GW_OWNER);
    EnumChildWindows(search.box, ReadChild, reinterpret_cast<LPARAM>(&box));
    search.except = search.box;
    EnumWindows(ListEnabled, reinterpret_cast<LPARAM>(&search));
    box.EnabledWindows = search.windows;
    {
      // The lock covers only the append, so Seen and Take never wait through the polling sleeps.
      const std::lock_guard lock(mutex_);
      seen_.push_back(box);
    }
    // The OK button, as a click on it would.
    PostMessageW(search.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The posted click is handled later by the box's own thread; without this wait the next round
    // could record the same box twice.
    while (!stop_ && IsWindow(search.box))
      std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace noruka::test
