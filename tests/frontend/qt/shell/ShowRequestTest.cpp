#include <gtest/gtest.h>

#include <QApplication>
#include <QShowEvent>
#include <QTest>
#include <QWidget>

#include "shell/ShowRequest.h"

namespace noruka::qt {
namespace {

// Notes whether it was asked to show without taking the activation, the
// request Qt passes on to the window system (the offscreen platform used
// here activates every window it shows anyway).
class Window : public QWidget {
public:
  bool shownWithoutActivating = false;

protected:
  void showEvent(QShowEvent* event) override {
    shownWithoutActivating = testAttribute(Qt::WA_ShowWithoutActivating);
    QWidget::showEvent(event);
  }
};

// A window with its designed place, like the main window.
class ShowRequestTest : public ::testing::Test {
protected:
  void SetUp() override { window_.setGeometry(kDesigned); }

  const QRect kDesigned{203, 115, 163, 272};
  Window window_;
};

TEST_F(ShowRequestTest, ThreeMaximizes) {
  ApplyShowRequest(window_, kShowMaximized);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_FALSE(window_.shownWithoutActivating);
  EXPECT_EQ(window_.windowState(), Qt::WindowMaximized);
}

TEST_F(ShowRequestTest, SevenStartsMinimizedWithoutActivation) {
  ApplyShowRequest(window_, kShowMinimizedWithoutActivation);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(window_.windowState(), Qt::WindowMinimized);
  EXPECT_TRUE(window_.shownWithoutActivating);
  // Restored later, it is an ordinary window that takes the activation.
  EXPECT_FALSE(window_.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(ShowRequestTest, AnythingElseShowsNormallyAtTheDesignedPlace) {
  for (const int request : {kShowDefault, 1, 0, 2, 6, -1}) {
    SCOPED_TRACE(request);
    window_.hide();
    window_.setWindowState(Qt::WindowNoState);
    window_.setGeometry(kDesigned);
    ApplyShowRequest(window_, request);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(window_.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window_.geometry(), kDesigned);
    EXPECT_FALSE(window_.shownWithoutActivating);
  }
}

TEST(StartupShowRequestTest, IsTheDefaultWithoutStartUpInformation) { EXPECT_EQ(StartupShowRequest(), 10); }

}  // namespace
}  // namespace noruka::qt
