#include "shell/TApplication.h"

#include <QEvent>

#include <exception>

#include "shell/ApplicationIcon.h"
#include "shell/ApplicationTitle.h"
#include "shell/DesktopSettings.h"
#include "shell/ErrorBox.h"
#include "shell/LazyIconStyle.h"
#include "shell/LocaleSettings.h"
#include "shell/QtTranslations.h"

namespace noruka::qt {

TApplication::TApplication(int& argc, char** argv, const DesktopSettingsChoice& desktopSettings)
    : QApplication(argc, argv) {
  // No display name: on some platforms Qt would append it to every window's
  // caption, and the main window's caption is exactly its own. Qt falls back
  // to the application name wherever it needs a display name.
  setApplicationName(ApplicationTitle());
  setDesktopFileName(QStringLiteral("noruka"));
  // Fusion: a style that draws a button's caption in its palette's text
  // colour on every desktop (the clear key's caption is red).
  setStyle(new LazyIconStyle);
  // The desktop's font, before any window exists to use it.
  desktopSettingsApplied_ = ApplyDesktopSettings(desktopSettings);
  setWindowIcon(ApplicationIconOrStandard());
  InstallQtTranslations(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportError(error);
    return false;
  }
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    ResetToUserDefaultLocale();
    ReadNumberFormatSettings();
  }
  // Qt passes the new default locale on to the widgets.
  return QApplication::event(event);
}

}  // namespace noruka::qt
