/*
 * Turns stored fonts into Qt fonts and asks QFontInfo which family Qt resolves them to, so the
 * outcome depends on the Liberation faces being installed.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <string_view>

#include "platform/services/FontMapping.h"

namespace {

TEST(FontMapping, StoredFacesBecomeTheInstalledLookAlikes) {
  const QFont sans = ToQFont({"MS Sans Serif", -11, TFontStyle::None, clWindowText});
  EXPECT_EQ(QFontInfo(sans).family(), QStringLiteral("Liberation Sans"));
  // The stored height is negative and its size counts in pixels: -11 gives 11 here, -33 gives 33
  // below.
  EXPECT_EQ(sans.pixelSize(), 11);
  EXPECT_FALSE(sans.bold());

  const QFont title = ToQFont({"Times New Roman", -33, TFontStyle::Bold, clWindowText});
  EXPECT_EQ(QFontInfo(title).family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(title.pixelSize(), 33);
  EXPECT_TRUE(QFontInfo(title).bold());

  for (const QFont& font : {sans, title}) {
    for (const char16_t ch : std::u16string_view(u"ДекабрьЁё")) EXPECT_TRUE(QFontMetrics(font).inFont(QChar(ch)));
  }
}

TEST(FontMapping, AMissingFaceFallsBackToTheDesktopSans) {
  const QFont missing = ToQFont({"No Such Face 123", -11, TFontStyle::None, clWindowText});
  // The expected family is asked of Qt in the same run, so the test names no particular desktop
  // font.
  QFont desktopSans(QStringLiteral("Sans Serif"));
  desktopSans.setStyleHint(QFont::SansSerif);
  EXPECT_EQ(QFontInfo(missing).family(), QFontInfo(desktopSans).family());
  EXPECT_TRUE(QFontMetrics(missing).inFont(QChar(u'Ж')));
}

}  // namespace
