#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace noruka::qt {

void InstallQtTranslations(QCoreApplication& application) {
  // Set explicitly, Qt keeps it whatever a translation says.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  auto* translator = new QTranslator(&application);
  // The user's languages in order of preference (LANGUAGE, LC_ALL,
  // LC_MESSAGES, LANG), each with and without its country.
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace noruka::qt
