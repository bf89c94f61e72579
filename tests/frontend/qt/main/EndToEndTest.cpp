// The real noruka under an X server of the test's own (Xvfb), driven as a user
// drives it (tests/support/qt/NorukaDriver), with and without a window manager.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

#include "support/Processes.h"
#include "support/ProgramStates.h"
#include "support/qt/DisplayServers.h"
#include "support/qt/NorukaDriver.h"

namespace noruka::qt {
namespace {

using namespace std::chrono_literals;
using namespace test::x11;
using test::Child;
using test::Clock;
using test::OnPath;
using test::ProgramState;
using test::WaitUntil;
using test::XvfbServer;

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
    ::setenv("DISPLAY", server_->Display().c_str(), 1);
    connection_ = XOpenDisplay(server_->Display().c_str());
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

  void StartNoruka(const std::vector<std::string>& arguments = {},
                   const std::vector<std::string>& environment = {}) {
    ASSERT_TRUE(noruka_.Start(NORUKA_EXECUTABLE, arguments, environment));
  }

  static inline const char* missing_ = nullptr;
  static inline XvfbServer* server_ = nullptr;
  static inline Display* connection_ = nullptr;

  Noruka noruka_{connection_};
};

TEST_F(EndToEndTest, CalculatesAndEndsWithZeroByTheCloseBox) {
  // Arguments are no input, not even those Qt would act on.
  StartNoruka({"-platform", "offscreen", "-reverse", "--help", "12"});
  noruka_.TypeIntoEntry("12");
  noruka_.ClickOn("Button3");
  // The operator key selected the entry's text: typing replaces it.
  Xdotool({"type", "3"});
  noruka_.ClickOn("Button5");
  EXPECT_TRUE(noruka_.EntryReads("36"));

  noruka_.SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

TEST_F(EndToEndTest, CarriesTheProgramsNameAndIcon) {
  StartNoruka();
  // Found by its caption, exactly "Form1", with nothing appended; the task
  // bar's name is the application's.
  EXPECT_EQ(ClassName(connection_, noruka_.MainWindow()), "noruka");
  // The program's own images, exactly the three sizes it carries for its
  // windows (the installed theme has the larger ones for the launcher).
  auto sizes = IconSizes(connection_, noruka_.MainWindow());
  std::sort(sizes.begin(), sizes.end());
  const std::vector<std::pair<long, long>> expected{{16, 16}, {32, 32}, {48, 48}};
  EXPECT_EQ(sizes, expected);
  noruka_.SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

TEST_F(EndToEndTest, ReadsTheDecimalCommaOfTheUsersLocale) {
  StartNoruka({}, {"LC_ALL=de_DE.UTF-8"});
  noruka_.TypeIntoEntry("1,5");
  noruka_.ClickOn("Button1");
  Xdotool({"type", "1,25"});
  noruka_.ClickOn("Button5");
  EXPECT_TRUE(noruka_.EntryReads("2,75"));

  noruka_.SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

TEST_F(EndToEndTest, TheMenusExitCommandEndsWithZero) {
  StartNoruka();
  // The keyboard goes where the pointer is: there is no window manager.
  Click(noruka_.At(142, 232));
  Xdotool({"key", "alt+y"});
  Xdotool({"key", "z"});
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

TEST_F(EndToEndTest, TheSessionsEndSignalEndsWithZero) {
  StartNoruka();
  ASSERT_EQ(::kill(noruka_.Pid(), SIGTERM), 0);
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

// Placed in the screen's own pixels whatever Qt's scale factor: only the
// controls grow with it, and the window grows just enough to show them.
struct ScaleCase {
  const char* factor;
  int outerWidth;  // at least the controls' 145 pixels, scaled
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << "QT_SCALE_FACTOR=" << c.factor; }

class ScaledPlacementTest : public EndToEndTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledPlacementTest, OpensAtItsPlaceInScreenPixels) {
  StartNoruka({}, {std::string("QT_SCALE_FACTOR=") + GetParam().factor});
  // No window manager: the window is its own frame.
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(connection_, noruka_.MainWindow(), XDefaultRootWindow(connection_), 0, 0, &x, &y,
                        &child);
  XWindowAttributes attributes;
  ASSERT_NE(XGetWindowAttributes(connection_, noruka_.MainWindow(), &attributes), 0);
  // Qt's coordinates are whole at its scale: within one screen pixel.
  EXPECT_LE(std::abs(x - 203), 1) << x;
  EXPECT_LE(std::abs(y - 115), 1) << y;
  EXPECT_LE(std::abs(attributes.width - GetParam().outerWidth), 1) << attributes.width;
  EXPECT_GE(attributes.height, 272);
  noruka_.SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledPlacementTest,
                         ::testing::Values(ScaleCase{"1", 163}, ScaleCase{"2", 290}),
                         [](const ::testing::TestParamInfo<ScaleCase>& param) {
                           return std::string("Factor") + param.param.factor;
                         });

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
    ASSERT_TRUE(StartOpenbox(*manager_, connection_));
  }

  static void TearDownTestSuite() {
    delete manager_;
    manager_ = nullptr;
    EndToEndTest::TearDownTestSuite();
  }

  void WaitUntilActive(Window window) {
    ASSERT_TRUE(noruka_.WaitUntilActive(window)) << "the window was never activated";
  }

  static inline Child* manager_ = nullptr;
};

// Task bars label an entry with the window's icon name where they use one,
// else with its caption; the caption stays "Form1".
TEST_F(WindowManagerTest, TheMainWindowsEntryCarriesTheTitle) {
  StartNoruka();
  WaitUntilActive(noruka_.MainWindow());
  EXPECT_EQ(TextProperty(connection_, noruka_.MainWindow(), "WM_ICON_NAME"), "noruka");
  EXPECT_EQ(TextProperty(connection_, noruka_.MainWindow(), "_NET_WM_ICON_NAME"), "noruka");
  EXPECT_EQ(TextProperty(connection_, noruka_.MainWindow(), "WM_NAME"), "Form1");
  EXPECT_EQ(TextProperty(connection_, noruka_.MainWindow(), "_NET_WM_NAME"), "Form1");
  // The one entry of the program.
  EXPECT_FALSE(HasState(connection_, noruka_.MainWindow(), "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_FALSE(HasState(connection_, noruka_.MainWindow(), "_NET_WM_STATE_SKIP_PAGER"));
  noruka_.SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
}

// A box adds no entry to the task bar, the pager or the window switcher: it
// skips them, and stands on the main window as its transient, modal and on
// top of it.
class BoxUnderAWindowManagerTest : public WindowManagerTest,
                                   public ::testing::WithParamInterface<ProgramState> {};

TEST_P(BoxUnderAWindowManagerTest, AddsNoTaskBarEntryAndStandsOnTheMainWindow) {
  StartNoruka();
  WaitUntilActive(noruka_.MainWindow());
  const Window box = noruka_.Reach(GetParam());
  ASSERT_NE(box, 0u) << "no box appeared";
  WaitUntilActive(box);
  for (const char* state :
       {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_MODAL"}) {
    EXPECT_TRUE(HasState(connection_, box, state)) << state;
  }
  EXPECT_EQ(TransientFor(connection_, box), noruka_.MainWindow());
  EXPECT_GT(StackingIndex(connection_, box), StackingIndex(connection_, noruka_.MainWindow()));
  EXPECT_GE(StackingIndex(connection_, noruka_.MainWindow()), 0);
  // The main window's entry is the one left.
  EXPECT_FALSE(HasState(connection_, noruka_.MainWindow(), "_NET_WM_STATE_SKIP_TASKBAR"));

  Xdotool({"key", "Return"});
  EXPECT_TRUE(WaitUntil(
      [this, box] {
        const auto shown = noruka_.Boxes();
        return std::find(shown.begin(), shown.end(), box) == shown.end();
      },
      20s));
  noruka_.SendCloseRequest();
  EXPECT_EQ(noruka_.WaitForExit(30s), 0);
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
  WaitUntilActive(noruka_.MainWindow());
  const ProgramState moment = GetParam().moment;
  const Window box = noruka_.Reach(moment);
  const bool expectsBox = test::ShowsABox(moment);
  ASSERT_EQ(box != 0, expectsBox) << "the moment was not reached";
  if (moment == ProgramState::OpenMenu) {
    ASSERT_GT(PopupCount(connection_), 0) << "no menu opened";
  }

  if (box != 0) {
    // Centred with its frame on the screen (800 × 600, no panels).
    std::optional<std::pair<Point, Point>> frame;
    ASSERT_TRUE(WaitUntil([&] { return (frame = FrameCentreAndSize(connection_, box)).has_value(); }, 20s));
    // The frame is known once the box is shown: give a correction its moment.
    WaitUntil(
        [&] {
          frame = FrameCentreAndSize(connection_, box);
          return frame && std::abs(frame->first.x - 400) <= 1 && std::abs(frame->first.y - 300) <= 1;
        },
        2s);
    ASSERT_TRUE(frame.has_value());
    EXPECT_LE(std::abs(frame->first.x - 400), 1) << frame->first.x;
    EXPECT_LE(std::abs(frame->first.y - 300), 1) << frame->first.y;
    // A notice draws no icon in its caption bar; the error box keeps the
    // program's.
    if (moment != ProgramState::ErrorBox) {
      EXPECT_TRUE(IconIsEmpty(connection_, box));
    }
  }

  const std::vector<Window> shown = noruka_.Boxes();
  ASSERT_EQ(::kill(noruka_.Pid(), GetParam().signalNumber), 0);
  std::optional<int> exitCode;
  bool furtherBox = false;
  const auto end = Clock::now() + 20s;
  while (!exitCode && Clock::now() < end) {
    for (const Window window : noruka_.Boxes()) {
      furtherBox = furtherBox || std::find(shown.begin(), shown.end(), window) == shown.end();
    }
    exitCode = noruka_.WaitForExit(20ms);
  }
  EXPECT_EQ(exitCode, 0) << "the program did not end with 0 within 20 s";
  EXPECT_FALSE(furtherBox) << "a box opened after the session ended";
  EXPECT_TRUE(WaitUntil(
      [this] { return WindowsNamed(connection_, "Form1").empty() && noruka_.Boxes().empty(); }, 20s))
      << "a window was left";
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
