// Starts the program's application object and main window as main() does,
// without showing it, and prints what the desktop's settings made of them:
//
//   menu=<face drawn in the menu bar> notice=<face of the notice box>
//   app=<the application font's family, as set> icons=<icon theme>
//   gtk=<1 if Qt's GTK theme was loaded, else 0>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QMenuBar>
#include <cstdio>

#include "main/StartUp.h"
#include "shell/TApplication.h"
#include "window/Unit1.h"

int main(int argc, char* argv[]) {
  const noruka::qt::StartupDecisions decisions =
      noruka::qt::DecideStartup(noruka::qt::StartupEnvironment::OfThisProcess(), noruka::qt::XServerAnswers);
  noruka::qt::PrepareQt(decisions);
  noruka::qt::TApplication application(argc, argv, decisions.desktopSettings);
  TForm1 form(application.DesktopSettingsApplied());
  QFile maps(QStringLiteral("/proc/self/maps"));
  const bool gtk = maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3");
  std::printf("menu=%s notice=%s app=%s icons=%s gtk=%d\n",
              qPrintable(QFontInfo(form.menuBar()->font()).family()),
              qPrintable(QFontInfo(QApplication::font("QMessageBoxLabel")).family()),
              qPrintable(QApplication::font().family()), qPrintable(QIcon::themeName()), gtk ? 1 : 0);
  return 0;
}
