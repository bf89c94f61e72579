#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <new>

#include "main/EntryRoutine.h"
#include "numbertext/Exceptions.h"
#include "shell/EventGuard.h"
#include "shell/SessionEnd.h"
#include "shell/ShowRequest.h"
#include "support/qt/BoxCloser.h"

namespace noruka::qt {
namespace {

using test::BoxCloser;
using test::CloseBy;

// Calls `action` with the main window once it is shown; polls, as the loop
// starts only inside the routine.
void WhenShown(QPointer<QWidget>& window, std::function<void(QWidget&)> action) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, &window, action] {
    if (window && window->isVisible()) {
      timer->deleteLater();
      timer->stop();
      action(*window);
    }
  });
  timer->start();
}

TEST(EntryRoutineTest, RunsUntilTheMainWindowIsClosedAndReturnsZero) {
  QPointer<QWidget> window;
  WhenShown(window, [](QWidget& shown) { shown.close(); });
  const int exitCode = RunMainWindow(kShowDefault, [&window] {
    window = new QWidget;
    return window.data();
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(window.isNull()) << "the main window is destroyed at the end";
}

TEST(EntryRoutineTest, AppliesTheShowRequest) {
  QPointer<QWidget> window;
  Qt::WindowStates state;
  WhenShown(window, [&state](QWidget& shown) {
    state = shown.windowState();
    shown.close();
  });
  RunMainWindow(kShowMaximized, [&window] {
    window = new QWidget;
    return window.data();
  });
  EXPECT_EQ(state, Qt::WindowMaximized);
}

TEST(EntryRoutineTest, AFailedConstructionIsReportedAndReturnsZero) {
  BoxCloser watcher;
  const int exitCode =
      RunMainWindow(kShowDefault, []() -> QWidget* { throw EConvertError::NotANumber("form"); });
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen().front().Text.toStdString(), "'form' は浮動小数点数ではありません.");
  EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

TEST(EntryRoutineTest, AStandardLibraryErrorIsReportedAndReturnsZero) {
  BoxCloser watcher;
  const int exitCode = RunMainWindow(kShowDefault, []() -> QWidget* { throw std::bad_alloc(); });
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen().front().Text.toStdString(), std::string(std::bad_alloc().what()) + ".");
}

// The end of the session arrives as a signal, also while a box waits for a
// user who has gone: every window closes and the routine returns 0.
class SessionEndTest : public ::testing::TestWithParam<int> {
protected:
  static void SetUpTestSuite() {
    InstallSessionEndSignals();
    WatchSessionEnd(qApp);
  }
  // Each case is a session of its own.
  void TearDown() override { ForgetSessionEnd(); }
};

TEST_P(SessionEndTest, EndsTheLoopLikeACloseRequest) {
  QPointer<QWidget> window;
  WhenShown(window, [](QWidget&) { std::raise(GetParam()); });
  EXPECT_EQ(RunMainWindow(kShowDefault,
                          [&window] {
                            window = new QWidget;
                            return window.data();
                          }),
            0);
  EXPECT_TRUE(window.isNull());
}

TEST_P(SessionEndTest, EndsTheLoopWhileTheErrorBoxIsShown) {
  QPointer<QWidget> window;
  const int signalNumber = GetParam();
  // The box is left open: only the signal closes it.
  BoxCloser watcher({CloseBy::Nothing});
  watcher.WhileShown = [signalNumber](QWidget&) { std::raise(signalNumber); };
  WhenShown(window,
            [](QWidget&) { QTimer::singleShot(0, [] { RunGuarded([] { throw Exception("pending"); }); }); });
  EXPECT_EQ(RunMainWindow(kShowDefault,
                          [&window] {
                            window = new QWidget;
                            return window.data();
                          }),
            0);
  EXPECT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The usage command shows two notices in a row: once the session has ended,
// the handler's next box must not open and wait for a user who has gone.
TEST_P(SessionEndTest, NoFurtherBoxOpensOnceTheSessionHasEnded) {
  QPointer<QWidget> window;
  const int signalNumber = GetParam();
  // The first box is left open: the signal ends the session while it is shown.
  BoxCloser watcher({CloseBy::Nothing});
  watcher.WhileShown = [signalNumber](QWidget&) { std::raise(signalNumber); };
  bool handlerReturned = false;
  WhenShown(window, [&handlerReturned](QWidget&) {
    QTimer::singleShot(0, [&handlerReturned] {
      RunGuarded([] { throw Exception("first"); });
      RunGuarded([] { throw Exception("second"); });
      handlerReturned = true;
    });
  });
  EXPECT_EQ(RunMainWindow(kShowDefault,
                          [&window] {
                            window = new QWidget;
                            return window.data();
                          }),
            0);
  EXPECT_TRUE(handlerReturned);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen().front().Text.toStdString(), "first.");
  EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param) {
                           switch (param.param) {
                             case SIGTERM:
                               return std::string("SIGTERM");
                             case SIGHUP:
                               return std::string("SIGHUP");
                             default:
                               return std::string("SIGINT");
                           }
                         });

}  // namespace
}  // namespace noruka::qt
