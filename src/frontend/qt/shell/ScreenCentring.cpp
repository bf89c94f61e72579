#include "shell/ScreenCentring.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace noruka::qt {

namespace {

// The frame as Qt knows it now; none while Qt's view of it is still out of
// step with the desktop's (a negative margin).
QMargins FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) return {};
  return frame;
}

// The frame the desktop is likely to give a new window: the one it gave the
// active window, or any other shown window of the program.
QMargins ExpectedFrame(const QWidget& box) {
  if (const QWidget* active = QApplication::activeWindow(); active != nullptr && active != &box) {
    if (const QMargins frame = FrameOf(*active); !frame.isNull()) return frame;
  }
  const auto windows = QApplication::topLevelWidgets();
  for (const QWidget* window : windows) {
    if (window == &box || !window->isVisible() || window->windowType() == Qt::Popup) continue;
    if (const QMargins frame = FrameOf(*window); !frame.isNull()) return frame;
  }
  return {};
}

QPoint CentredFramePosition(const QSize& framedSize, const QScreen& screen) {
  return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, framedSize, screen.availableGeometry())
      .topLeft();
}

// Watches the box from its show until its first activation: by then the
// desktop has framed it, and a frame other than the expected one moves the
// box once more. The box's place is not compared: Qt's idea of it may lag
// behind the desktop's.
class FrameCorrection final : public QObject {
public:
  FrameCorrection(QWidget& box, QScreen* screen, QMargins expected)
      : QObject(&box), box_(box), screen_(screen), placedFor_(expected) {
    box.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_) {
      if (event->type() == QEvent::WindowActivate) {
        // Queued: by the first activation the desktop has framed the box, but
        // a move asked for while it is still taking the box in would be
        // overridden by the place it settles on.
        QMetaObject::invokeMethod(this, &FrameCorrection::Correct, Qt::QueuedConnection);
        box_.removeEventFilter(this);
      } else if (event->type() == QEvent::Hide) {
        deleteLater();
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  void Correct() {
    const QMargins frame = FrameOf(box_);
    QWindow* handle = box_.windowHandle();
    if (!frame.isNull() && frame != placedFor_ && screen_ != nullptr && handle != nullptr &&
        box_.isVisible()) {
      // The inner position, which the desktop takes as it is: a frame
      // position would be converted with Qt's idea of the frame.
      const QPoint framePosition = CentredFramePosition(box_.size().grownBy(frame), *screen_);
      handle->setPosition(framePosition + QPoint(frame.left(), frame.top()));
    }
    deleteLater();
  }

  QWidget& box_;
  QPointer<QScreen> screen_;
  QMargins placedFor_;
};

}  // namespace

void CentreOnScreen(QWidget& box, QScreen* screen) {
  if (screen == nullptr) return;
  QMargins frame = FrameOf(box);
  if (frame.isNull()) {
    frame = ExpectedFrame(box);
    new FrameCorrection(box, screen, frame);
  }
  box.move(CentredFramePosition(box.size().grownBy(frame), *screen));
}

}  // namespace noruka::qt
