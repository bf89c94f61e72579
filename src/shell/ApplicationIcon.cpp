#include "shell/ApplicationIcon.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStyle>

namespace noruka {

QIcon LoadApplicationIcon(const QString& directory) {
  QIcon icon;
  const QDir dir(directory);
  // Names are matched by hand: a wildcard filter would compile a regular
  // expression at start-up, for a handful of names.
  const QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& name : names) {
    if (!name.startsWith(QLatin1String("noruka-")) || !name.endsWith(QLatin1String(".png"))) {
      continue;
    }
    QPixmap image;
    if (image.load(dir.filePath(name), "PNG")) {
      icon.addPixmap(image);
    }
  }
  return icon;
}

QIcon ApplicationIconOrStandard() {
  if (QIcon icon = LoadApplicationIcon(); !icon.isNull()) {
    return icon;
  }
  if (QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable")); !icon.isNull()) {
    return icon;
  }
  return QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton);
}

}  // namespace noruka
