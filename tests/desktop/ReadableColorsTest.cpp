// Text and background pairs that the colour mapping keeps readable.
#include <gtest/gtest.h>

#include <QColor>

#include "platform/services/ReadableColors.h"

namespace {

// Pins the scale at both ends, 21 for black on white and 1 for a colour on itself, and then the
// 4.5:1 threshold between two neighbouring greys.
TEST(ContrastRatio, MatchesTheGuidelinesReferencePoints) {
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(QColor(48, 140, 198), QColor(48, 140, 198)), 1.0);
  // #767676 is the lightest grey that reads on white at 4.5:1.
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
  EXPECT_LT(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.5);
  // Swapping the two colours must not change the ratio, so callers need not care which one is the
  // text.
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, QColor(0x76, 0x76, 0x76)),
                   ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white));
}

// One text colour and the two backgrounds it has to read on at once; a case with a single
// background repeats it.
struct TextCase {
  const char* what;
  QColor text, background1, background2;
  QColor expected;  // invalid: black or white, whichever reads
};

TEST(ReadableText, KeepsWhatReadsAndOtherwiseTakesBlackOrWhite) {
  const TextCase cases[] = {
      {"dark on light", QColor(20, 20, 20), QColor(239, 239, 239), QColor(255, 255, 255), QColor(20, 20, 20)},
      {"light on dark", QColor(252, 252, 252), QColor(42, 46, 50), QColor(27, 30, 32), QColor(252, 252, 252)},
      {"grey on grey", QColor(128, 128, 128), QColor(150, 150, 150), QColor(150, 150, 150), QColor()},
      {"grey on a grey face and a white base", QColor(150, 150, 150), QColor(200, 200, 200), Qt::white, QColor()},
      // Nothing reads on a dark face and a light base alike: the face wins.
      {"light text, dark face, light base", QColor(230, 230, 230), QColor(40, 40, 40), QColor(250, 250, 250),
       QColor(230, 230, 230)},
      {"grey text, dark face, light base", QColor(128, 128, 128), QColor(40, 40, 40), QColor(250, 250, 250),
       QColor(Qt::white)},
      {"white on a bright accent", QColor(255, 255, 255), QColor(61, 174, 233), QColor(61, 174, 233), QColor()},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The order of the list matters: where no colour suits both backgrounds, the first decides.
    // Text of grey 230 is kept because it reads on the face of grey 40, though it nearly vanishes
    // on the base of grey 250.
    const QColor got = ReadableText(c.text, {c.background1, c.background2});
    if (c.expected.isValid()) {
      EXPECT_EQ(got, c.expected);
      continue;
    }
    EXPECT_TRUE(got == QColor(Qt::black) || got == QColor(Qt::white)) << got.name().toStdString();
    const QColor other = got == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    // A candidate is only as good as its weaker background. On grey 200 and white, white text
    // scores 1:1 at worst and black about 12:1, so black must be chosen.
    const auto worst = [&](const QColor& t) {
      return std::min(ContrastRatio(t, c.background1), ContrastRatio(t, c.background2));
    };
    EXPECT_GE(worst(got), worst(other));
  }
  // A single background always gets 4.5:1 from black or white.
  for (int grey = 0; grey < 256; grey += 5)
    EXPECT_GE(ContrastRatio(ReadableText(QColor(grey, grey, grey), {QColor(grey, grey, grey)}), QColor(grey, grey, grey)),
              kReadableContrast)
        << grey;
}

// darker is the way the background's lightness has to move, which is away from the text: down
// behind white, up behind black or dark grey.
struct BehindCase {
  const char* what;
  QColor background, text;
  bool darker;
};

TEST(ReadableBehind, MovesOnlyTheLightnessAndOnlyAsFarAsNeeded) {
  const BehindCase cases[] = {
      {"the light selection pair of the stock palette", QColor(48, 140, 198), Qt::white, true},
      {"white on a bright accent", QColor(61, 174, 233), QColor(252, 252, 252), true},
      {"black on a deep accent", QColor(20, 60, 140), Qt::black, false},
      {"dark grey on grey", QColor(100, 100, 100), QColor(60, 60, 60), false},
  };
  for (const BehindCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The pair must fail at first, since a readable one comes back unchanged and would test
    // nothing.
    ASSERT_LT(ContrastRatio(c.background, c.text), kReadableContrast);
    const QColor got = ReadableBehind(c.background, c.text);
    EXPECT_GE(ContrastRatio(got, c.text), kMovedContrast);
    const QColor before = c.background.toHsl(), after = got.toHsl();
    // A grey has no hue to compare. For the others, a difference of 2 allows for rounding to whole
    // colour channels.
    if (before.hslSaturation() > 0) {
      EXPECT_NEAR(after.hslHue(), before.hslHue(), 2);
    }
    EXPECT_EQ(after.lightness() < before.lightness(), c.darker);
    // One step less would not read.
    const int back = after.lightness() + (c.darker ? 1 : -1);
    // Steps back towards the starting lightness, up if it was darkened and down if lightened.
    EXPECT_LT(ContrastRatio(QColor::fromHsl(after.hslHue(), after.hslSaturation(), back), c.text), kMovedContrast);
  }
  const QColor readable(20, 60, 140);
  EXPECT_EQ(ReadableBehind(readable, Qt::white), readable);
}

}  // namespace
