/*
 * Fills temporary directories with PNG files and checks which of them end up as sizes of the
 * loaded icon, then what is used when no image is found.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "shell/ApplicationIcon.h"

namespace noruka::qt {
namespace {

// ASSERT_TRUE returns from this helper alone: a failed save marks the test as failed, but the
// calling test runs on.
void WriteImage(const QString& path, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(QColor(128, 128, 0));
  ASSERT_TRUE(image.save(path, "PNG"));
}

TEST(ApplicationIconTest, TakesEveryImageOfTheProgramThatLoads) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WriteImage(dir.filePath("noruka-16.png"), 16);
  WriteImage(dir.filePath("noruka-32.png"), 32);
  WriteImage(dir.filePath("noruka-256.png"), 256);
  WriteImage(dir.filePath("other-48.png"), 48);  // not the program's
  // The name fits the pattern but the content is no PNG, so just the decoding can reject it. The
  // expected count of 3 leaves out both this file and the 48 pixel one.
  QFile broken(dir.filePath("noruka-64.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("no image");
  broken.close();

  const QIcon icon = LoadApplicationIcon(dir.path());
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_EQ(sizes.size(), 3);
  for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(256, 256)}) {
    EXPECT_TRUE(sizes.contains(size)) << size.width();
  }
}

TEST(ApplicationIconTest, NoImageGivesANullIcon) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(LoadApplicationIcon(dir.path()).isNull());
  EXPECT_TRUE(LoadApplicationIcon(dir.filePath("missing")).isNull());
}

TEST(ApplicationIconTest, FallsBackToTheStandardIcon) {
  // This test program carries no icon images of its own.
  ASSERT_TRUE(LoadApplicationIcon().isNull());
  EXPECT_FALSE(ApplicationIconOrStandard().isNull());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

}  // namespace
}  // namespace noruka::qt
