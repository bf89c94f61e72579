#pragma once

// Watches for the modal boxes that a handler opens inside its nested event
// loop, records what each one showed and closes it the way the test asks.

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace noruka::testing {

enum class CloseBy { OkButton, Enter, Escape, CloseBox };

struct SeenBox {
  QString text;
  QString title;
  QStringList buttons;
  bool okIsDefault = false;
  bool hasPicture = false;  // an icon shown inside the box
  QWidget* owner = nullptr;
};

class ModalBoxes {
public:
  // Each box that appears is closed by the next way in the list; Enter once the
  // list is used up.
  explicit ModalBoxes(std::deque<CloseBy> closing = {}) : closing_(std::move(closing)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }

  const std::vector<SeenBox>& Seen() const { return seen_; }
  QStringList Texts() const {
    QStringList texts;
    for (const SeenBox& box : seen_)
      texts << box.text;
    return texts;
  }

  // Runs extra checks on each box before it is closed.
  std::function<void(QWidget*)> inspect;

private:
  void Poll() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || !box->isVisible() || box == last_) return;
    last_ = box;
    seen_.push_back(Describe(box));
    if (inspect) inspect(box);
    const CloseBy how = closing_.empty() ? CloseBy::Enter : closing_.front();
    if (!closing_.empty()) closing_.pop_front();
    Close(box, how);
  }

  static SeenBox Describe(QWidget* box) {
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.owner = box->parentWidget();
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      seen.text = message->text();
      seen.hasPicture = message->icon() != QMessageBox::NoIcon;
    } else if (auto* label = box->findChild<QLabel*>(QStringLiteral("NoticeText"))) {
      seen.text = label->text();
    }
    const auto labels = box->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
      if (!label->pixmap().isNull()) seen.hasPicture = true;
    }
    const auto buttons = box->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
      if (!button->isVisible()) continue;
      seen.buttons << button->text();
      seen.okIsDefault = seen.okIsDefault || (button->text() == QLatin1String("OK") && button->isDefault());
    }
    return seen;
  }

  static void Close(QWidget* box, CloseBy how) {
    QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
    switch (how) {
      case CloseBy::OkButton:
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
          if (button->isVisible()) QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
      case CloseBy::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
      case CloseBy::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
      case CloseBy::CloseBox:
        box->close();  // what the window manager's close box asks for
        break;
    }
  }

  QTimer timer_;
  std::deque<CloseBy> closing_;
  std::vector<SeenBox> seen_;
  QPointer<QWidget> last_;
};

}  // namespace noruka::testing

Q_DECLARE_METATYPE(noruka::testing::CloseBy)
