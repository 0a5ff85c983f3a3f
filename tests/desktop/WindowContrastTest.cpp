// Every text of the main window, and every focus indicator, stays readable
// under the light palette and under dark ones, measured from the pixels the
// window shows after the palette changed while it was running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "MainWindow.h"
#include "Palettes.h"
#include "PixelMeasure.h"

namespace {

class WindowContrast : public testing::TestWithParam<ThemePalette> {
 protected:
  void SetUp() override {
    stock_ = QApplication::palette();
    ASSERT_TRUE(window_.ShowActive());
    // The theme changes while the program runs, as a desktop's switch does.
    QApplication::setPalette(GetParam().palette);
    QTest::qWait(20);
  }
  void TearDown() override { QApplication::setPalette(stock_); }

  // What the window shows now, as it is on the screen: only what was
  // repainted after the change can carry the new colours.
  QImage Screen() const {
    QApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(window_.Window()->winId()).toImage();
  }
  void Focus(TWinControl& control, Qt::FocusReason reason = Qt::OtherFocusReason) {
    control.Widget()->setFocus(reason);
    QTest::qWait(20);
  }
  const QPalette& Palette() const { return GetParam().palette; }

  static void ExpectReadable(const QImage& image, const QRect& area, const std::string& what) {
    const TextMeasure m = MeasureText(image, area);
    // A few stem pixels at least, so no stray pixel passes for a text.
    EXPECT_GE(m.readablePixels, 4) << what << ": " << Describe(m);
    EXPECT_GE(m.contrast, 4.5) << what << ": " << Describe(m);
  }

  MainWindow window_;
  QPalette stock_;
};

TEST_P(WindowContrast, EveryTextReadsAtFourAndAHalfToOne) {
  TForm1& f = *window_.form;
  Focus(*f.TabControl1);
  QImage image = Screen();
  // The window took the new colours: its face is the palette's window colour.
  EXPECT_EQ(QColor(image.pixel(4, 4)), Palette().color(QPalette::Window));
  EXPECT_EQ(MeasureText(image, window_.Cell(2, 3)).background, Palette().color(QPalette::Base));

  ExpectReadable(image, window_.Of(*f.Label1), "Label1");
  ExpectReadable(image, window_.Of(*f.Label2), "Label2");
  ExpectReadable(image, window_.Of(*f.Label3), "Label3");
  for (int i = 0; i < 12; ++i) ExpectReadable(image, window_.Tab(i), "tab " + std::to_string(i));
  // The fields without their frames, and without the year field's buttons.
  ExpectReadable(image, window_.Of(*f.SpinEdit1).adjusted(2, 2, -30, -2), "year field");
  ExpectReadable(image, window_.Of(*f.Edit1).adjusted(2, 2, -2, -2), "weekday box");

  // The header, the days (1 March 2024 sits in column 5 of week row 1), and
  // the selected day with and without the focus.
  for (int col = 0; col < 7; ++col) ExpectReadable(image, window_.Cell(col, 0), "header " + std::to_string(col));
  for (int day = 1; day <= 31; ++day)
    ExpectReadable(image, window_.Cell((day + 4) % 7, (day + 4) / 7 + 1), "day " + std::to_string(day));
  Focus(*f.Calendar1);
  ExpectReadable(Screen(), window_.Cell(5, 3), "selected day, focused");

  // The year field entered with Tab shows its text selected.
  Focus(*f.SpinEdit1, Qt::TabFocusReason);
  ExpectReadable(Screen(), window_.Of(*f.SpinEdit1).adjusted(2, 2, -30, -2), "year field, selected text");
}

TEST_P(WindowContrast, FocusIndicatorsStandOutAtThreeToOne) {
  TForm1& f = *window_.form;
  struct Focusable {
    const char* what;
    TWinControl* control;
    QRect area;
  };
  const Focusable focusables[] = {
      {"tab strip", f.TabControl1, window_.Tab(2)},  // the selected tab, "Март"
      {"calendar", f.Calendar1, window_.Cell(5, 3)},
      {"year field", f.SpinEdit1, window_.Of(*f.SpinEdit1)},
      {"weekday box", f.Edit1, window_.Of(*f.Edit1)},
  };
  for (const Focusable& item : focusables) {
    SCOPED_TRACE(item.what);
    // Focus on another control, then on this one; the text cursor blinks
    // only inside the text, so a field's frame is measured alone.
    Focus(item.control == f.Edit1 ? static_cast<TWinControl&>(*f.TabControl1) : *f.Edit1);
    const QImage before = Screen();
    Focus(*item.control);
    const QImage after = Screen();
    const bool field = item.control == f.SpinEdit1 || item.control == f.Edit1;
    FocusMeasure m;
    if (!field) {
      m = MeasureFocus(before, after, item.area);
    } else {
      const QRect a = item.area;
      for (const QRect band : {QRect(a.left(), a.top(), a.width(), 2), QRect(a.left(), a.bottom() - 1, a.width(), 2),
                               QRect(a.left(), a.top(), 2, a.height()), QRect(a.right() - 1, a.top(), 2, a.height())}) {
        const FocusMeasure part = MeasureFocus(before, after, band);
        m.changedPixels += part.changedPixels;
        m.visiblePixels += part.visiblePixels;
        m.best = std::max(m.best, part.best);
      }
    }
    EXPECT_GE(m.visiblePixels, 20) << m.changedPixels << " pixels change, by at most " << m.best << ":1";
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, WindowContrast, testing::ValuesIn(ThemePalettes()),
                         [](const testing::TestParamInfo<ThemePalette>& info) { return info.param.name; });

}  // namespace
