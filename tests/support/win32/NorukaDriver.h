#pragma once

// The real noruka.exe, started and driven from another Windows process in the
// same Wine prefix and on the same display, as a user or the system would:
// its windows found by class, caption and owner; keys clicked with BM_CLICK,
// texts typed with WM_CHAR or pasted through the clipboard, keyboard input
// with SendInput; its message boxes read and closed; its exit code taken.
//
// Nothing here knows the program's internals: the keys are found by their
// captions, the displays by their class and parent, the boxes as the system's
// dialog class "#32770".

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/win32/SeenBox.h"

namespace noruka::test::win32 {

using Clock = std::chrono::steady_clock;

// Polls `done` until it holds or the time is up, taking this thread's own
// messages meanwhile.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// UTF-8 and UTF-16, as the tests write their expectations in UTF-8.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);

// The text of any window, another process's included.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
RECT RectOf(HWND window);

// A Unix path as Wine's programs see it: on drive Z:, the Unix root.
std::wstring WindowsPath(const std::string& unixPath);

// How a box is closed.
enum class CloseBy { OkButton, Enter, Escape, CloseBox };

class Noruka {
public:
  // Starts the program with these arguments and waits until its main window
  // is shown; the process is ended at destruction if it still runs.
  explicit Noruka(const std::wstring& executable, const std::wstring& arguments = L"");
  // Drives the program whose main window this is, started by someone else;
  // it is left running at destruction, and its exit code is not known here.
  explicit Noruka(HWND form);
  ~Noruka();
  Noruka(const Noruka&) = delete;
  Noruka& operator=(const Noruka&) = delete;

  bool Started() const { return form_ != nullptr; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  HWND Form() const { return form_; }
  // The invisible window that stands for the program in the task bar.
  HWND TaskBarWindow() const;

  // A key by its caption ("掛"), a display by its name ("Edit1", "Edit2").
  HWND Key(const std::string& caption) const;
  HWND Display(const std::string& name) const;
  std::string DisplayText(const std::string& name) const;

  // The program's top-level windows (visible or not).
  std::vector<HWND> TopLevelWindows() const;
  // A visible message box of the program, or nullptr.
  HWND OpenBox() const;
  // An open menu of the program (the system's popup-menu class "#32768").
  HWND OpenMenu() const;
  static SeenBox Read(HWND box);
  // Closes the box and waits until it is gone.
  static bool Close(HWND box, CloseBy way);

  // Replaces the text of a display as typing does: the whole text selected
  // and erased by Backspace, then one WM_CHAR per UTF-16 unit.
  void Type(const std::string& display, const std::string& text) const;
  // Replaces the text of a display by pasting `text` from the clipboard.
  void Paste(const std::string& display, const std::string& text) const;

  // Clicks the key and returns once its handler has returned. Every box it
  // opens meanwhile is read and closed (by the way `closeBy` picks for it).
  std::vector<SeenBox> Click(
      const std::string& caption,
      const std::function<CloseBy()>& closeBy = [] { return CloseBy::OkButton; }) const;
  // Opens the menu with the access key `menu` and chooses the item with the
  // key `item`, as Alt+menu, item would; the `boxes` boxes that the command
  // opens are read and closed as Click does.
  std::vector<SeenBox> Menu(
      char menu, char item, std::size_t boxes,
      const std::function<CloseBy()>& closeBy = [] { return CloseBy::OkButton; }) const;
  // The same without waiting: item 0 leaves the menu open.
  void PostMenu(char menu, char item) const;
  // Waits for a box other than `other` to open; nullptr on time-out.
  HWND WaitForBox(HWND other = nullptr) const;

  // Posts the click without waiting (for a key that opens a box left open).
  void PostClick(const std::string& caption) const;

  // Brings the main window to the front, so that keyboard input reaches it.
  bool Activate() const;

  // The user's session ends: WM_QUERYENDSESSION and then WM_ENDSESSION to
  // each of the program's top-level windows, as the system sends them.
  void EndSession() const;

  // Waits for the process to end; its exit code, or nothing on time-out.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;

private:
  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
  mutable std::map<std::string, HWND> keys_;
  mutable HWND edit1_ = nullptr;
  mutable HWND edit2_ = nullptr;

  std::vector<SeenBox> WhileHandling(const std::function<void()>& action,
                                     const std::function<CloseBy()>& closeBy) const;
};

// Wine's shell desktop "shell" (a virtual desktop with a Start button and a
// task bar that follows Windows' rules), which the test's wrapper has
// started: this thread works on it from now on, and the programs it starts
// open their windows there. False when there is none, or when the thread has
// windows of its own already.
bool WorkOnShellDesktop();

// One button of the shell's task bar, the Start button left out.
struct TaskBarEntry {
  HWND Button = nullptr;
  // The window it stands for, and that window's text, which the button shows.
  HWND Window = nullptr;
  std::wstring Label;
};
// The visible entries, left to right. The buttons draw themselves and have
// no text of their own: each one's control identifier is the handle of the
// window it stands for (as Wine's task bar keeps them), and it draws that
// window's text.
std::vector<TaskBarEntry> TaskBarEntries();

// A picture of part of the screen, as the display shows it (the X server's
// contents under Wine), one 0xRRGGBB value per pixel, row by row.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};
Picture Capture(const RECT& screenRect);
// The window's picture once it has painted itself anew, frame and children
// included.
Picture CaptureWindow(HWND window);
// The part `screenRect` of the screen once `window` has drawn it.
Picture CaptureDrawn(HWND window, const RECT& screenRect);
// The part of a picture within `margin` pixels of its edges left out.
Picture Inner(const Picture& picture, int margin);

// The glyphs drawn in a picture of one line of text: the ink (pixels far from
// the most common colour) cut into runs of columns with ink, each cropped to
// its own ink. Glyphs that touch form one run. A face without the characters
// draws the same empty box for each, so distinct characters drawing distinct
// shapes shows that the glyphs are there.
struct Shape {
  int Width = 0;
  int Height = 0;
  std::vector<bool> Ink;
  friend auto operator<=>(const Shape&, const Shape&) = default;
};
std::vector<Shape> GlyphRuns(const Picture& picture);
// All the ink of the picture as one shape.
Shape AllInk(const Picture& picture);
std::size_t DistinctShapes(const std::vector<Shape>& shapes);

// Writes it as a 24-bit BMP file.
bool Save(const Picture& picture, const std::wstring& path);

// Keyboard input through the system's input queue, to the foreground window.
void PressKeys(const std::vector<WORD>& virtualKeys);                  // each pressed and released
void PressChord(const std::vector<WORD>& modifiers, WORD virtualKey);  // modifiers held
void TypeUnicode(const std::wstring& text);

// Waits until no key of the process is being handled: an empty message sent
// to the window returns once its thread takes messages again.
bool Settle(HWND window);

}  // namespace noruka::test::win32
