#include "shell/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include "numbertext/Exceptions.h"
#include "shell/ApplicationTitle.h"
#include "shell/ScreenCentring.h"
#include "shell/SessionEnd.h"

namespace noruka {

namespace {

// A message box that opens centred on a given screen: a box without a parent
// would otherwise open wherever Qt puts parentless dialogs.
class ErrorMessageBox final : public QMessageBox {
public:
  ErrorMessageBox(const QString& text, QScreen* screen)
      : QMessageBox(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok), screen_(screen) {}

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    if (!event->spontaneous()) CentreOnScreen(*this, screen_);
  }

private:
  QPointer<QScreen> screen_;
};

}  // namespace

std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E) {
    message += '.';
  }
  return message;
}

void ReportError(const std::exception& error) {
  if (SessionEndRequested()) return;
  const auto* own = dynamic_cast<const Exception*>(&error);
  const QString text = QString::fromUtf8(WithFullStop(own != nullptr ? own->Message() : error.what()));
  const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  QScreen* screen = previouslyActive ? previouslyActive->screen() : nullptr;

  // The box belongs to the application, not to a window, and blocks every
  // window of the program while it is shown.
  ErrorMessageBox box(text, screen);
  if (screen != nullptr) {
    box.setScreen(screen);
  }
  box.setWindowModality(Qt::ApplicationModal);
  // The message carries whatever the user typed: never let it be read as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();

  if (previouslyActive && previouslyActive->isVisible()) {
    previouslyActive->activateWindow();
  }
}

}  // namespace noruka
