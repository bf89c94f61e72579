#pragma once

#include <QLocale>
#include <QString>

namespace noruka::qt {

// The user's default locale as the environment names it now. On Unix this is
// read afresh on every call, LC_ALL before LC_NUMERIC before LANG (Qt's own
// QLocale::system() reads the environment only once per process).
QLocale UserDefaultLocale();

// Makes the user's default locale the program's locale again; the settings
// change of the desktop comes through here.
void ResetToUserDefaultLocale();

// The decimal mark for a separator text of a locale, by the rule both
// front-ends share (common/DecimalMark.h): that character if it is a single
// ASCII character, "." otherwise.
char DecimalMarkFrom(const QString& separator);

// Takes the decimal separator of the program's current locale into
// CurrentNumberFormatSettings(); the next conversion uses it.
void ReadNumberFormatSettings();

}  // namespace noruka::qt
