// The main window at the desktop's scale factor (QT_SCALE_FACTOR, set by the
// test's registration: 1, 1.5 and 2). Stored positions, sizes and font
// heights are device-independent pixels: the window, its fonts and its grid
// grow together, no text is cut off, and the calendar's cell arithmetic
// stays in device-independent pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <map>

#include "MainWindow.h"
#include "PixelMeasure.h"
#include "platform/services/FontMapping.h"
#include "platform/services/WindowBound.h"
#include "platform/peers/ControlWidgets.h"

namespace {

double Factor() {
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  return factor ? std::atof(factor) : 1.0;
}

class HiDpi : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.ShowActive());
    // No focus frame, no text cursor on what is measured.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    image_ = window_.Window()->grab().toImage();
    f_ = image_.devicePixelRatio();
  }

  // A rectangle of device-independent pixels in the grabbed image's pixels.
  QRect Device(const QRect& r) const {
    return QRectF(r.x() * f_, r.y() * f_, r.width() * f_, r.height() * f_).toAlignedRect();
  }

  // How big the text's ink is when drawn at this factor with nothing
  // around it to cut it off.
  QSize UnclippedInk(const QFont& font, const std::string& text) const {
    const QString line = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    const QSize room(metrics.horizontalAdvance(line) + 40, metrics.height() + 40);
    QImage reference(Device(QRect(QPoint(), room)).size(), QImage::Format_ARGB32);
    reference.setDevicePixelRatio(f_);
    reference.fill(Qt::white);
    QPainter painter(&reference);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 20 + metrics.ascent(), line);
    painter.end();
    return BoundsApartFrom(reference, reference.rect(), Qt::white).size();
  }

  // The text is drawn whole: the ink inside area, the widget or cell that
  // would cut it off, is as big as when nothing cuts it off.
  void ExpectWhole(const QRect& area, const QFont& font, const std::string& text, const std::string& what) const {
    const QRect device = Device(area);
    const QRect ink = BoundsApartFrom(image_, device, MeasureText(image_, device).background);
    const QSize whole = UnclippedInk(font, text);
    EXPECT_NEAR(ink.width(), whole.width(), 1) << what;
    EXPECT_NEAR(ink.height(), whole.height(), 1) << what;
  }

  MainWindow window_;
  QImage image_;
  double f_ = 1;
};

TEST_F(HiDpi, TheWindowAndItsFontsScaleByTheDesktopsFactor) {
  EXPECT_DOUBLE_EQ(f_, Factor());
  TForm1& f = *window_.form;
  // Every control keeps its stored place in device-independent pixels.
  EXPECT_EQ(window_.Of(*f.TabControl1), QRect(16, 112, 289, 201));
  EXPECT_EQ(window_.Of(*f.Calendar1), QRect(16 + 8, 112 + 48, 273, 145));
  EXPECT_EQ(window_.Of(*f.SpinEdit1), QRect(16, 80, 121, 22));
  EXPECT_EQ(window_.Of(*f.Edit1), QRect(179, 80, 121, 21));
  // The picture is that many device pixels.
  EXPECT_EQ(image_.size(), Device(QRect(QPoint(), window_.Window()->size())).size());
  // The title's glyphs grow with it: its ink is the font's ink, scaled.
  const QFont title = ToQFont(f.Label3->Font());
  const QRectF ink = QFontMetricsF(title).tightBoundingRect(QStringLiteral("Календарь"));
  const QRect shown = BoundsApartFrom(image_, Device(window_.Of(*f.Label3)).adjusted(-4, -4, 4, 4),
                                      QColor(image_.pixel(2, 2)));
  EXPECT_NEAR(shown.height(), ink.height() * f_, 2.5);
  EXPECT_NEAR(shown.width(), ink.width() * f_, 3);
}

TEST_F(HiDpi, NoTextIsCutOff) {
  TForm1& f = *window_.form;
  for (TLabel* label : {f.Label1, f.Label2, f.Label3})
    ExpectWhole(window_.Of(*label), ToQFont(label->Font()), label->Caption(), label->Caption());
  const QFont font = ToQFont(f.Font());
  // Every tab's label in the strip's face, the selected tab's too.
  const QFont tabFace = ToQFont(f.TabControl1->Font());
  ASSERT_GE(f.TabControl1->TabIndex(), 0);
  for (int i = 0; i < 12; ++i)
    ExpectWhole(window_.Tab(i).adjusted(2, 5, -2, -2), tabFace, f.TabControl1->Tabs()[static_cast<std::size_t>(i)],
                "tab " + std::to_string(i));
  for (int col = 0; col < 7; ++col)
    for (int row = 0; row < 7; ++row)
      if (const std::string text = f.Calendar1->CellCaption(col, row); !text.empty())
        ExpectWhole(window_.Cell(col, row).adjusted(2, 2, -2, -2), font, text, "cell " + text);
  ExpectWhole(window_.Of(*f.SpinEdit1).adjusted(2, 2, -20, -2), font, f.SpinEdit1->Text(), "year");
  ExpectWhole(window_.Of(*f.Edit1).adjusted(2, 2, -2, -2), font, f.Edit1->Text(), "weekday");
}

// The selected tab's label keeps the strip's face: its ink is just as big
// as when another tab is selected.
TEST_F(HiDpi, TheSelectedTabsLabelKeepsTheStripsFace) {
  TTabControl& strip = *window_.form->TabControl1;
  const int selected = strip.TabIndex();
  ASSERT_GE(selected, 0);
  const auto ink = [&](const QImage& image) {
    const QRect area = Device(window_.Tab(selected).adjusted(2, 5, -2, -2));
    return BoundsApartFrom(image, area, MeasureText(image, area).background).size();
  };
  const QSize asSelected = ink(image_);
  strip.SetTabIndex(selected == 0 ? 1 : 0);
  QApplication::processEvents();
  EXPECT_EQ(asSelected, ink(window_.Window()->grab().toImage()));
}

TEST_F(HiDpi, CellArithmeticStaysInDeviceIndependentPixels) {
  TCalendar& calendar = *window_.form->Calendar1;
  // 273 x 145 with a 2-pixel edge: a client area of 269 x 141 gives 37 x 19.
  EXPECT_EQ(calendar.ClientWidth(), 269);
  EXPECT_EQ(calendar.ClientHeight(), 141);
  EXPECT_EQ(calendar.DefaultColWidth(), 37);
  EXPECT_EQ(calendar.DefaultRowHeight(), 19);
  // Each line between week cells lies where the arithmetic puts it, scaled.
  const QRect grid = window_.Of(calendar);
  for (int col = 0; col < 6; ++col) {
    const QPointF line(grid.x() + 2 + 38 * col + 37 + 0.5, grid.y() + 2 + 20 * 2 + 10);
    const QColor shown = image_.pixelColor(int(line.x() * f_), int(line.y() * f_));
    EXPECT_EQ(shown, QColor(0xC0, 0xC0, 0xC0)) << "line after column " << col;
  }
  // A click at a cell's centre in device-independent pixels chooses it: the
  // 20th of March 2024 is in column 3 of week row 4.
  QTest::mouseClick(WidgetOf(calendar), Qt::LeftButton, {}, QPoint(2 + 38 * 3 + 18, 2 + 20 * 4 + 9));
  EXPECT_EQ(calendar.Day(), 20);
  EXPECT_EQ(calendar.Col(), 3);
  EXPECT_EQ(calendar.Row(), 4);
}

TEST_F(HiDpi, TheWindowGrowsOnlyAsFarAsItsPictureFitsTheBudget) {
  QWidget* window = window_.Window();
  std::map<QWidget*, QRect> places;
  for (QWidget* child : window->findChildren<QWidget*>()) places[child] = child->geometry();
  const auto pictureBytes = [this](QSize size) {
    return std::ceil(size.width() * f_) * std::ceil(size.height() * f_) * 4;
  };

  // Asked by the program, and by the platform as another program's request
  // reaches it (the window's own size, not the widget's).
  window->resize(100000, 100000);
  const QSize bound = window->size();
  EXPECT_LE(pictureBytes(bound), double(kWindowPictureBudget));
  EXPECT_GT(pictureBytes(bound), 0.99 * double(kWindowPictureBudget));
  window->resize(500, 500);
  window->windowHandle()->resize(100000, 100000);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), bound);
  EXPECT_LE(pictureBytes(window->windowHandle()->size()), double(kWindowPictureBudget));

  // Within the bound the window takes what it is given, and no control moves.
  for (const QSize size : {QSize(1000, 700), QSize(bound.width(), 400), QSize(328, bound.height())}) {
    window->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size);
  }
  for (const auto& [child, place] : places) EXPECT_EQ(child->geometry(), place) << child->metaObject()->className();
}

}  // namespace
