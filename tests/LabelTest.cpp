/*
 * Checks that a label fits itself to its caption and font, and how it is coloured and focused. The
 * Captions fixture shows a form and puts labels on it, and the drawing tests grab a label's widget
 * as an image. They compare pixels through Ink: the sizing cases hold a label's ink to that of the
 * same text drawn with room to spare, and the colour test uses it to see that there is text at
 * all.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/services/ColorMapping.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/services/FontMapping.h"
#include "platform/Label.h"
#include "platform/peers/ControlWidgets.h"

namespace {

class Captions : public testing::Test {
 protected:
  Captions() {
    form.SetBounds(0, 0, 328, 360);
    form.Show();
  }
  TLabel* NewLabel(const std::string& caption, int left, int top) {
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    // The 10 by 10 is only a start: while the label sizes itself, its caption and font decide
    // width and height, and only left and top last.
    label->SetBounds(left, top, 10, 10);
    label->SetCaption(caption);
    return label;
  }
  TForm form{nullptr};
};

// How much ink a text leaves: the summed difference from the background.
double Ink(const QImage& image, const QColor& background) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // A black pixel on white adds 765, 255 for each channel, and a pixel of the background's own
      // colour adds 0. Smoothed edges count for their share.
      const QColor c = image.pixelColor(x, y);
      sum += std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
             std::abs(c.blue() - background.blue());
    }
  return sum;
}

struct CaptionCase {
  const char* name;
  const char* caption;
  TFont font;
  // gtest finds this by argument lookup and names the case in its messages instead of dumping the
  // struct's bytes.
  friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
};

class CaptionSizing : public Captions, public testing::WithParamInterface<CaptionCase> {};

// The label shows as much ink as the same text drawn with room to spare.
TEST_P(CaptionSizing, AutoSizeLeavesNoPartOfTheTextCutOff) {
  const CaptionCase& c = GetParam();
  TLabel* label = NewLabel(c.caption, 72, 9);
  label->SetFont(c.font);
  const QColor background = ToQColor(clBtnFace, WidgetOf(*label)->palette());
  const QImage shown = WidgetOf(*label)->grab().toImage();

  const QFont font = ToQFont(c.font);
  // The text starts at 100, 100 on its baseline, so a letter reaching left of its origin or high
  // above the line still lands on the image.
  QImage reference(shown.width() + 200, shown.height() + 200, QImage::Format_ARGB32);
  reference.fill(background);
  {
    // The block ends the painter before the image's pixels are read.
    QPainter painter(&reference);
    painter.setFont(font);
    painter.setPen(ToQColor(clWindowText, WidgetOf(*label)->palette()));
    painter.drawText(100, 100, QString::fromUtf8(c.caption));
  }
  const double expected = Ink(reference, background);
  // With no ink expected, the tolerance below would be zero and a label that draws nothing would
  // pass.
  ASSERT_GT(expected, 0);
  // Half a percent either way: an expected 20000 allows 19900 to 20100. A part cut off shows as
  // too little ink.
  EXPECT_NEAR(Ink(shown, background), expected, expected * 0.005);
  EXPECT_EQ(label->Left(), 72);
  EXPECT_EQ(label->Top(), 9);
}

const TFont kWindowFont{"MS Sans Serif", -11, TFontStyle::None, clWindowText};
const TFont kTitleFont{"Times New Roman", -33, TFontStyle::Bold, clWindowText};

// The last two cases need more than the plain text width and line height: a slanted j and f reach
// out sideways, and the capital carries two marks, one above the other.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionSizing,
                         testing::Values(CaptionCase{"Year", "Год", kWindowFont},
                                         CaptionCase{"Weekday", "День недели", kWindowFont},
                                         CaptionCase{"Title", "Календарь", kTitleFont},
                                         CaptionCase{"ItalicOverhangs", "jf", {"Times New Roman", -33, TFontStyle::Italic}},
                                         CaptionCase{"StackedMarks", "Ǻ", {"MS Sans Serif", -33}}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return info.param.name; });

TEST_F(Captions, SizeFollowsCaptionAndFontUntilAutoSizeIsOff) {
  TLabel* label = NewLabel("Год", 16, 64);
  EXPECT_EQ(label->Height(), 13);
  const int shortWidth = label->Width();
  label->SetCaption("День недели");
  EXPECT_GT(label->Width(), shortWidth);
  label->SetBounds(20, 70, 5, 5);  // moves, keeps the fitted size
  EXPECT_EQ(label->Left(), 20);
  EXPECT_GT(label->Width(), 5);
  EXPECT_EQ(WidgetOf(*label)->geometry(), QRect(20, 70, label->Width(), label->Height()));

  label->SetFont(kTitleFont);
  EXPECT_GT(label->Height(), 33);

  // From here the bounds hold as given, though the caption in the title font needs far more than
  // 50 by 10.
  label->SetAutoSize(false);
  label->SetBounds(20, 70, 50, 10);
  label->SetCaption("Календарь");
  EXPECT_EQ(label->Width(), 50);
  EXPECT_EQ(label->Height(), 10);
}

TEST_F(Captions, DrawnOnTheParentsColourAndTakesNoFocus) {
  TLabel* label = NewLabel("День недели", 179, 64);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(179, 80, 121, 21);
  WidgetOf(form)->activateWindow();
  // focusWidget() is null while no window of the application is active, and the check after the
  // click would then pass without showing anything.
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
  edit->SetFocus();
  QTest::mouseClick(WidgetOf(*label), Qt::LeftButton);
  EXPECT_NE(QApplication::focusWidget(), WidgetOf(*label));

  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  // Set on the form alone, so the label has to take both colours from its parent.
  WidgetOf(form)->setPalette(dark);
  const QImage window = WidgetOf(form)->grab().toImage();
  // The corner of the label's box holds no ink: it shows the window behind.
  EXPECT_EQ(window.pixelColor(label->Left(), label->Top() + label->Height() - 1), QColor(53, 53, 53));
  const QImage shown = WidgetOf(*label)->grab().toImage();
  EXPECT_GT(Ink(shown, QColor(53, 53, 53)), 0);
  // Dark text on the dark window would leave ink too. Only a pixel lighter than 200 of 255,
  // against a background of 53, shows that the text turned white.
  bool light = false;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) light = light || shown.pixelColor(x, y).lightness() > 200;
  EXPECT_TRUE(light) << "the text does not follow the dark palette";
}

}  // namespace
