/*
 * Drives the program from outside: xdotool and xclip run as commands for input and the clipboard,
 * while windows are examined over an X connection with Xlib. The free functions keep no state of
 * their own, and several decode list properties through LongsProperty. StartOpenbox has to succeed
 * before anything that relies on focus, frames or stacking. Noruka::Start then finds the main
 * window and measures its client area; control positions are computed from that corner and the
 * layout table, and Reach combines clicks, keys and waits into whole program states. Reactions are
 * awaited by polling with WaitUntil, up to a limit.
 */
#include "support/qt/NorukaDriver.h"

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "common/FormLayout.h"

namespace noruka::test::x11 {

using namespace std::chrono_literals;

namespace {

// A property of whole values of one type (format 32 arrives as longs), or
// nothing where the window has none.
std::optional<std::vector<long>> LongsProperty(Display* connection, Window window, const char* property,
                                               Atom type, long length) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(connection, window, XInternAtom(connection, property, False), 0, length, False, type,
                         &actualType, &format, &count, &after, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  const auto* values = reinterpret_cast<const long*>(data);
  // A property that exists but yields no values becomes an empty vector, not nullopt, so callers
  // check the size before they take an element.
  std::vector<long> result(values, values + count);
  XFree(data);
  return result;
}

}  // namespace

void Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // At least one argument is required, since the message names the first. The failure is recorded
  // without ending the test, so the caller runs on.
  if (!RunCommand(command).has_value()) ADD_FAILURE() << "xdotool " << arguments.front() << " failed";
}

void Click(Point at) {
  // --sync holds the click back until the pointer has moved; without it the click could land at
  // the old place.
  Xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "1"});
}

std::vector<Window> WindowsNamed(Display* connection, const std::string& caption) {
  std::vector<Window> found;
  // A depth-first search with its own stack instead of recursion; a window whose children cannot
  // be queried is passed over and the search goes on.
  std::vector<Window> pending{XDefaultRootWindow(connection)};
  while (!pending.empty()) {
    const Window window = pending.back();
    pending.pop_back();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection, window, &root, &parent, &children, &count) == 0) continue;
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      // A window is viewable only if all its ancestors are mapped too, so leaving out the subtree
      // of one that is not loses no match.
      if (XGetWindowAttributes(connection, children[i], &attributes) == 0 ||
          attributes.map_state != IsViewable) {
        continue;
      }
      char* name = nullptr;
      if (XFetchName(connection, children[i], &name) != 0) {
        if (caption == name) found.push_back(children[i]);
        XFree(name);
      }
      pending.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
  }
  return found;
}

bool HasProperty(Display* connection, Window window, Atom property) {
  int count = 0;
  Atom* properties = XListProperties(connection, window, &count);
  const bool has =
      properties != nullptr && std::find(properties, properties + count, property) != properties + count;
  if (properties != nullptr) XFree(properties);
  return has;
}

Window ActiveWindow(Display* connection) {
  // One value is asked for, and the size check covers a property that is there but empty.
  const auto active =
      LongsProperty(connection, XDefaultRootWindow(connection), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
  return active && active->size() == 1 ? static_cast<Window>(active->front()) : 0;
}

std::optional<std::pair<Point, Point>> FrameCentreAndSize(Display* connection, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  for (;;) {
    if (XQueryTree(connection, window, &root, &parent, &children, &count) == 0) return std::nullopt;
    if (children != nullptr) XFree(children);
    // Climbs parent by parent until the parent is the root. A window without a frame is already
    // there on the first pass and is measured itself.
    if (parent == root) break;
    window = parent;
  }
  XWindowAttributes frame;
  if (XGetWindowAttributes(connection, window, &frame) == 0) return std::nullopt;
  // X reports width and height without the border, but x and y at its outer corner. With x 100,
  // width 400 and border 1 the full width is 402 and the centre lies at 100 + 201 = 301.
  const int width = frame.width + 2 * frame.border_width;
  const int height = frame.height + 2 * frame.border_width;
  return std::pair{Point{frame.x + width / 2, frame.y + height / 2}, Point{width, height}};
}

std::vector<std::pair<long, long>> IconSizes(Display* connection, Window window) {
  std::vector<std::pair<long, long>> sizes;
  const auto values = LongsProperty(connection, window, "_NET_WM_ICON", XA_CARDINAL, 1L << 24);
  if (!values) return sizes;
  // Width, height, then width × height pixels, for each image.
  for (std::size_t i = 0; i + 1 < values->size();) {
    const long width = (*values)[i];
    const long height = (*values)[i + 1];
    sizes.emplace_back(width, height);
    // Steps over the two sizes and the pixels to the next image: a 16 × 16 image followed by a 32
    // × 32 one moves i from 0 to 258 and then to 1284, the end.
    i += 2 + static_cast<std::size_t>(width * height);
  }
  return sizes;
}

bool IconIsEmpty(Display* connection, Window window) {
  const auto values = LongsProperty(connection, window, "_NET_WM_ICON", XA_CARDINAL, 1L << 24);
  if (!values) return true;
  for (std::size_t i = 0; i + 1 < values->size();) {
    const auto pixels = static_cast<std::size_t>((*values)[i] * (*values)[i + 1]);
    // The second bound keeps the loop inside the data when the property holds fewer pixels than
    // its sizes promise.
    for (std::size_t p = i + 2; p < i + 2 + pixels && p < values->size(); ++p) {
      // Alpha is the top byte of each ARGB value, so one pixel such as 0x01000000 is enough to
      // make the icon count as not empty.
      if (((static_cast<unsigned long>((*values)[p]) >> 24) & 0xFF) != 0) return false;
    }
    i += 2 + pixels;
  }
  return true;
}

std::string ClassName(Display* connection, Window window) {
  XClassHint hint{};
  if (XGetClassHint(connection, window, &hint) == 0) return {};
  std::string name = hint.res_class != nullptr ? hint.res_class : "";
  // Xlib allocates the two strings separately, so each is freed on its own, after the class has
  // been copied into name.
  XFree(hint.res_name);
  XFree(hint.res_class);
  return name;
}

int PopupCount(Display* connection) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  int popups = 0;
  if (XQueryTree(connection, XDefaultRootWindow(connection), &root, &parent, &children, &count) == 0)
    return 0;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Menus bypass the window manager (override_redirect) and so stay direct children of the root,
    // which is why one level is enough here. Windows 10 pixels wide or narrower are not counted.
    if (XGetWindowAttributes(connection, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && attributes.override_redirect && attributes.width > 10) {
      ++popups;
    }
  }
  if (children != nullptr) XFree(children);
  return popups;
}

bool HasState(Display* connection, Window window, const std::string& state) {
  const auto atoms = LongsProperty(connection, window, "_NET_WM_STATE", XA_ATOM, 1024);
  if (!atoms) return false;
  return std::any_of(atoms->begin(), atoms->end(), [&](long atom) {
    // The atoms are turned into names for the comparison, and each name is Xlib's memory, to be
    // freed whether it matched or not.
    char* name = XGetAtomName(connection, static_cast<Atom>(atom));
    const bool same = name != nullptr && state == name;
    if (name != nullptr) XFree(name);
    return same;
  });
}

std::optional<std::string> TextProperty(Display* connection, Window window, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length is counted in units of four bytes, so at most 4096 bytes are read and a longer text
  // is cut there. Only format 8 is text; data of another format is freed and reported as nothing.
  if (XGetWindowProperty(connection, window, XInternAtom(connection, property, False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) != Success ||
      data == nullptr || format != 8) {
    if (data != nullptr) XFree(data);
    return std::nullopt;
  }
  std::string text(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return text;
}

Window TransientFor(Display* connection, Window window) {
  Window owner = 0;
  return XGetTransientForHint(connection, window, &owner) != 0 ? owner : 0;
}

long StackingIndex(Display* connection, Window window) {
  const auto windows =
      LongsProperty(connection, XDefaultRootWindow(connection), "_NET_CLIENT_LIST_STACKING", XA_WINDOW, 1024);
  if (!windows) return -1;
  const auto found = std::find(windows->begin(), windows->end(), static_cast<long>(window));
  // The bottom window has index 0, so of two windows the one with the larger index is in front.
  return found == windows->end() ? -1 : static_cast<long>(found - windows->begin());
}

void SendCloseRequest(Display* connection, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // An empty event mask delivers the event to the client that created the window, so the request
  // reaches the program directly and needs no window manager.
  XSendEvent(connection, window, False, NoEventMask, &event);
  // XSendEvent only queues the request; without the flush it could stay in the connection's buffer
  // while the test waits for the program to close.
  XFlush(connection);
}

namespace {

// Asks for the frame extents of a window of the test's own, again and again
// until the answer comes: each asking is itself an event that wakes a manager
// that missed an earlier one.
bool AnswersRequests(Display* connection) {
  const Window root = XDefaultRootWindow(connection);
  // The probe is never mapped: a manager answers this request for unmapped windows too, by setting
  // the extents property on them.
  const Window probe = XCreateSimpleWindow(connection, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom request = XInternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(connection, "_NET_FRAME_EXTENTS", False);
  const bool answered = WaitUntil(
      [&] {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = probe;
        event.xclient.message_type = request;
        event.xclient.format = 32;
        // Sent to the root with the substructure masks, which is how a client message reaches the
        // window manager.
        XSendEvent(connection, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(connection, False);
        // Each request has 200 ms to be answered before the next is sent, which allows up to about
        // 300 requests within the 60 s.
        return WaitUntil([&] { return HasProperty(connection, probe, extents); }, 200ms);
      },
      60s);
  XDestroyWindow(connection, probe);
  XSync(connection, False);
  return answered;
}

}  // namespace

::testing::AssertionResult StartOpenbox(Child& manager, Display* connection) {
  if (!manager.Start({"openbox", "--sm-disable"}))
    return ::testing::AssertionFailure() << "openbox did not run";
  // Ready once it announces itself on the root window.
  const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
  if (!WaitUntil([&] { return HasProperty(connection, XDefaultRootWindow(connection), check); }, 60s)) {
    return ::testing::AssertionFailure() << "openbox did not start";
  }
  // It announces itself before it enters its event loop, and a request that
  // reaches it in between (the program's map request, say) may then wait
  // unseen until some later event wakes it: on a desktop the user's next
  // move, here never. Ready once it answers a request sent now.
  if (!AnswersRequests(connection))
    return ::testing::AssertionFailure() << "openbox does not answer requests";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Noruka::Start(const std::string& executable,
                                         const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment) {
  std::vector<std::string> command{executable};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables{"QT_QPA_PLATFORM=xcb", "LC_ALL=C.UTF-8", "LANGUAGE="};
  variables.insert(variables.end(), environment.begin(), environment.end());
  if (!process_.Start(command, variables)) return ::testing::AssertionFailure() << "the program did not run";
  // The window has to be found first, because FindClientOrigin reads window_. The corner is
  // measured only here, so At and CentreOf hold as long as the window is not moved afterwards.
  if (!WaitUntil(
          [this] {
            const std::vector<Window> found = WindowsNamed(connection_, "Form1");
            window_ = found.empty() ? 0 : found.front();
            return window_ != 0;
          },
          60s)) {
    return ::testing::AssertionFailure() << "no mapped window \"Form1\" appeared";
  }
  if (!WaitUntil([this] { return FindClientOrigin(); }, 30s)) {
    return ::testing::AssertionFailure() << "the olive client area was never drawn";
  }
  return ::testing::AssertionSuccess();
}

bool Noruka::FindClientOrigin() {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection_, window_, &attributes) == 0) return false;
  // Fetches a column one pixel wide at x = 2, over the window's full height. In the image that
  // column has x = 0.
  XImage* image = XGetImage(connection_, window_, 2, 0, 1, static_cast<unsigned int>(attributes.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  constexpr form::Rgb kOlive = form::kFormColour;
  // Packs the channels as a 24-bit pixel holds them: red 0x12, green 0x34 and blue 0x56 would give
  // 0x123456. The mask below drops whatever the pixel carries above these bits.
  const unsigned long olive = (static_cast<unsigned long>(kOlive.red) << 16) |
                              (static_cast<unsigned long>(kOlive.green) << 8) | kOlive.blue;
  int top = -1;
  for (int y = 0; y < attributes.height && top < 0; ++y) {
    if ((XGetPixel(image, 0, y) & 0xFFFFFF) == olive) {
      top = y;
    }
  }
  XDestroyImage(image);
  // No olive yet means the form is not drawn; client_ stays as it was and Start's wait calls
  // again.
  if (top < 0) return false;
  Window child = 0;
  // The row found becomes the origin: with the window's top at screen y 50 and the first olive
  // pixel in row 24, client_.y is 74.
  XTranslateCoordinates(connection_, window_, XDefaultRootWindow(connection_), 0, top, &client_.x, &client_.y,
                        &child);
  return true;
}

Point Noruka::CentreOf(std::string_view control) const {
  const form::Control* found = form::FindControl(control);
  if (found == nullptr) {
    ADD_FAILURE() << "no control " << control << " on the form";
    // The test has failed by now, but a caller still needs a point, so a click goes to the client
    // area's corner.
    return client_;
  }
  form::Rect rect = found->rect;
  // Controls on the panel are placed relative to it. If the panel's left were 10, a control at
  // left 5 with width 30 would have its centre at 10 + 5 + 15 = 30.
  if (found->parent == form::Parent::Panel1) {
    const form::Rect panel = form::FindControl("Panel1")->rect;
    rect.left += panel.left;
    rect.top += panel.top;
  }
  return At(rect.left + rect.width / 2, rect.top + rect.height / 2);
}

void Noruka::TypeIntoEntry(const std::string& text) {
  ClickOn("Edit1");
  Xdotool({"key", "ctrl+a"});
  Xdotool({"type", "--delay", "10", text});
}

::testing::AssertionResult Noruka::EntryReads(const std::string& expected) {
  ClickOn("Edit1");
  Xdotool({"key", "ctrl+a", "ctrl+c"});
  // Declared outside the wait so that the failure message can show the last text read.
  std::string last;
  const bool seen = WaitUntil(
      [&] {
        last = RunCommand({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}).value_or("");
        return last == expected;
      },
      20s);
  if (seen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the entry reads \"" << last << "\"";
}

Window Noruka::WaitForNewBox(const std::vector<Window>& before) const {
  Window box = 0;
  WaitUntil(
      [&] {
        for (const Window window : Boxes()) {
          // The list has to be taken before the input that opens the box, or the new box would
          // count as old. If several are new, the last one found is returned.
          if (std::find(before.begin(), before.end(), window) == before.end()) box = window;
        }
        return box != 0;
      },
      30s);
  return box;
}

bool Noruka::WaitUntilActive(Window window) const {
  return WaitUntil([&] { return ActiveWindow(connection_) == window; }, 30s);
}

Window Noruka::Reach(ProgramState state) {
  // Taken before any key or click, so boxes already open are not mistaken for the one awaited. A
  // result of 0 means either a state without a box or a box that did not come in time.
  const std::vector<Window> none = Boxes();
  switch (state) {
    case ProgramState::NoBox:
      return 0;
    case ProgramState::InformationNotice:
      Xdotool({"key", "alt+z", "y"});
      return WaitForNewBox(none);
    case ProgramState::FirstUsageNotice:
      Xdotool({"key", "alt+z", "z"});
      return WaitForNewBox(none);
    case ProgramState::SecondUsageNotice: {
      Xdotool({"key", "alt+z", "z"});
      const Window first = WaitForNewBox(none);
      if (first == 0) return 0;
      // Return goes to the active window, so pressing it before the first notice has the focus
      // would not close that notice.
      WaitUntilActive(first);
      Xdotool({"key", "Return"});
      // Leaving out the first notice keeps it from being returned again while it is still closing.
      return WaitForNewBox({first});
    }
    case ProgramState::ZeroDivisorNotice:
      // 割 on the start's 0 makes dividing pending; 割 on 0 again is the
      // notice. The pointer may be there already from an earlier case, and a
      // move to where it is would wait in vain for it to move.
      Xdotool({"mousemove", "0", "0"});
      ClickOn("Button4");
      // The pointer is still on the button, so a bare click without a move is enough.
      Xdotool({"click", "1"});
      return WaitForNewBox(none);
    case ProgramState::ErrorBox:
      TypeIntoEntry("abc");
      ClickOn("Button1");
      return WaitForNewBox(none);
    case ProgramState::OpenMenu:
      Xdotool({"key", "alt+y"});
      // A menu has no caption for Boxes to find, so its popup window is awaited instead.
      WaitUntil([this] { return PopupCount(connection_) > 0; }, 30s);
      return 0;
  }
  return 0;
}

}  // namespace noruka::test::x11
