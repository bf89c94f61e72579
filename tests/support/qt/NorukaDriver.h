#pragma once

// The real noruka on an X server, driven from outside as a user, a window
// manager and a task bar would: xdotool moves the pointer, clicks and types,
// xclip reads the clipboard, the close request comes as a window manager sends
// it, and the windows are read through their X properties.
//
// Nothing here knows the program's internals: its windows are found by their
// captions, the keys by their places in the form's layout table, the client
// area by its olive.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

#include "support/Processes.h"
#include "support/ProgramStates.h"

namespace noruka::test::x11 {

struct Point {
  int x;
  int y;
};

// Runs xdotool with these arguments; a failure is the test's.
void Xdotool(const std::vector<std::string>& arguments);
void Click(Point at);

// Every viewable window whose caption is exactly `caption`, searched down the
// whole tree: a window manager's frame may stand between it and the root.
std::vector<Window> WindowsNamed(Display* connection, const std::string& caption);

bool HasProperty(Display* connection, Window window, Atom property);
// The window the window manager calls active; 0 if none.
Window ActiveWindow(Display* connection);
// The frame the window manager put around a window (its ancestor just below
// the root), as its centre and its size, in screen coordinates.
std::optional<std::pair<Point, Point>> FrameCentreAndSize(Display* connection, Window window);
// The sizes of the images in the window's icon property.
std::vector<std::pair<long, long>> IconSizes(Display* connection, Window window);
// Whether every pixel of the window's icon property is fully transparent; no
// property at all counts as well.
bool IconIsEmpty(Display* connection, Window window);
std::string ClassName(Display* connection, Window window);
// Menus: windows of their own without caption or frame.
int PopupCount(Display* connection);
// Whether the window's _NET_WM_STATE holds the atom of that name.
bool HasState(Display* connection, Window window, const std::string& state);
// A text property as its bytes, of whatever type (STRING, UTF8_STRING).
std::optional<std::string> TextProperty(Display* connection, Window window, const char* property);
Window TransientFor(Display* connection, Window window);
// Where a window stands in the window manager's stacking order, bottom
// first; -1 if it is not there.
long StackingIndex(Display* connection, Window window);
// What a window manager sends when the user clicks the close box.
void SendCloseRequest(Display* connection, Window window);

// openbox on the display, once it frames windows and answers requests; the
// reason it could not be started otherwise.
::testing::AssertionResult StartOpenbox(Child& manager, Display* connection);

// The program on the connection's display.
class Noruka {
public:
  explicit Noruka(Display* connection) : connection_(connection) {}

  // Starts the executable (with the X platform and the C.UTF-8 locale, the
  // environment changed further by `environment`) and waits until its main
  // window "Form1" is mapped and its olive client area drawn.
  ::testing::AssertionResult Start(const std::string& executable,
                                   const std::vector<std::string>& arguments = {},
                                   const std::vector<std::string>& environment = {});

  Window MainWindow() const { return window_; }
  pid_t Pid() const { return process_.Pid(); }
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) { return process_.WaitForExit(timeout); }

  // A point of the client area (below the menu bar), at the form's scale.
  Point At(int left, int top) const { return {client_.x + left, client_.y + top}; }
  // The centre of a control of the form's layout table, by its name.
  Point CentreOf(std::string_view control) const;
  void ClickOn(std::string_view control) { Click(CentreOf(control)); }

  // Replaces the entry's text as a user does: click into it, select all, type.
  void TypeIntoEntry(const std::string& text);
  // Copies the entry's text to the clipboard and waits for it there.
  ::testing::AssertionResult EntryReads(const std::string& expected);

  void SendCloseRequest() const { x11::SendCloseRequest(connection_, window_); }

  // The boxes carry the program's title as caption.
  std::vector<Window> Boxes() const { return WindowsNamed(connection_, "noruka"); }
  // A box that was not there before; 0 if none came.
  Window WaitForNewBox(const std::vector<Window>& before) const;
  // Keys go to the active window, as on a desktop.
  bool WaitUntilActive(Window window) const;
  // Brings the program to the state, under a window manager; the box shown
  // then, if any.
  Window Reach(ProgramState state);

private:
  // The client area's top-left corner in screen coordinates: the first olive
  // pixel down the window's left edge.
  bool FindClientOrigin();

  Display* connection_;
  Child process_;
  Window window_ = 0;
  Point client_{0, 0};
};

}  // namespace noruka::test::x11
