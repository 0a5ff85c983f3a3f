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
    palette_ = GetParam().make();
    ASSERT_TRUE(window_.ShowActive());
    // The theme changes while the program runs, as a desktop's switch does.
    QApplication::setPalette(palette_);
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

  // Where each text is drawn, without the edges, bars and frames around it.
  QRect TabText(int index) const { return window_.Tab(index).adjusted(2, 5, -2, -2); }
  QRect CellText(int col, int row) const { return window_.Cell(col, row).adjusted(2, 2, -2, -2); }
  QRect FieldText(const TWinControl& field) const {
    QRect r = window_.Of(field).adjusted(3, 3, -3, -3);
    // Without the year field's buttons, which are no text.
    for (const QWidget* child : field.Widget()->findChildren<QWidget*>())
      if (child->isVisible()) r.setRight(std::min(r.right(), window_.Of(field).left() + child->x() - 1));
    return r;
  }

  static void ExpectReadable(const QImage& image, const QRect& area, const std::string& what) {
    const TextMeasure m = MeasureText(image, area);
    // The text is there, and its colour, which only the cores of its stems
    // carry in full at this size, reads: two such pixels at least, so that
    // no single stray pixel passes for it.
    EXPECT_GE(m.inkPixels, 10) << what << ": " << Describe(m);
    EXPECT_GE(m.readablePixels, 2) << what << ": " << Describe(m);
    EXPECT_GE(m.contrast, 4.5) << what << ": " << Describe(m);
  }

  MainWindow window_;
  QPalette stock_, palette_;
};

TEST_P(WindowContrast, EveryTextReadsAtFourAndAHalfToOne) {
  TForm1& f = *window_.form;
  Focus(*f.SpinEdit1);
  QImage image = Screen();
  // Every control took the new colours: the faces of the window and of the
  // tab strip are the palette's window colour, the calendar's days and the
  // fields lie on its base colour.
  EXPECT_EQ(QColor(image.pixel(4, 4)), palette_.color(QPalette::Window));
  EXPECT_EQ(MeasureText(image, TabText(0)).background, palette_.color(QPalette::Window));
  EXPECT_EQ(MeasureText(image, CellText(2, 3)).background, palette_.color(QPalette::Base));
  EXPECT_EQ(MeasureText(image, FieldText(*f.Edit1)).background, palette_.color(QPalette::Base));
  EXPECT_EQ(MeasureText(image, FieldText(*f.SpinEdit1)).background, palette_.color(QPalette::Base));

  ExpectReadable(image, window_.Of(*f.Label1), "Label1");
  ExpectReadable(image, window_.Of(*f.Label2), "Label2");
  ExpectReadable(image, window_.Of(*f.Label3), "Label3");
  for (int i = 0; i < 12; ++i) ExpectReadable(image, TabText(i), "tab " + std::to_string(i));
  ExpectReadable(image, FieldText(*f.Edit1), "weekday box");
  // The header, then the days: 1 March 2024 sits in column 5 of week row 1,
  // and the selected 15th is drawn selected while the focus is elsewhere.
  for (int col = 0; col < 7; ++col) ExpectReadable(image, CellText(col, 0), "header " + std::to_string(col));
  for (int day = 1; day <= 31; ++day)
    ExpectReadable(image, CellText((day + 4) % 7, (day + 4) / 7 + 1), "day " + std::to_string(day));

  Focus(*f.Edit1);
  ExpectReadable(Screen(), FieldText(*f.SpinEdit1), "year field");
  Focus(*f.Calendar1);
  ExpectReadable(Screen(), CellText(5, 3), "selected day, focused");
  // Entered with Tab, the year field shows its text selected: measured
  // inside the selection.
  Focus(*f.SpinEdit1, Qt::TabFocusReason);
  image = Screen();
  const QRect selection = BoundsApartFrom(image, FieldText(*f.SpinEdit1), palette_.color(QPalette::Base));
  ASSERT_FALSE(selection.isEmpty());
  ExpectReadable(image, selection, "year field, selected text");
}

TEST_P(WindowContrast, FocusIndicatorsStandOutAtThreeToOne) {
  TForm1& f = *window_.form;
  struct Focusable {
    const char* what;
    TWinControl* control;
    QRect area;
    bool field;  // measured on its frame: the text cursor blinks inside
  };
  const Focusable focusables[] = {
      {"tab strip", f.TabControl1, window_.Tab(2), false},  // the selected tab, "Март"
      {"calendar", f.Calendar1, window_.Cell(5, 3), false},
      {"year field", f.SpinEdit1, window_.Of(*f.SpinEdit1), true},
      {"weekday box", f.Edit1, window_.Of(*f.Edit1), true},
  };
  for (const Focusable& item : focusables) {
    SCOPED_TRACE(item.what);
    Focus(item.control == f.Edit1 ? static_cast<TWinControl&>(*f.TabControl1) : *f.Edit1);
    const QImage before = Screen();
    Focus(*item.control);
    const QImage after = Screen();
    const QRect a = item.area;
    const QColor background = MeasureText(after, a).background;
    FocusMeasure m;
    const auto add = [&](const QRect& part) {
      const FocusMeasure p = MeasureFocus(before, after, part, background);
      m.changedPixels += p.changedPixels;
      m.visiblePixels += p.visiblePixels;
      m.best = std::max(m.best, p.best);
    };
    if (!item.field) {
      add(a);
    } else {
      add({a.left(), a.top(), a.width(), 2});
      add({a.left(), a.bottom() - 1, a.width(), 2});
      add({a.left(), a.top() + 2, 2, a.height() - 4});
      add({a.right() - 1, a.top() + 2, 2, a.height() - 4});
    }
    EXPECT_GE(m.visiblePixels, 20) << m.changedPixels << " pixels change, at most " << m.best << ":1 against "
                                   << background.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, WindowContrast, testing::ValuesIn(ThemePalettes()),
                         [](const testing::TestParamInfo<ThemePalette>& info) { return info.param.name; });

}  // namespace
