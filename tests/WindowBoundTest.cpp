#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/WindowBound.h"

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

TEST(WindowBound, KeepsTheStoredSideWhereTheScreensShapeWouldCutItAndNeverPassesTheBudget) {
  // At a ratio of 8 the budget allows about 512 x 512 logical pixels.
  EXPECT_EQ(WindowBound(8, QSize(800, 800), QSize(328, 360)), QSize(512, 512));
  EXPECT_EQ(WindowBound(8, QSize(800, 800), QSize(600, 300)), QSize(600, 436));
  // A wide screen's shape at a ratio of 11 would be 197 high.
  const QSize wide = WindowBound(11, QSize(5120, 1440), QSize(328, 360));
  EXPECT_EQ(wide.height(), 360);
  EXPECT_GE(wide.width(), 328);
  EXPECT_LE(PictureBytes(wide, 11), double(kWindowPictureBudget));
  // A stored size beyond the budget (a window moved to a denser screen) is
  // not kept. (Past a ratio of 4096 not even one logical pixel fits: the
  // program refuses to start at such a scale.)
  for (const double ratio : {16.0, 100.0, 4096.0}) {
    const QSize bound = WindowBound(ratio, QSize(800, 800), QSize(328, 360));
    EXPECT_LE(PictureBytes(bound, ratio), double(kWindowPictureBudget)) << ratio;
  }
}

TEST(WindowBound, TheLargestFittingRatioFitsAndATenthMoreDoesNot) {
  const QSize sizes[] = {{328, 360}, {1, 1}, {4096, 4096}, {5000, 10}};
  for (const QSize size : sizes) {
    const double ratio = LargestFittingRatio(size);
    EXPECT_TRUE(FitsTheBudget(size, ratio)) << size.width() << "x" << size.height();
    EXPECT_FALSE(FitsTheBudget(size, ratio + 0.1)) << size.width() << "x" << size.height();
  }
  EXPECT_DOUBLE_EQ(LargestFittingRatio(QSize(328, 360)), 11.9);
  EXPECT_DOUBLE_EQ(LargestFittingRatio(QSize(4096, 4096)), 1.0);
  EXPECT_DOUBLE_EQ(LargestFittingRatio(QSize(8192, 8192)), 0.5);
  EXPECT_EQ(LargestFittingRatio(QSize()), 0.0);
}

TEST(WindowBound, AScreenOfNoSizeOrANonsenseRatioStillGivesASquareBound) {
  EXPECT_EQ(WindowBound(1, QSize(), QSize()), QSize(4096, 4096));
  EXPECT_EQ(WindowBound(0, QSize(0, 600), QSize()), QSize(4096, 4096));
  EXPECT_EQ(WindowBound(std::nan(""), QSize(800, 800), QSize()), QSize(4096, 4096));
}

}  // namespace
