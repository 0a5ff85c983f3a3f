#include <gtest/gtest.h>

#include "platform/services/X11Placement.h"

namespace {

TEST(X11Placement, AWindowThatWouldLieOutsideTheAreaMovesJustEnoughTopLeftFirst) {
  const QRect area(0, 0, 1366, 768);
  struct Case {
    QRect outer;
    QPoint expected;
  } cases[] = {
      {{473, 124, 328, 360}, {473, 124}},  // inside: where it was stored
      {{473, 124, 656, 720}, {473, 48}},   // too low: up by the overlap
      {{900, 124, 656, 720}, {710, 48}},   // and too far right
      {{-20, -5, 328, 360}, {0, 0}},       // before the area
      {{473, 124, 1640, 1800}, {0, 0}},    // larger than the area: its top-left shows
      {{473, 124, 984, 1080}, {382, 0}},   // wide enough to fit, too tall to
      {{473, 124, 1366, 768}, {0, 0}},     // exactly the area
  };
  for (const Case& c : cases) EXPECT_EQ(InsideTheArea(c.outer, area), c.expected) << c.outer.x() << "," << c.outer.y();
  // A work area that does not start at the corner (a panel on the left and on top).
  EXPECT_EQ(InsideTheArea(QRect(0, 0, 328, 360), QRect(48, 32, 1318, 736)), QPoint(48, 32));
  // No area known: left as it is.
  EXPECT_EQ(InsideTheArea(QRect(473, 124, 328, 360), QRect()), QPoint(473, 124));
}

}  // namespace
