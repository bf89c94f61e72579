/*
 * Throws from event handlers while an event loop runs and checks that the error ends up in a
 * message box and that later events still arrive. Most tests pass their steps to RunAsEvents,
 * which calls them through RunGuarded; the last one throws without that guard, straight into Qt's
 * event dispatch. A box holds up the handler that failed until it is closed, so a BoxCloser has to
 * exist before the first throw. It also records what each box showed, and the tests read that
 * afterwards through Seen().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "numbertext/Exceptions.h"
#include "shell/ApplicationTitle.h"
#include "shell/ErrorBox.h"
#include "shell/EventGuard.h"
#include "support/qt/BoxCloser.h"

namespace noruka::qt {
namespace {

using test::BoxCloser;
using test::CloseBy;

// A failing handler inside the guard, with the program's loop running.
class EventGuardTest : public ::testing::Test {
protected:
  // Runs each step as its own event of a running loop, each once the one
  // before has returned, then ends the loop.
  static void RunAsEvents(const std::vector<std::function<void()>>& steps) {
    QEventLoop loop;
    std::size_t next = 0;
    // Captures itself by reference to schedule itself again. The timers get copies, but these
    // share the same loop, index and step list, which live until exec() returns. Two steps take
    // three shots: one for each step and a last one that quits.
    std::function<void()> runNext = [&] {
      if (next == steps.size()) {
        loop.quit();
        return;
      }
      // The next timer is set only after the guarded call has returned. While a box runs its own
      // loop no further step is pending, so steps cannot nest. An exception that got past the
      // guard would skip the timer, and the loop would not be told to quit.
      RunGuarded(steps[next++]);
      QTimer::singleShot(0, runNext);
    };
    QTimer::singleShot(0, runNext);
    loop.exec();
  }
};

TEST_F(EventGuardTest, ShowsTheErrorBoxAndTheLoopGoesOn) {
  BoxCloser watcher;
  bool nextHandlerRan = false;
  RunAsEvents({[] { throw EConvertError::NotANumber("<b>12</b>"); }, [&] { nextHandlerRan = true; }});

  ASSERT_EQ(watcher.Seen().size(), 1u);
  const test::SeenBox& box = watcher.Seen().front();
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Title, ApplicationTitle());
  // The message exactly as typed, markup included, with the full stop.
  EXPECT_EQ(box.Text.toStdString(), "'<b>12</b>' は浮動小数点数ではありません.");
  EXPECT_EQ(box.TextFormat, Qt::PlainText);
  EXPECT_EQ(box.Buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(box.Modality, Qt::ApplicationModal);
  EXPECT_EQ(box.Owner, nullptr);
  EXPECT_TRUE(nextHandlerRan);
}

TEST_F(EventGuardTest, EveryErrorClassIsShownWithItsMessage) {
  BoxCloser watcher;
  bool nextHandlerRan = false;
  RunAsEvents({[] { throw EZeroDivide(); }, [] { throw EInvalidOp(); }, [] { throw EOverflow(); },
               [] { throw Exception("<i>plain"); },
               // The standard library's errors: what() under the same full-stop rule.
               [] { throw std::bad_alloc(); }, [] { throw std::runtime_error("disk full!"); },
               [&] { nextHandlerRan = true; }});
  // Seven steps but six boxes, as the last step throws nothing. The full stop is added where the
  // message has no closing mark: "<i>plain" gets one, "disk full!" stays as it is.
  ASSERT_EQ(watcher.Seen().size(), 6u);
  EXPECT_EQ(watcher.Seen()[0].Text.toStdString(), "0 による浮動小数点数除算.");
  EXPECT_EQ(watcher.Seen()[1].Text.toStdString(), "不正な浮動小数点数演算命令.");
  EXPECT_EQ(watcher.Seen()[2].Text.toStdString(), "浮動小数点数のオーバーフロー.");
  EXPECT_EQ(watcher.Seen()[3].Text.toStdString(), "<i>plain.");
  EXPECT_EQ(watcher.Seen()[4].Text.toStdString(), std::string(std::bad_alloc().what()) + ".");
  EXPECT_EQ(watcher.Seen()[4].Icon, QMessageBox::Critical);
  EXPECT_EQ(watcher.Seen()[5].Text.toStdString(), "disk full!");
  EXPECT_TRUE(nextHandlerRan);
}

TEST_F(EventGuardTest, ADismissedBoxGivesTheActivationBack) {
  for (const CloseBy dismiss : {CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox}) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("main"));
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    // The window must be active before the box opens, or the check after it would not show that
    // the activation came back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    BoxCloser watcher({dismiss});
    RunAsEvents({[] { throw Exception("x"); }});

    EXPECT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
}

TEST_F(EventGuardTest, OtherWindowsTakeNoInputWhileTheBoxIsShown) {
  QWidget window;
  auto* key = new QPushButton(QStringLiteral("key"), &window);
  key->setGeometry(10, 10, 80, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy clicks(key, &QPushButton::clicked);

  // Through the window system, where modality applies.
  const auto clickKey = [&window, key] {
    // Sent to the QWindow, as a click sent to the button itself would bypass the modal block. The
    // button's geometry is relative to the window, so its centre (49, 24) can be used unchanged.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, key->geometry().center());
  };

  BoxCloser watcher;
  // Clicks while the box is open. The same click is repeated after it closes and must count then,
  // which shows that the zero comes from the block and not from a missed target.
  watcher.WhileShown = [&](QWidget&) { clickKey(); };
  RunAsEvents({[] { throw Exception("x"); }});

  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(clicks.count(), 0);
  // And afterwards it works again.
  clickKey();
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(EventGuardTest, ReleasesTheMouseGrab) {
  QWidget window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  BoxCloser watcher;
  // The grab is taken in the failing step itself, so it is still held when the exception leaves
  // the handler.
  RunAsEvents({[&window] {
    window.grabMouse();
    throw Exception("x");
  }});
  EXPECT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(EventGuardTest, WithoutAnErrorShowsNothing) {
  BoxCloser watcher;
  int runs = 0;
  RunAsEvents({[&runs] { ++runs; }, [&runs] { ++runs; }});
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(watcher.Seen().empty());
}

// An object whose event handling fails outside any guard.
class Unguarded : public QObject {
public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      throw Exception("unguarded");
    }
    if (event->type() == QEvent::Type(QEvent::User + 1)) {
      throw std::bad_alloc();
    }
    return QObject::event(event);
  }
};

TEST(NotifyBackstopTest, ReportsAnExceptionThatEscapesAHandler) {
  BoxCloser watcher;
  Unguarded receiver;
  QEvent sent(QEvent::User);
  // sendEvent delivers at once, so this box has come and gone before anything is posted, and its
  // record is surely the first. An event whose handler threw counts as not handled.
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &sent));

  // The event queue takes ownership of posted events and deletes them, hence new here and a local
  // object above.
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
  bool laterEventRan = false;
  QTimer::singleShot(0, [&] { laterEventRan = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return laterEventRan; }, 5000));

  ASSERT_EQ(watcher.Seen().size(), 3u);
  EXPECT_EQ(watcher.Seen()[0].Text.toStdString(), "unguarded.");
  // The posted events may open their boxes one inside the other's loop.
  std::vector<std::string> posted{watcher.Seen()[1].Text.toStdString(), watcher.Seen()[2].Text.toStdString()};
  // Sorted so that either order of the two boxes passes. The expected list must be in sorted order
  // too, with the bad_alloc text before "unguarded.".
  std::sort(posted.begin(), posted.end());
  EXPECT_EQ(posted, (std::vector<std::string>{std::string(std::bad_alloc().what()) + ".", "unguarded."}));
  EXPECT_EQ(watcher.Seen()[1].Icon, QMessageBox::Critical);
  EXPECT_EQ(watcher.Seen()[2].Icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace noruka::qt
