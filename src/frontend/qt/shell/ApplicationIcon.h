#pragma once

#include <QIcon>
#include <QString>

namespace noruka::qt {

// Where the executable carries its icon images: noruka-16.png, noruka-32.png ...
inline constexpr char kIconDirectory[] = ":/icons";

// One icon from every noruka-*.png image in the directory that loads; a null
// icon when none does.
QIcon LoadApplicationIcon(const QString& directory = QString::fromLatin1(kIconDirectory));

// The program's own icon, or the desktop's standard application icon when the
// program's images can't be loaded. Needs the application object.
QIcon ApplicationIconOrStandard();

}  // namespace noruka::qt
