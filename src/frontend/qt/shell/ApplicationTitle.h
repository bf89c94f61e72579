#pragma once

#include <QChar>
#include <QString>

namespace noruka {

// The program's title from the path of its executable: the file name after the
// last separator, cut at its first ".", the first character kept as it is and
// the rest in lower case, character by character; at most 255 characters.
QString DeriveApplicationTitle(const QString& executablePath, QChar separator);

// The title of the running program, from the executable's whole path. Caption
// of the notice and error boxes and the application's name; the main window's
// caption stays its own.
QString ApplicationTitle();

}  // namespace noruka
