/*
 * A ten-millisecond timer looks for an active modal message box, and since a nested event loop
 * still delivers timer events, Poll runs while the code under test is blocked in the box. The
 * first tick that meets a visible box records it, runs the optional hook and dismisses it. Later
 * ticks on that box only check how long it has stayed open.
 */
#include "support/ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace noruka::testing {

namespace {
// Keys go to the focused child, or to the box itself when nothing in it has focus.
QWidget* KeyTarget(QMessageBox& box) {
  QWidget* focus = box.focusWidget();
  return focus != nullptr ? focus : &box;
}
}  // namespace

void PressEnter(QMessageBox& box) { QTest::keyClick(KeyTarget(box), Qt::Key_Return); }

void PressEscape(QMessageBox& box) { QTest::keyClick(KeyTarget(box), Qt::Key_Escape); }

// What the desktop's close box does: a close request to the window.
void ClickCloseBox(QMessageBox& box) { box.windowHandle()->close(); }

ModalBoxWatcher::ModalBoxWatcher(std::function<void(QMessageBox&)> dismiss,
                                 std::function<void(QMessageBox&)> whileShown)
    : dismiss_(std::move(dismiss)), whileShown_(std::move(whileShown)) {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

void ModalBoxWatcher::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) {
    return;
  }
  // One box gives one record and one dismissal. The QPointer becomes null when its box is
  // destroyed, so a new box at a reused address still counts as new.
  if (box == handled_) {
    if (sinceDismissed_.hasExpired(2000)) {
      ADD_FAILURE() << "the box stayed open after it was dismissed";
      box->done(0);
    }
    return;
  }
  handled_ = box;
  SeenBox seen;
  seen.icon = box->icon();
  seen.caption = box->windowTitle();
  seen.text = box->text();
  seen.textFormat = box->textFormat();
  seen.modality = box->windowModality();
  const QList<QAbstractButton*> buttons = box->buttons();
  seen.buttonCount = static_cast<int>(buttons.size());
  seen.buttonText = buttons.isEmpty() ? QString() : buttons.front()->text();
  seen.hasParent = box->parentWidget() != nullptr;
  seen_.push_back(seen);
  if (whileShown_) {
    whileShown_(*box);
  }
  sinceDismissed_.start();
  dismiss_(*box);
}

}  // namespace noruka::testing
