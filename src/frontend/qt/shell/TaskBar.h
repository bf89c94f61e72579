#pragma once

#include <memory>

class QWidget;

namespace noruka::qt {

// The program has one task-bar entry: the main window's. X11 has no owner
// window to stand for a program, so task bars are given what they read.

// Labels the main window's task-bar entry with the application title: its
// icon name (WM_ICON_NAME, _NET_WM_ICON_NAME), which task bars that label an
// entry by the icon name show; the caption stays the window's own. Made
// before the main window is built, it asks the X server at once for the
// names of what it writes, and the answer arrives while the window is built:
// the start-up does not wait for the X server.
class TaskBarLabel final {
public:
  TaskBarLabel();
  ~TaskBarLabel();
  TaskBarLabel(const TaskBarLabel&) = delete;
  TaskBarLabel& operator=(const TaskBarLabel&) = delete;

  // Writes the label on the main window, once built and still unmapped.
  void Apply(QWidget& mainWindow);

private:
  struct PendingAtoms;
  std::unique_ptr<PendingAtoms> atoms_;
};

// For a box about to be shown: it stands on top of a shown window of the
// program (the active one, else the first shown one), as a transient of it,
// and stays out of the task bar, the pager and the window switcher
// (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER). With no shown window
// to stand on, the box is the program's only window and keeps its entry.
// Call it before the box is shown; on other platforms than X11 only the
// transient parent is set.
void KeepOutOfTaskBar(QWidget& box);

}  // namespace noruka::qt
