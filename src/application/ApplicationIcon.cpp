/*
 * Collects the readable noruka-*.png files of a directory into one icon, and falls back to the
 * theme's icon, then to the style's, when that icon is null.
 */
#include "application/ApplicationIcon.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStyle>

namespace noruka {

QIcon LoadApplicationIcon(const QString& directory) {
  QIcon icon;
  const QDir dir(directory);
  const QStringList names =
      dir.entryList({QStringLiteral("noruka-*.png")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& name : names) {
    QPixmap image;
    // A file that does not load as PNG is skipped, so the others still count.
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
