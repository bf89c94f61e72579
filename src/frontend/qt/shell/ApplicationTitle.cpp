#include "shell/ApplicationTitle.h"

#include <QCoreApplication>
#include <QDir>

namespace noruka {

namespace {
constexpr qsizetype kMaxTitleLength = 255;
}  // namespace

QString DeriveApplicationTitle(const QString& executablePath, QChar separator) {
  QString name = executablePath.mid(executablePath.lastIndexOf(separator) + 1);
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
    name.truncate(dot);
  }
  // Character by character, whole code points: a character outside the basic
  // plane is neither split by the length limit nor lower-cased half by half.
  QString title;
  qsizetype count = 0;
  for (qsizetype i = 0; i < name.size() && count < kMaxTitleLength; ++count) {
    char32_t character = name[i].unicode();
    qsizetype units = 1;
    if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      character = QChar::surrogateToUcs4(name[i], name[i + 1]);
      units = 2;
    }
    if (count > 0) {
      character = QChar::toLower(character);
    }
    if (QChar::requiresSurrogates(character)) {
      title += QChar(QChar::highSurrogate(character));
      title += QChar(QChar::lowSurrogate(character));
    } else {
      title += QChar(static_cast<char16_t>(character));
    }
    i += units;
  }
  return title;
}

QString ApplicationTitle() {
  // Qt reports the path with "/" everywhere; the rule works on the platform's
  // own form of it.
  return DeriveApplicationTitle(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                                QDir::separator());
}

}  // namespace noruka
