#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace noruka::qt {

void InstallQtTranslations(QCoreApplication& application) {
  // Set explicitly, Qt keeps it whatever a translation says.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  // The user's languages in order of preference (LANGUAGE, LC_ALL,
  // LC_MESSAGES, LANG), each with and without its country. The C locale's
  // words are Qt's own: no catalog is looked for, file by file, at start-up.
  const QLocale system = QLocale::system();
  if (system.uiLanguages() == QStringList{QStringLiteral("C")}) return;
  auto* translator = new QTranslator(&application);
  if (translator->load(system, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace noruka::qt
