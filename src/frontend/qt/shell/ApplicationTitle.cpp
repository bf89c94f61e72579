#include "shell/ApplicationTitle.h"

#include <QCoreApplication>
#include <QDir>

#include "common/ApplicationTitle.h"

namespace noruka::qt {

QString DeriveApplicationTitle(const QString& executablePath, QChar separator) {
  return QString::fromStdU16String(
      noruka::DeriveApplicationTitle(executablePath.toStdU16String(), separator.unicode(),
                                     [](char32_t character) { return QChar::toLower(character); }));
}

QString ApplicationTitle() {
  // Qt reports the path with "/" everywhere; the rule works on the platform's
  // own form of it.
  return DeriveApplicationTitle(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                                QDir::separator());
}

}  // namespace noruka::qt
