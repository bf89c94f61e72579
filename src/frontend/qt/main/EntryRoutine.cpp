#include "main/EntryRoutine.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <exception>

#include "shell/ErrorBox.h"
#include "shell/ShowRequest.h"
#include "shell/TaskBar.h"

namespace noruka::qt {

int RunEntryRoutine(int showRequest, const std::function<QWidget*()>& createMainWindow) {
  // A guarded pointer: the window may have asked to be deleted on close.
  QPointer<QWidget> mainWindow;
  try {
    TaskBarLabel taskBarLabel;
    mainWindow = createMainWindow();
    if (mainWindow) {
      taskBarLabel.Apply(*mainWindow);
      ApplyShowRequest(*mainWindow, showRequest);
      // Its return value is no concern of the exit code.
      QApplication::exec();
    }
  } catch (const std::exception& error) {
    ReportError(error);
  }
  delete mainWindow.data();
  return 0;
}

}  // namespace noruka::qt
