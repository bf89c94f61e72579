/*
 * Sets a LazyIconStyle beside a newly created Fusion style and expects the same answers from both.
 * Icons are compared by their sizes and pixel by pixel, as pixmaps and as painted, and the rest of
 * the style by its base style's name, a palette colour and a metric. Neither style is installed on
 * the application.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

#include "shell/LazyIconStyle.h"

namespace noruka::qt {
namespace {

// Goes through QIcon::paint, a second way to the pixels besides pixmap(). A new QImage holds
// undefined pixels, so without the transparent fill two equal icons could compare as different.
QImage Drawn(const QIcon& icon, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(0, 0), size));
  return image;
}

// Read late, the icons are Fusion's own, whichever way they are used.
TEST(LazyIconStyleTest, GivesFusionsIconsWhenTheyAreUsed) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  LazyIconStyle lazy;
  QWidget rightToLeft;
  rightToLeft.setLayoutDirection(Qt::RightToLeft);
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxCritical, QStyle::SP_TitleBarMenuButton, QStyle::SP_ArrowBack}) {
    // The style option is null, so the widget is the only argument that can carry a layout
    // direction. The right-to-left one covers icons that depend on it, such as SP_ArrowBack.
    for (const QWidget* widget :
         {static_cast<const QWidget*>(nullptr), static_cast<const QWidget*>(&rightToLeft)}) {
      const QIcon expected = fusion->standardIcon(which, nullptr, widget);
      const QIcon icon = lazy.standardIcon(which, nullptr, widget);
      EXPECT_EQ(icon.isNull(), expected.isNull()) << which;
      EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << which;
      for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        EXPECT_EQ(icon.actualSize(size), expected.actualSize(size)) << which;
        EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage())
            << which << " " << size.width();
        EXPECT_EQ(Drawn(icon, size), Drawn(expected, size)) << which << " " << size.width();
      }
    }
  }
}

TEST(LazyIconStyleTest, IsFusionOtherwise) {
  LazyIconStyle lazy;
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  EXPECT_EQ(lazy.baseStyle()->name(), fusion->name());
  EXPECT_EQ(lazy.standardPalette().color(QPalette::Button),
            fusion->standardPalette().color(QPalette::Button));
  EXPECT_EQ(lazy.pixelMetric(QStyle::PM_ButtonMargin), fusion->pixelMetric(QStyle::PM_ButtonMargin));
}

}  // namespace
}  // namespace noruka::qt
