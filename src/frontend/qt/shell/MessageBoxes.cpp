#include "shell/MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "shell/SessionEnd.h"
#include "shell/TaskBar.h"

namespace noruka::qt {

void ShowProgramModalBox(QDialog* box, QWidget* returnTo) {
  const QPointer<QDialog> guarded = box;
  if (SessionEnding()) {
    delete guarded.data();
    return;
  }
  QPointer<QWidget> previous = QApplication::activeWindow();
  if (previous == nullptr && returnTo != nullptr) previous = returnTo->window();
  guarded->setWindowModality(Qt::ApplicationModal);
  KeepOutOfTaskBar(*guarded);
  guarded->exec();  // Esc and the close box reject, OK and Enter accept: same to us
  delete guarded.data();
  if (previous != nullptr && previous->isVisible()) previous->activateWindow();
}

}  // namespace noruka::qt
