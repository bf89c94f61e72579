#pragma once

#include <QChar>
#include <QString>

namespace noruka::qt {

// The program's title from the path of its executable, by the rule both
// front-ends share (common/ApplicationTitle.h), with Qt's lower case.
QString DeriveApplicationTitle(const QString& executablePath, QChar separator);

// The title of the running program, from the executable's whole path. Caption
// of the notice and error boxes and the application's name; the main window's
// caption stays its own.
QString ApplicationTitle();

}  // namespace noruka::qt
