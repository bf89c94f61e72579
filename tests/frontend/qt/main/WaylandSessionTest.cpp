// The real noruka in Wayland sessions: a weston compositor of the test's own,
// with and without an X server beside it. Where X answers, the window belongs
// on X at its designed place; where it does not, the program runs on Wayland;
// and a platform the user chose wins over both.

#include <gtest/gtest.h>

#include <signal.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/Processes.h"
#include "support/qt/DisplayServers.h"

namespace noruka::qt {
namespace {

using namespace std::chrono_literals;
using test::Child;
using test::OnPath;
using test::WaitUntil;
using test::WestonCompositor;
using test::XvfbServer;

bool IsOlive(int red, int green, int blue) { return red == 128 && green == 128 && blue == 0; }

// The smallest rectangle around the olive pixels of a picture: the main
// window's client area, whose edges are olive on every side of its controls.
// Empty when there are too few to be the window.
QRect OliveArea(const QImage& image) {
  QRect area;
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (IsOlive(qRed(pixel), qGreen(pixel), qBlue(pixel))) {
        area = area.united(QRect(x, y, 1, 1));
        ++count;
      }
    }
  }
  return count >= 1000 ? area : QRect();
}

// The olive client area on the compositor's output, from a screenshot.
std::optional<QRect> OliveOnWayland(WestonCompositor& compositor) {
  const std::string path = compositor.Screenshot();
  if (path.empty()) return std::nullopt;
  const QImage image(QString::fromStdString(path));
  std::filesystem::remove(path);
  if (image.isNull()) return std::nullopt;
  return OliveArea(image);
}

// An X connection that closes itself.
class XConnection {
public:
  explicit XConnection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
  ~XConnection() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  ::Display* get() const { return display_; }

  // The mapped top-level window whose caption is `caption`, or whose class
  // is `windowClass`; 0 if there is none.
  Window FindTopLevel(const std::string& caption, const std::string& windowClass = {}) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display_, XDefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      XWindowAttributes attributes;
      char* name = nullptr;
      if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable && XFetchName(display_, children[i], &name) != 0) {
        if (std::string(name) == caption) found = children[i];
        XFree(name);
      }
      XClassHint hint{};
      if (found == 0 && !windowClass.empty() && attributes.map_state == IsViewable &&
          XGetClassHint(display_, children[i], &hint) != 0) {
        if (hint.res_class != nullptr && windowClass == hint.res_class) found = children[i];
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // A window's top-left corner on the screen.
  QPoint Origin(Window window) const {
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, XDefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
  }

  // The pixels of a rectangle of a window, row by row, as 0xRRGGBB.
  std::vector<std::uint32_t> Pixels(Window window, const QRect& rectangle) const {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display_, window, rectangle.x(), rectangle.y(),
                              static_cast<unsigned int>(rectangle.width()),
                              static_cast<unsigned int>(rectangle.height()), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int y = 0; y < rectangle.height(); ++y) {
      for (int x = 0; x < rectangle.width(); ++x) {
        pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
      }
    }
    XDestroyImage(image);
    return pixels;
  }

  QImage Picture(Window window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    const auto pixels = Pixels(window, QRect(0, 0, attributes.width, attributes.height));
    if (pixels.empty()) return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        image.setPixel(x, y, pixels[static_cast<std::size_t>(y * attributes.width + x)]);
      }
    }
    return image;
  }

private:
  ::Display* display_;
};

// The program in a Wayland session: its environment names the compositor and
// says "wayland", as a Wayland desktop's does, and the user chose no platform
// unless a case adds one.
class WaylandSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "weston", "weston-screenshooter", "xdotool", "timeout"}) {
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
  }

  static std::vector<std::string> SessionEnvironment(const WestonCompositor& compositor,
                                                     const std::vector<std::string>& more) {
    std::vector<std::string> environment{"QT_QPA_PLATFORM",     "DISPLAY",
                                         "WAYLAND_SOCKET",      "XDG_CURRENT_DESKTOP",
                                         "XDG_SESSION_DESKTOP", "XDG_SESSION_TYPE=wayland",
                                         "LC_ALL=C.UTF-8",      "LANGUAGE="};
    const auto client = compositor.ClientEnvironment();
    environment.insert(environment.end(), client.begin(), client.end());
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
  }

  ::testing::AssertionResult Start(const WestonCompositor& compositor, const std::vector<std::string>& more) {
    if (!compositor.Ready())
      return ::testing::AssertionFailure() << "weston did not start:\n" << compositor.Log();
    if (!noruka_.Start({NORUKA_EXECUTABLE}, SessionEnvironment(compositor, more))) {
      return ::testing::AssertionFailure() << "could not start noruka";
    }
    return ::testing::AssertionSuccess();
  }

  // The session ends: SIGTERM, and the program ends the ordinary way.
  void EndsWithZeroOnSigterm() {
    ASSERT_EQ(::kill(noruka_.Pid(), SIGTERM), 0);
    EXPECT_EQ(noruka_.WaitForExit(30s), 0);
  }

  Child noruka_;
};

TEST_F(WaylandSessionTest, WithXBesideItTheWindowOpensOnXAtItsPlace) {
  XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  // Connected first, as a desktop's own clients are.
  XConnection connection(x.Display());
  ASSERT_NE(connection.get(), nullptr);
  WestonCompositor compositor;
  ASSERT_TRUE(Start(compositor, {"DISPLAY=" + x.Display()}));

  Window window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (window = connection.FindTopLevel("Form1")) != 0; }, 60s))
      << "no window \"Form1\" appeared on X";
  // No window manager: the frame is the window itself.
  EXPECT_EQ(connection.Origin(window), QPoint(203, 115));
  // And nothing of it on the compositor's output.
  const auto olive = OliveOnWayland(compositor);
  ASSERT_TRUE(olive.has_value()) << "no screenshot:\n" << compositor.Log();
  EXPECT_TRUE(olive->isEmpty()) << "the window is on Wayland too";

  EndsWithZeroOnSigterm();
}

TEST_F(WaylandSessionTest, WithoutXTheWindowOpensOnWayland) {
  struct Case {
    const char* what;
    std::vector<std::string> environment;
  };
  const std::vector<Case> cases{
      {"no X display named", {}},
      // An X server that went away, or was never there.
      {"an X display that does not answer", {"DISPLAY=:65000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WestonCompositor compositor;
    ASSERT_TRUE(Start(compositor, c.environment));
    std::optional<QRect> olive;
    ASSERT_TRUE(WaitUntil(
        [&] {
          olive = OliveOnWayland(compositor);
          return (olive && !olive->isEmpty()) || !noruka_.Running();
        },
        30s));
    ASSERT_TRUE(olive && !olive->isEmpty()) << "the window was never drawn on the compositor's output";
    EndsWithZeroOnSigterm();
  }
}

TEST_F(WaylandSessionTest, APlatformTheUserChoseWins) {
  XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  XConnection connection(x.Display());
  ASSERT_NE(connection.get(), nullptr);
  WestonCompositor compositor;
  // X answers, yet the user asked for Wayland.
  ASSERT_TRUE(Start(compositor, {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=wayland"}));
  std::optional<QRect> olive;
  ASSERT_TRUE(WaitUntil(
      [&] {
        olive = OliveOnWayland(compositor);
        return (olive && !olive->isEmpty()) || !noruka_.Running();
      },
      30s));
  ASSERT_TRUE(olive && !olive->isEmpty()) << "the window was never drawn on the compositor's output";
  EXPECT_EQ(connection.FindTopLevel("Form1"), 0u) << "the window is on X too";

  EndsWithZeroOnSigterm();
}

// Keys, clicks, boxes and the menu work on Wayland. weston shows its
// output as a window on an X server of the test's own and passes that
// window's input on to its clients, so xdotool drives the program as a user
// at the keyboard would, while the program itself sees no X server at all.
TEST_F(WaylandSessionTest, WithoutXKeysClicksBoxesAndTheMenuWork) {
  XvfbServer x(1024, 768);
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  WestonCompositor compositor("x11-backend.so", x.Display());
  ASSERT_TRUE(Start(compositor, {}));
  XConnection connection(x.Display());
  ASSERT_NE(connection.get(), nullptr);
  Window output = 0;
  ASSERT_TRUE(
      WaitUntil([&] { return (output = connection.FindTopLevel({}, "Weston Compositor")) != 0; }, 60s));
  QRect client;
  ASSERT_TRUE(WaitUntil(
      [&] {
        client = OliveArea(connection.Picture(output));
        return !client.isEmpty() || !noruka_.Running();
      },
      30s))
      << "the window was never drawn";
  ASSERT_FALSE(client.isEmpty()) << "the window was never drawn";
  const QPoint outputOrigin = connection.Origin(output);

  const std::vector<std::string> xEnvironment{"DISPLAY=" + x.Display()};
  auto xdotool = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test::RunCommand(command, xEnvironment).has_value();
  };
  // weston follows the X pointer by its relative motion, and takes its
  // absolute place only when the pointer enters the output's window. So the
  // pointer waits outside that window and enters it for every click.
  // (xdotool's --sync waits long for a pointer that is already in place.)
  const QPoint outside(1000, 700);
  bool parked = false;
  auto park = [&] {
    if (!parked) {
      parked = xdotool({"mousemove", "--sync", std::to_string(outside.x()), std::to_string(outside.y())});
    }
    return parked;
  };
  // A control's centre from its place on the form (relative to the client area).
  auto click = [&](int left, int top, int width, int height) {
    const QPoint at = outputOrigin + client.topLeft() + QPoint(left + width / 2, top + height / 2);
    if (!park()) return false;
    parked = false;
    return xdotool({"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
  };
  auto clickEntry = [&] { return click(16, 8, 121, 20); };
  auto clickMultiply = [&] { return click(16, 96, 59, 25); };          // 掛
  auto clickAnswer = [&] { return click(16, 120, 121, 25); };          // 答
  auto clickStore = [&] { return click(8 + 8, 152 + 32, 41, 25); };    // 記
  auto clickForget = [&] { return click(8 + 96, 152 + 32, 33, 25); };  // 忘
  // The memory display, which never has the focus: no caret and no selection
  // change its picture, only its text does. The pointer, which the compositor
  // draws, stays at the key last clicked, below the display; a picture counts
  // once two in a row agree.
  const QRect memoryDisplay(client.x() + 8 + 72, client.y() + 152 + 8, 57, 20);
  std::vector<std::uint32_t> picture;
  auto memoryShowsNew = [&](const std::vector<std::uint32_t>& old) {
    return WaitUntil(
        [&] {
          auto first = connection.Pixels(output, memoryDisplay);
          std::this_thread::sleep_for(50ms);
          picture = connection.Pixels(output, memoryDisplay);
          return !picture.empty() && picture == first && picture != old;
        },
        20s);
  };
  // For a failure message: the output as it is now, kept in a file.
  auto snapshot = [&] {
    const std::string path = ::testing::TempDir() + "noruka-wayland-output.png";
    connection.Picture(output).save(QString::fromStdString(path));
    return "; the output is in " + path;
  };
  auto typeIntoEntry = [&](const std::string& text) {
    return clickEntry() && xdotool({"key", "ctrl+a"}) && xdotool({"type", "--delay", "20", text});
  };

  // 36 typed and stored: what the memory display shows for 36.
  ASSERT_TRUE(park());
  ASSERT_TRUE(memoryShowsNew({}));
  const auto start = picture;
  ASSERT_TRUE(typeIntoEntry("36"));
  ASSERT_TRUE(clickStore());
  ASSERT_TRUE(memoryShowsNew(start)) << "記 did not change the memory display" << snapshot();
  const auto thirtySix = picture;
  ASSERT_TRUE(clickForget());
  ASSERT_TRUE(memoryShowsNew(thirtySix)) << "忘 did not change the memory display" << snapshot();
  const auto forgotten = picture;
  // 12 掛 3 答 記: the product shows the same.
  ASSERT_TRUE(typeIntoEntry("12"));
  ASSERT_TRUE(clickMultiply());
  // The operator key selected the entry's text: typing replaces it.
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "3"}));
  ASSERT_TRUE(clickAnswer());
  ASSERT_TRUE(clickStore());
  ASSERT_TRUE(memoryShowsNew(forgotten)) << "記 did not change the memory display" << snapshot();
  EXPECT_TRUE(picture == thirtySix) << "12 掛 3 答 did not show 36" << snapshot();

  // A box: 5 割 0 答 shows the zero-divisor notice, wider than the window,
  // and Enter closes it. The window's own place and the panel, whose clock
  // ticks, are left out of the pictures.
  const QRect frame = client.adjusted(-16, -64, 16, 16);
  auto aroundTheWindow = [&] {
    std::vector<std::uint32_t> pixels;
    const QImage image = connection.Picture(output);
    for (int row = 40; row < image.height(); ++row) {
      for (int column = 0; column < image.width(); ++column) {
        if (!frame.contains(column, row)) pixels.push_back(image.pixel(column, row));
      }
    }
    return pixels;
  };
  ASSERT_TRUE(typeIntoEntry("5"));
  ASSERT_TRUE(click(80, 96, 57, 25));  // 割
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "0"}));
  const auto withoutBox = aroundTheWindow();
  ASSERT_TRUE(clickAnswer());
  ASSERT_TRUE(WaitUntil([&] { return aroundTheWindow() != withoutBox; }, 20s))
      << "no notice appeared" << snapshot();
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(WaitUntil([&] { return aroundTheWindow() == withoutBox; }, 20s))
      << "Enter did not close the notice" << snapshot();

  // The menu's exit command by its access keys, once the menu has opened
  // over the client area (a key sent earlier goes to the main window).
  const auto closed = connection.Pixels(output, client);
  ASSERT_TRUE(xdotool({"key", "alt+y"}));
  ASSERT_TRUE(WaitUntil([&] { return connection.Pixels(output, client) != closed; }, 20s))
      << "the menu did not open" << snapshot();
  // The first changed picture may show the menu before it has taken the
  // keyboard (on a loaded machine it does): wait until the picture settles.
  auto before = connection.Pixels(output, client);
  ASSERT_TRUE(WaitUntil(
      [&] {
        std::this_thread::sleep_for(200ms);
        auto now = connection.Pixels(output, client);
        const bool settled = now == before;
        before = std::move(now);
        return settled;
      },
      20s))
      << "the menu kept changing" << snapshot();
  ASSERT_TRUE(xdotool({"key", "z"}));
  // The process must end, not only its window: Qt's Wayland plugin could
  // deadlock while it closed its connection, now and then.
  EXPECT_EQ(noruka_.WaitForExit(30s), 0) << "the menu's access keys did not end the program" << snapshot();
}

}  // namespace
}  // namespace noruka::qt
