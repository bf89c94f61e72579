#include "shell/LocaleSettings.h"

#include <QByteArray>
#include <QtGlobal>

#include "common/DecimalMark.h"
#include "numbertext/NumberFormatSettings.h"

namespace noruka::qt {

QLocale UserDefaultLocale() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  // The same precedence as the C library's LC_NUMERIC category.
  QByteArray name = qgetenv("LC_ALL");
  if (name.isEmpty()) {
    name = qgetenv("LC_NUMERIC");
  }
  if (name.isEmpty()) {
    name = qgetenv("LANG");
  }
  if (name.isEmpty() || name == "C" || name == "POSIX") {
    return QLocale::c();
  }
  // Qt's parser ignores the ".codeset" and "@modifier" parts and gives the C
  // locale for a name it does not know.
  return QLocale(QString::fromLocal8Bit(name));
#else
  return QLocale::system();
#endif
}

void ResetToUserDefaultLocale() { QLocale::setDefault(UserDefaultLocale()); }

char DecimalMarkFrom(const QString& separator) {
  return noruka::DecimalMarkFrom(std::u16string_view(separator.toStdU16String()));
}

void ReadNumberFormatSettings() {
  CurrentNumberFormatSettings().DecimalMark = DecimalMarkFrom(QLocale().decimalPoint());
}

}  // namespace noruka::qt
