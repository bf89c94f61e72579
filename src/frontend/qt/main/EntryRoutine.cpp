#include "main/EntryRoutine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/FloatingPointEnvironment.h"
#include "main/StartUp.h"
#include "shell/ErrorBox.h"
#include "shell/LocaleSettings.h"
#include "shell/SessionEnd.h"
#include "shell/ShowRequest.h"
#include "shell/TApplication.h"
#include "shell/TaskBar.h"
#include "window/Unit1.h"

namespace noruka::qt {

int RunProgram(int argc, char* argv[]) {
  SetUpFloatingPointEnvironment();
  InstallSessionEndSignals();
  const int showRequest = StartupShowRequest();
  ReadNumberFormatSettings();
  const StartupDecisions decisions = DecideStartup(StartupEnvironment::OfThisProcess(), XServerAnswers);
  PrepareQt(decisions);

  // The command line is ignored, options Qt would act on included: Qt sees the
  // program's name only. Qt keeps a reference to the count for its lifetime.
  static char fallbackName[] = "noruka";
  char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
  int applicationArgc = 1;
  char* applicationArgv[] = {programName, nullptr};
  TApplication application(applicationArgc, applicationArgv, decisions.desktopSettings);
  WatchSessionEnd(&application);

  // A construction that fails leaves Form1 unset: RunMainWindow reports the
  // error and returns.
  const int exitCode = RunMainWindow(showRequest, [&application]() -> QWidget* {
    Form1 = new TForm1(application.DesktopSettingsApplied());
    return Form1;
  });
  Form1 = nullptr;
  // Qt 6.4's Wayland plugin can deadlock while it closes its connection (its
  // event thread waits in wl_display_read_events on the display that the
  // main thread is tearing down), which would leave a process without windows
  // that never ends. Nothing is saved, so on Wayland the process ends here,
  // its windows already closed.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
  return exitCode;
}

int RunMainWindow(int showRequest, const std::function<QWidget*()>& createMainWindow) {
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
