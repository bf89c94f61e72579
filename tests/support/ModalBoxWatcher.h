#pragma once

// Watches for the modal message box that a piece of code under test opens in
// its own nested event loop, records what it shows and dismisses it. A box
// that the dismissal did not close is a test failure, and is closed anyway so
// that the test ends.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace noruka::testing {

struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  Qt::TextFormat textFormat = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  int buttonCount = 0;
  QString buttonText;
  bool hasParent = false;
};

// Ways a user dismisses the box.
void PressEnter(QMessageBox& box);
void PressEscape(QMessageBox& box);
void ClickCloseBox(QMessageBox& box);

class ModalBoxWatcher {
public:
  // `whileShown` runs while the box is up, before it is dismissed.
  explicit ModalBoxWatcher(std::function<void(QMessageBox&)> dismiss = PressEnter,
                           std::function<void(QMessageBox&)> whileShown = {});

  const std::vector<SeenBox>& Seen() const { return seen_; }

private:
  void Poll();

  std::function<void(QMessageBox&)> dismiss_;
  std::function<void(QMessageBox&)> whileShown_;
  std::vector<SeenBox> seen_;
  QPointer<QMessageBox> handled_;
  QElapsedTimer sinceDismissed_;
  QTimer timer_;
};

}  // namespace noruka::testing
