#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt/WindowBound.h"

namespace {

// The picture of a client area of this logical size, in bytes: each side
// rounded up to whole device pixels, the most any rounding could take.
double PictureBytes(QSize size, double ratio) {
  return std::ceil(size.width() * ratio) * std::ceil(size.height() * ratio) * 4;
}

TEST(WindowBound, FillsTheBudgetInTheScreensShapeAtEveryRatio) {
  const QSize screens[] = {{1920, 1080}, {1280, 1024}, {800, 800}, {5120, 1440}, {1080, 1920}, {7680, 4320}};
  const double ratios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};
  for (const QSize screen : screens)
    for (const double ratio : ratios) {
      const QSize bound = WindowBound(ratio, screen, QSize(328, 360));
      const double bytes = PictureBytes(bound, ratio);
      EXPECT_LE(bytes, double(kWindowPictureBudget)) << screen.width() << "x" << screen.height() << " at " << ratio;
      EXPECT_GT(bytes, 0.99 * double(kWindowPictureBudget)) << screen.width() << "x" << screen.height() << " at " << ratio;
      EXPECT_NEAR(double(bound.width()) / bound.height(), double(screen.width()) / screen.height(), 0.01);
      // A screen whose whole picture fits the budget can be filled.
      if (PictureBytes(screen, ratio) <= double(kWindowPictureBudget)) {
        EXPECT_GE(bound.width(), screen.width());
        EXPECT_GE(bound.height(), screen.height());
      }
    }
}

TEST(WindowBound, NeverRefusesTheStoredSize) {
  // At a ratio of 8 the budget allows about 512 x 512 logical pixels.
  EXPECT_EQ(WindowBound(8, QSize(800, 800), QSize(328, 360)), QSize(512, 512));
  EXPECT_EQ(WindowBound(8, QSize(800, 800), QSize(600, 300)), QSize(600, 512));
  EXPECT_EQ(WindowBound(16, QSize(800, 800), QSize(328, 360)), QSize(328, 360));
}

TEST(WindowBound, AScreenOfNoSizeOrANonsenseRatioStillGivesASquareBound) {
  EXPECT_EQ(WindowBound(1, QSize(), QSize()), QSize(4096, 4096));
  EXPECT_EQ(WindowBound(0, QSize(0, 600), QSize()), QSize(4096, 4096));
  EXPECT_EQ(WindowBound(std::nan(""), QSize(800, 800), QSize()), QSize(4096, 4096));
}

}  // namespace
