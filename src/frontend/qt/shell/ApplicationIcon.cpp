#include "shell/ApplicationIcon.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

namespace noruka::qt {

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
    // PNG only, read by Qt's own reader: a reader left to detect the format
    // first loads every image-format plugin installed (GIF, JPEG, ...) to ask
    // each whether it reads PNG.
    QImageReader reader(dir.filePath(name), "png");
    reader.setAutoDetectImageFormat(false);
    if (const QImage image = reader.read(); !image.isNull()) {
      icon.addPixmap(QPixmap::fromImage(image));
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

}  // namespace noruka::qt
