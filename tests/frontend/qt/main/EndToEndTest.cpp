// The real noruka under an X server of the test's own (Xvfb), driven as a user
// drives it: xdotool moves the pointer, clicks and types, xclip reads the
// clipboard, and the close request comes the way a window manager sends it.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/Processes.h"
#include "support/ProgramStates.h"
#include "support/qt/DisplayServers.h"

namespace noruka::qt {
namespace {

using namespace std::chrono_literals;
using test::Child;
using test::Clock;
using test::OnPath;
using test::RunCommand;
using test::WaitUntil;
using test::XvfbServer;

void Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ASSERT_TRUE(RunCommand(command).has_value()) << "xdotool " << arguments.front();
}

struct Point {
  int x;
  int y;
};

class EndToEndTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    missing_ = nullptr;  // what an earlier suite missed may not matter here
    for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
      if (!OnPath(tool)) {
        missing_ = tool;
        return;
      }
    }
    server_ = new XvfbServer(800, 600);
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
    display_ = server_->Display();
    ::setenv("DISPLAY", display_.c_str(), 1);
    connection_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(connection_, nullptr);
    // A window that goes between two requests about it is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }

  static void TearDownTestSuite() {
    if (connection_ != nullptr) XCloseDisplay(connection_);
    connection_ = nullptr;
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (missing_ != nullptr) GTEST_SKIP() << missing_ << " is not installed";
    ASSERT_NE(connection_, nullptr);
  }

  // Starts noruka on the test's display and waits for its main window.
  void StartNoruka(const std::vector<std::string>& arguments = {},
                   const std::vector<std::string>& environment = {}) {
    std::vector<std::string> command{NORUKA_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables{"QT_QPA_PLATFORM=xcb", "LC_ALL=C.UTF-8", "LANGUAGE="};
    variables.insert(variables.end(), environment.begin(), environment.end());
    ASSERT_TRUE(noruka_.Start(command, variables));
    ASSERT_TRUE(WaitUntil([this] { return (window_ = FindMainWindow()) != 0; }, 20s))
        << "no mapped window \"Form1\" appeared";
    ASSERT_TRUE(WaitUntil([this] { return FindClientOrigin(); }, 10s))
        << "the olive client area was never drawn";
  }

  // The window whose caption is exactly "Form1", once it is mapped; a window
  // manager's frame may stand between it and the root.
  static Window FindMainWindow() {
    const std::vector<Window> found = FindWindowsNamed("Form1");
    return found.empty() ? 0 : found.front();
  }

  // Every viewable window whose caption is exactly `name`, searched down the
  // whole tree.
  static std::vector<Window> FindWindowsNamed(const std::string& name) {
    std::vector<Window> found;
    std::vector<Window> pending{XDefaultRootWindow(connection_)};
    while (!pending.empty()) {
      const Window window = pending.back();
      pending.pop_back();
      Window root = 0;
      Window parent = 0;
      Window* children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(connection_, window, &root, &parent, &children, &count) == 0) continue;
      for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection_, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
          continue;
        }
        char* caption = nullptr;
        if (XFetchName(connection_, children[i], &caption) != 0) {
          if (name == caption) found.push_back(children[i]);
          XFree(caption);
        }
        pending.push_back(children[i]);
      }
      if (children != nullptr) XFree(children);
    }
    return found;
  }

  // The client area's top-left corner, below the menu bar, in screen
  // coordinates: the first olive pixel down the window's left edge.
  bool FindClientOrigin() {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection_, window_, &attributes) == 0) return false;
    XImage* image = XGetImage(connection_, window_, 2, 0, 1, static_cast<unsigned int>(attributes.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    int top = -1;
    for (int y = 0; y < attributes.height && top < 0; ++y) {
      const unsigned long pixel = XGetPixel(image, 0, y);
      if ((pixel & image->red_mask) >> 16 == 128 && (pixel & image->green_mask) >> 8 == 128 &&
          (pixel & image->blue_mask) == 0) {
        top = y;
      }
    }
    XDestroyImage(image);
    if (top < 0) return false;
    Window child = 0;
    XTranslateCoordinates(connection_, window_, XDefaultRootWindow(connection_), 0, top, &client_.x,
                          &client_.y, &child);
    return true;
  }

  // A control's centre from its place on the form (relative to the client area).
  Point Centre(int left, int top, int width, int height) const {
    return {client_.x + left + width / 2, client_.y + top + height / 2};
  }

  void Click(Point at) {
    Xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click", "1"});
  }

  // Places on the form: Edit1, Button1, Button3, Button5.
  Point EntryField() const { return Centre(16, 8, 121, 20); }
  Point AddKey() const { return Centre(16, 72, 59, 25); }       // 足
  Point MultiplyKey() const { return Centre(16, 96, 59, 25); }  // 掛
  Point AnswerKey() const { return Centre(16, 120, 121, 25); }  // 答

  // Replaces the entry's text as a user does: click into it, select all, type.
  void TypeIntoEntry(const std::string& text) {
    Click(EntryField());
    Xdotool({"key", "ctrl+a"});
    Xdotool({"type", "--delay", "10", text});
  }

  // Copies the entry's text to the clipboard and waits for it there.
  ::testing::AssertionResult EntryReads(const std::string& expected) {
    Click(EntryField());
    Xdotool({"key", "ctrl+a", "ctrl+c"});
    std::string last;
    const bool seen = WaitUntil(
        [&] {
          last = RunCommand({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}).value_or("");
          return last == expected;
        },
        5s);
    if (seen) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the entry reads \"" << last << "\"";
  }

  // The sizes of the images in the window's icon property.
  std::vector<std::pair<long, long>> IconSizes() const {
    std::vector<std::pair<long, long>> sizes;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(connection_, window_, XInternAtom(connection_, "_NET_WM_ICON", False), 0, 1L << 24,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
      return sizes;
    }
    // Format 32 arrives as longs: width, height, then width × height pixels.
    const auto* values = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i + 1 < count;) {
      const long width = values[i];
      const long height = values[i + 1];
      sizes.emplace_back(width, height);
      i += 2 + static_cast<unsigned long>(width * height);
    }
    XFree(data);
    return sizes;
  }

  std::string ClassName() const {
    XClassHint hint{};
    if (XGetClassHint(connection_, window_, &hint) == 0) return {};
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
  }

  // What a window manager sends when the user clicks the close box.
  void SendCloseRequest() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection_, window_, False, NoEventMask, &event);
    XFlush(connection_);
  }

  static inline const char* missing_ = nullptr;
  static inline XvfbServer* server_ = nullptr;
  static inline std::string display_;
  static inline Display* connection_ = nullptr;

  Child noruka_;
  Window window_ = 0;
  Point client_{0, 0};
};

TEST_F(EndToEndTest, CalculatesAndEndsWithZeroByTheCloseBox) {
  // Arguments are no input, not even those Qt would act on.
  StartNoruka({"-platform", "offscreen", "-reverse", "--help", "12"});
  TypeIntoEntry("12");
  Click(MultiplyKey());
  // The operator key selected the entry's text: typing replaces it.
  Xdotool({"type", "3"});
  Click(AnswerKey());
  EXPECT_TRUE(EntryReads("36"));

  SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

TEST_F(EndToEndTest, CarriesTheProgramsNameAndIcon) {
  StartNoruka();
  // Found by its caption, exactly "Form1", with nothing appended; the task
  // bar's name is the application's.
  EXPECT_EQ(ClassName(), "noruka");
  // The program's own images, exactly the three sizes it carries for its
  // windows (the installed theme has the larger ones for the launcher).
  auto sizes = IconSizes();
  std::sort(sizes.begin(), sizes.end());
  const std::vector<std::pair<long, long>> expected{{16, 16}, {32, 32}, {48, 48}};
  EXPECT_EQ(sizes, expected);
  SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

TEST_F(EndToEndTest, ReadsTheDecimalCommaOfTheUsersLocale) {
  StartNoruka({}, {"LC_ALL=de_DE.UTF-8"});
  TypeIntoEntry("1,5");
  Click(AddKey());
  Xdotool({"type", "1,25"});
  Click(AnswerKey());
  EXPECT_TRUE(EntryReads("2,75"));

  SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

TEST_F(EndToEndTest, TheMenusExitCommandEndsWithZero) {
  StartNoruka();
  // The keyboard goes where the pointer is: there is no window manager.
  Click(Centre(140, 230, 4, 4));
  Xdotool({"key", "alt+y"});
  Xdotool({"key", "z"});
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

TEST_F(EndToEndTest, TheSessionsEndSignalEndsWithZero) {
  StartNoruka();
  ASSERT_EQ(::kill(noruka_.Pid(), SIGTERM), 0);
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

// Placed in the screen's own pixels whatever Qt's scale factor: only the
// controls grow with it, and the window grows just enough to show them.
struct ScaleCase {
  const char* factor;
  int outerWidth;  // at least the controls' 145 pixels, scaled
};

class ScaledPlacementTest : public EndToEndTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledPlacementTest, OpensAtItsPlaceInScreenPixels) {
  StartNoruka({}, {std::string("QT_SCALE_FACTOR=") + GetParam().factor});
  // No window manager: the window is its own frame.
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(connection_, window_, XDefaultRootWindow(connection_), 0, 0, &x, &y, &child);
  XWindowAttributes attributes;
  ASSERT_NE(XGetWindowAttributes(connection_, window_, &attributes), 0);
  // Qt's coordinates are whole at its scale: within one screen pixel.
  EXPECT_LE(std::abs(x - 203), 1) << x;
  EXPECT_LE(std::abs(y - 115), 1) << y;
  EXPECT_LE(std::abs(attributes.width - GetParam().outerWidth), 1) << attributes.width;
  EXPECT_GE(attributes.height, 272);
  SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledPlacementTest,
                         ::testing::Values(ScaleCase{"1", 163}, ScaleCase{"2", 290}),
                         [](const ::testing::TestParamInfo<ScaleCase>& param) {
                           return std::string("Factor") + param.param.factor;
                         });

using test::ProgramState;

// The same X server with a window manager (openbox), which frames, places and
// focuses the windows as on a desktop.
class WindowManagerTest : public EndToEndTest {
protected:
  static void SetUpTestSuite() {
    EndToEndTest::SetUpTestSuite();
    if (missing_ != nullptr || connection_ == nullptr) return;
    if (!OnPath("openbox")) {
      missing_ = "openbox";
      return;
    }
    manager_ = new Child;
    ASSERT_TRUE(manager_->Start({"openbox", "--sm-disable"}));
    // Ready once it announces itself on the root window.
    const Atom check = XInternAtom(connection_, "_NET_SUPPORTING_WM_CHECK", False);
    ASSERT_TRUE(WaitUntil([check] { return HasProperty(XDefaultRootWindow(connection_), check); }, 10s))
        << "openbox did not start";
    // It announces itself before it enters its event loop, and a request
    // that reaches it in between (the program's map request, say) may then
    // wait unseen until some later event wakes it: on a desktop the user's
    // next move, here never. Ready once it answers a request sent now.
    ASSERT_TRUE(AnswersRequests()) << "openbox does not answer requests";
  }

  static void TearDownTestSuite() {
    delete manager_;
    manager_ = nullptr;
    EndToEndTest::TearDownTestSuite();
  }

  // Asks for the frame extents of a window of the test's own, again and
  // again until the answer comes: each asking is itself an event that wakes
  // a manager that missed an earlier one.
  static bool AnswersRequests() {
    const Window root = XDefaultRootWindow(connection_);
    const Window probe = XCreateSimpleWindow(connection_, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom request = XInternAtom(connection_, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(connection_, "_NET_FRAME_EXTENTS", False);
    const bool answered = WaitUntil(
        [&] {
          XEvent event{};
          event.xclient.type = ClientMessage;
          event.xclient.window = probe;
          event.xclient.message_type = request;
          event.xclient.format = 32;
          XSendEvent(connection_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
          XSync(connection_, False);
          return WaitUntil([&] { return HasProperty(probe, extents); }, 200ms);
        },
        10s);
    XDestroyWindow(connection_, probe);
    XSync(connection_, False);
    return answered;
  }

  static bool HasProperty(Window window, Atom property) {
    int count = 0;
    Atom* properties = XListProperties(connection_, window, &count);
    const bool has =
        properties != nullptr && std::find(properties, properties + count, property) != properties + count;
    if (properties != nullptr) XFree(properties);
    return has;
  }

  // The boxes carry the program's title as caption: the executable's name
  // with its first character as it is.
  static std::vector<Window> Boxes() { return FindWindowsNamed("noruka"); }

  // A box that was not there before.
  static Window WaitForNewBox(const std::vector<Window>& before) {
    Window box = 0;
    WaitUntil(
        [&] {
          for (const Window window : Boxes()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) box = window;
          }
          return box != 0;
        },
        10s);
    return box;
  }

  static Window ActiveWindow() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window active = 0;
    if (XGetWindowProperty(connection_, XDefaultRootWindow(connection_),
                           XInternAtom(connection_, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
      if (count == 1) active = static_cast<Window>(*reinterpret_cast<const long*>(data));
      XFree(data);
    }
    return active;
  }

  // The frame the window manager put around a window: its ancestor just
  // below the root, in screen coordinates.
  static std::optional<std::pair<Point, Point>> FrameCentreAndSize(Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    for (;;) {
      if (XQueryTree(connection_, window, &root, &parent, &children, &count) == 0) return std::nullopt;
      if (children != nullptr) XFree(children);
      if (parent == root) break;
      window = parent;
    }
    XWindowAttributes frame;
    if (XGetWindowAttributes(connection_, window, &frame) == 0) return std::nullopt;
    const int width = frame.width + 2 * frame.border_width;
    const int height = frame.height + 2 * frame.border_width;
    return std::pair{Point{frame.x + width / 2, frame.y + height / 2}, Point{width, height}};
  }

  // Whether every pixel of the window's icon property is fully transparent;
  // no property at all counts as well.
  static bool IconIsEmpty(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(connection_, window, XInternAtom(connection_, "_NET_WM_ICON", False), 0, 1L << 24,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
      return true;
    }
    bool empty = true;
    const auto* values = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i + 1 < count && empty;) {
      const auto pixels = static_cast<unsigned long>(values[i] * values[i + 1]);
      for (unsigned long p = i + 2; p < i + 2 + pixels && p < count; ++p) {
        if (((static_cast<unsigned long>(values[p]) >> 24) & 0xFF) != 0) empty = false;
      }
      i += 2 + pixels;
    }
    XFree(data);
    return empty;
  }

  // Keys go to the active window, as on a desktop.
  void WaitUntilActive(Window client) {
    ASSERT_TRUE(WaitUntil(
        [client] {
          const Window active = ActiveWindow();
          return active == client;
        },
        10s))
        << "the window was never activated";
  }

  // Brings the program to the moment; the box shown then, if any.
  Window Reach(ProgramState moment) {
    const std::vector<Window> none = Boxes();
    switch (moment) {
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
        WaitUntilActive(first);
        Xdotool({"key", "Return"});
        return WaitForNewBox({first});
      }
      case ProgramState::ZeroDivisorNotice: {
        // 割 on the start's 0 makes dividing pending; 割 on 0 again is the notice.
        // The pointer may be there already from an earlier case, and a move
        // to where it is would wait in vain for it to move.
        Xdotool({"mousemove", "0", "0"});
        Click(Centre(80, 96, 57, 25));
        Xdotool({"click", "1"});
        return WaitForNewBox(none);
      }
      case ProgramState::ErrorBox:
        TypeIntoEntry("abc");
        Click(AddKey());
        return WaitForNewBox(none);
      case ProgramState::OpenMenu:
        Xdotool({"key", "alt+y"});
        // The menu is a window of its own, without caption or frame.
        WaitUntil([] { return PopupCount() > 0; }, 10s);
        return 0;
    }
    return 0;
  }

  static int PopupCount() {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int popups = 0;
    if (XQueryTree(connection_, XDefaultRootWindow(connection_), &root, &parent, &children, &count) == 0)
      return 0;
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(connection_, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable && attributes.override_redirect && attributes.width > 10) {
        ++popups;
      }
    }
    if (children != nullptr) XFree(children);
    return popups;
  }

  // The atoms of a window's property of type ATOM (_NET_WM_STATE), by name.
  static std::vector<std::string> AtomNames(Window window, const char* property) {
    std::vector<std::string> names;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(connection_, window, XInternAtom(connection_, property, False), 0, 1024, False,
                           XA_ATOM, &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
      return names;
    }
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(connection_, atoms[i]);
      if (name != nullptr) {
        names.emplace_back(name);
        XFree(name);
      }
    }
    XFree(data);
    return names;
  }

  static bool HasState(Window window, const std::string& state) {
    const std::vector<std::string> states = AtomNames(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), state) != states.end();
  }

  // A text property as its bytes, of whatever type (STRING, UTF8_STRING).
  static std::optional<std::string> TextProperty(Window window, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(connection_, window, XInternAtom(connection_, property, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) != Success ||
        data == nullptr || format != 8) {
      if (data != nullptr) XFree(data);
      return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
  }

  static Window TransientFor(Window window) {
    Window owner = 0;
    return XGetTransientForHint(connection_, window, &owner) != 0 ? owner : 0;
  }

  // Where a window stands in the window manager's stacking order, bottom
  // first; -1 if it is not there.
  static long StackingIndex(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long index = -1;
    if (XGetWindowProperty(connection_, XDefaultRootWindow(connection_),
                           XInternAtom(connection_, "_NET_CLIENT_LIST_STACKING", False), 0, 1024, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
      const auto* windows = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        if (static_cast<Window>(windows[i]) == window) index = static_cast<long>(i);
      }
      XFree(data);
    }
    return index;
  }

  static inline Child* manager_ = nullptr;
};

// Task bars label an entry with the window's icon name where they use one,
// else with its caption; the caption stays "Form1".
TEST_F(WindowManagerTest, TheMainWindowsEntryCarriesTheTitle) {
  StartNoruka();
  WaitUntilActive(window_);
  EXPECT_EQ(TextProperty(window_, "WM_ICON_NAME"), "noruka");
  EXPECT_EQ(TextProperty(window_, "_NET_WM_ICON_NAME"), "noruka");
  EXPECT_EQ(TextProperty(window_, "WM_NAME"), "Form1");
  EXPECT_EQ(TextProperty(window_, "_NET_WM_NAME"), "Form1");
  // The one entry of the program.
  EXPECT_FALSE(HasState(window_, "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_FALSE(HasState(window_, "_NET_WM_STATE_SKIP_PAGER"));
  SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

// A box adds no entry to the task bar, the pager or the window switcher: it
// skips them, and stands on the main window as its transient, modal and on
// top of it.
class BoxUnderAWindowManagerTest : public WindowManagerTest,
                                   public ::testing::WithParamInterface<ProgramState> {};

TEST_P(BoxUnderAWindowManagerTest, AddsNoTaskBarEntryAndStandsOnTheMainWindow) {
  StartNoruka();
  WaitUntilActive(window_);
  const Window box = Reach(GetParam());
  ASSERT_NE(box, 0u) << "no box appeared";
  WaitUntilActive(box);
  for (const char* state :
       {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_MODAL"}) {
    EXPECT_TRUE(HasState(box, state)) << state;
  }
  EXPECT_EQ(TransientFor(box), window_);
  EXPECT_GT(StackingIndex(box), StackingIndex(window_));
  EXPECT_GE(StackingIndex(window_), 0);
  // The main window's entry is the one left.
  EXPECT_FALSE(HasState(window_, "_NET_WM_STATE_SKIP_TASKBAR"));

  Xdotool({"key", "Return"});
  EXPECT_TRUE(WaitUntil(
      [box] {
        const auto shown = Boxes();
        return std::find(shown.begin(), shown.end(), box) == shown.end();
      },
      5s));
  SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxUnderAWindowManagerTest,
                         ::testing::Values(ProgramState::InformationNotice, ProgramState::ZeroDivisorNotice,
                                           ProgramState::ErrorBox),
                         [](const ::testing::TestParamInfo<ProgramState>& param) {
                           return std::string(test::NameOf(param.param));
                         });

struct SessionEndCase {
  const char* name;
  ProgramState moment;
  int signalNumber;
};

void PrintTo(const SessionEndCase& c, std::ostream* out) { *out << c.name; }

class SessionEndUnderAWindowManagerTest : public WindowManagerTest,
                                          public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(SessionEndUnderAWindowManagerTest, EndsWithZeroAndOpensNoFurtherBox) {
  StartNoruka();
  WaitUntilActive(window_);
  const ProgramState moment = GetParam().moment;
  const Window box = Reach(moment);
  const bool expectsBox = test::ShowsABox(moment);
  ASSERT_EQ(box != 0, expectsBox) << "the moment was not reached";
  if (moment == ProgramState::OpenMenu) {
    ASSERT_GT(PopupCount(), 0) << "no menu opened";
  }

  if (box != 0) {
    // Centred with its frame on the screen (800 × 600, no panels).
    std::optional<std::pair<Point, Point>> frame;
    ASSERT_TRUE(WaitUntil([&] { return (frame = FrameCentreAndSize(box)).has_value(); }, 5s));
    // The frame is known once the box is shown: give a correction its moment.
    WaitUntil(
        [&] {
          frame = FrameCentreAndSize(box);
          return frame && std::abs(frame->first.x - 400) <= 1 && std::abs(frame->first.y - 300) <= 1;
        },
        2s);
    ASSERT_TRUE(frame.has_value());
    EXPECT_LE(std::abs(frame->first.x - 400), 1) << frame->first.x;
    EXPECT_LE(std::abs(frame->first.y - 300), 1) << frame->first.y;
    // A notice draws no icon in its caption bar; the error box keeps the
    // program's.
    if (moment != ProgramState::ErrorBox) {
      EXPECT_TRUE(IconIsEmpty(box));
    }
  }

  const std::vector<Window> shown = Boxes();
  ASSERT_EQ(::kill(noruka_.Pid(), GetParam().signalNumber), 0);
  std::optional<int> exitCode;
  bool furtherBox = false;
  const auto end = Clock::now() + 5s;
  while (!exitCode && Clock::now() < end) {
    for (const Window window : Boxes()) {
      furtherBox = furtherBox || std::find(shown.begin(), shown.end(), window) == shown.end();
    }
    exitCode = noruka_.WaitForExit(20ms);
  }
  EXPECT_EQ(exitCode, 0) << "the program did not end with 0 within 5 s";
  EXPECT_FALSE(furtherBox) << "a box opened after the session ended";
  EXPECT_TRUE(WaitUntil([] { return FindMainWindow() == 0 && Boxes().empty(); }, 5s)) << "a window was left";
}

std::vector<SessionEndCase> SessionEndCases() {
  const std::pair<const char*, int> signals[] = {
      {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  static std::vector<std::string> names;
  std::vector<SessionEndCase> cases;
  names.reserve(test::kProgramStates.size() * std::size(signals));
  for (const ProgramState moment : test::kProgramStates) {
    for (const auto& [signalName, signalNumber] : signals) {
      names.push_back(std::string(test::NameOf(moment)) + "_" + signalName);
      cases.push_back({names.back().c_str(), moment, signalNumber});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, SessionEndUnderAWindowManagerTest, ::testing::ValuesIn(SessionEndCases()),
                         [](const ::testing::TestParamInfo<SessionEndCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace noruka::qt
