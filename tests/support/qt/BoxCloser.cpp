/*
 * An application-wide event filter notices each modal window as it is shown, appends a first
 * description to the record and queues the handling for the event loop. That later call refreshes
 * the same record, runs the test's hook, dismisses the box and starts a timed check that it went
 * away. The record's index and a showing number tie these steps together. The application object
 * must exist before a closer is constructed and still exist when it is destroyed.
 */
#include "support/qt/BoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace noruka::test {

namespace {

// Which showing of a box a pending check is about: a box closed and shown
// again is a new one.
constexpr const char* kShowingProperty = "noruka.test.showing";

// Returning a reference to the static lets SetFailureReporter replace the very function that the
// timed check calls later.
std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> report = [](const std::string& message) {
    QTest::qFail(message.c_str(), __FILE__, __LINE__);
  };
  return report;
}

void Close(QWidget& box, CloseBy how) {
  // A key goes to the child that has the box's focus, as real typing would, or to the box itself
  // when no child has it.
  QWidget* focus = box.focusWidget() != nullptr ? box.focusWidget() : &box;
  switch (how) {
    case CloseBy::OkButton:
      for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button->isVisible()) {
          QTest::mouseClick(button, Qt::LeftButton);
          break;
        }
      }
      break;
    case CloseBy::Enter:
      QTest::keyClick(focus, Qt::Key_Return);
      break;
    case CloseBy::Escape:
      QTest::keyClick(focus, Qt::Key_Escape);
      break;
    case CloseBy::CloseBox:
      if (box.windowHandle() != nullptr) {
        box.windowHandle()->close();
      } else {
        box.close();
      }
      break;
    case CloseBy::Nothing:
      break;
  }
}

}  // namespace

void SetFailureReporter(std::function<void(const std::string&)> report) { Reporter() = std::move(report); }

SeenBox Describe(const QWidget& box) {
  SeenBox seen;
  seen.Title = box.windowTitle();
  seen.Modality = box.windowModality();
  seen.Owner = box.parentWidget();
  if (const auto* message = qobject_cast<const QMessageBox*>(&box)) {
    seen.IsMessageBox = true;
    seen.Text = message->text();
    seen.TextFormat = message->textFormat();
    seen.Icon = message->icon();
    seen.HasPicture = message->icon() != QMessageBox::NoIcon;
  } else if (const auto* label = box.findChild<QLabel*>(QStringLiteral("NoticeText"))) {
    seen.Text = label->text();
    seen.TextFormat = label->textFormat();
  }
  for (const QLabel* label : box.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) seen.HasPicture = true;
  }
  for (const QPushButton* button : box.findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    seen.Buttons << button->text();
    seen.OkIsDefault = seen.OkIsDefault || (button->text() == QLatin1String("OK") && button->isDefault());
  }
  return seen;
}

BoxCloser::BoxCloser(std::deque<CloseBy> closing) : closing_(std::move(closing)) {
  qApp->installEventFilter(this);
}

BoxCloser::BoxCloser(std::function<CloseBy()> choose) : choose_(std::move(choose)) {
  qApp->installEventFilter(this);
}

BoxCloser::~BoxCloser() { qApp->removeEventFilter(this); }

QStringList BoxCloser::Texts() const {
  QStringList texts;
  for (const SeenBox& box : seen_)
    texts << box.Text;
  return texts;
}

std::vector<SeenBox> BoxCloser::Take() {
  // With three boxes seen and taken_ at 1, this copies the second and third and moves taken_ to 3.
  // A box taken before Handle runs keeps its first description.
  std::vector<SeenBox> taken(seen_.begin() + static_cast<std::ptrdiff_t>(taken_), seen_.end());
  taken_ = seen_.size();
  return taken;
}

CloseBy BoxCloser::NextWay() {
  if (choose_) return choose_();
  if (closing_.empty()) return CloseBy::Enter;
  const CloseBy how = closing_.front();
  closing_.pop_front();
  return how;
}

bool BoxCloser::eventFilter(QObject* watched, QEvent* event) {
  // Every path returns false, so the window still receives its Show event.
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!widget->isWindow() || !widget->isModal()) return false;

  // Described now, and again once its loop runs and it is fully shown.
  seen_.push_back(Describe(*widget));
  // An index stays valid when another box makes seen_ grow and reallocate; a reference would not.
  const std::size_t index = seen_.size() - 1;
  const int showing = ++showings_;
  widget->setProperty(kShowingProperty, showing);
  QPointer<QWidget> box(widget);
  QMetaObject::invokeMethod(
      this, [this, box, index, showing] { Handle(box, index, showing); }, Qt::QueuedConnection);
  return false;
}

void BoxCloser::Handle(QPointer<QWidget> box, std::size_t index, int showing) {
  if (box.isNull() || !box->isVisible()) return;
  seen_[index] = Describe(*box);
  if (WhileShown) WhileShown(*box);
  // The hook may have closed or deleted the box; then no way is used up from the list.
  if (box.isNull() || !box->isVisible()) return;
  Close(*box, NextWay());

  QTimer::singleShot(2000, this, [box, showing] {
    // If showing 1 was closed and the box is up again as showing 2, the check for 1 leaves it
    // alone. A box left open by CloseBy::Nothing is checked too.
    if (box.isNull() || !box->isVisible() || box->property(kShowingProperty).toInt() != showing) return;
    Reporter()("the box stayed open after it was dismissed");
    if (auto* dialog = qobject_cast<QDialog*>(box.data())) {
      // Ends a dialog's exec loop with result 0, so the code waiting on it continues.
      dialog->done(0);
    } else {
      box->close();
    }
  });
}

}  // namespace noruka::test
