// System colours follow the palette and the colour group they are asked in,
// however the asks alternate: each palette, each change of it and each group
// maps to its own colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>

#include "platform/services/ColorMapping.h"

namespace {

TEST(ColorMapping, EachPaletteGroupAndChangeMapsItsOwnColours) {
  QPalette light;
  light.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 255));
  light.setColor(QPalette::Inactive, QPalette::Base, QColor(240, 240, 240));
  light.setColor(QPalette::Active, QPalette::Window, QColor(220, 220, 220));
  QPalette dark = light;
  dark.setColor(QPalette::Active, QPalette::Base, QColor(30, 30, 30));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(ToQColor(clWindow, light, QPalette::Active), QColor(255, 255, 255));
    EXPECT_EQ(ToQColor(clWindow, light, QPalette::Inactive), QColor(240, 240, 240));
    EXPECT_EQ(ToQColor(clWindow, dark, QPalette::Active), QColor(30, 30, 30));
    EXPECT_EQ(ToQColor(clBtnFace, light, QPalette::Active), QColor(220, 220, 220));
    EXPECT_EQ(ToQColor(RGBColor(1, 2, 3), light, QPalette::Active), QColor(1, 2, 3));
  }
  light.setColor(QPalette::Active, QPalette::Base, QColor(250, 250, 200));  // changed in place
  EXPECT_EQ(ToQColor(clWindow, light, QPalette::Active), QColor(250, 250, 200));
}

}  // namespace
