// The pictures TCanvas::TextRect keeps: a text copied in from one draws the
// pixels drawing it afresh draws, wherever it goes and at every device pixel
// ratio; a change of anything that decides those pixels draws the text
// anew; and the pictures stay within their bound in bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CustomGrid.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/services/CanvasDevice.h"
#include "platform/services/KeptTexts.h"

namespace {

constexpr TColor kInk = RGBColor(20, 40, 200), kPaper = RGBColor(250, 240, 210);

// One TextRect as a grid's cell draws it.
struct Drawing {
  qreal ratio = 1;
  TRect rect{4, 6, 64, 30};
  QPoint offset{10, 5};  // of the text from the rectangle's corner
  std::string text = "23";
  TFont font{"Liberation Sans", -11, TFontStyle::None, kInk};
  TColor brush = kPaper;
  // The grid's fill held back under a clear brush, rather than filled by
  // the text's own brush.
  bool heldFill = false;
  QPalette palette = QGuiApplication::palette();
  Qt::LayoutDirection direction = Qt::LeftToRight;
};

KeptTexts& Kept() { return *RunningKeptTexts(); }

// Drawn on an image of another colour, so that a rectangle left unfilled
// shows.
QImage Draw(const Drawing& d) {
  const QSize size(std::max(80, d.rect.Right + 8), std::max(40, d.rect.Bottom + 8));
  QImage image(size * d.ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(d.ratio);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  painter.setLayoutDirection(d.direction);
  TCanvas::Device device(painter, d.palette);
  TCanvas canvas(device);
  canvas.Font = d.font;
  canvas.Brush = {d.brush, TBrushStyle::Solid};
  canvas.DeferFill(d.rect);
  if (d.heldFill) canvas.Brush.Style = TBrushStyle::Clear;
  canvas.TextRect(d.rect, d.rect.Left + d.offset.x(), d.rect.Top + d.offset.y(), d.text);
  canvas.FillDeferred();
  return image;
}

// Drawn with nothing kept before, and nothing kept after.
QImage DrawAfresh(const Drawing& d) {
  Kept().Invalidate();
  QImage image = Draw(d);
  Kept().Invalidate();
  return image;
}

Drawing Moved(Drawing d, int dx, int dy) {
  d.rect = {d.rect.Left + dx, d.rect.Top + dy, d.rect.Right + dx, d.rect.Bottom + dy};
  return d;
}

// Kept where one place is drawn twice, copied in at another: what lands
// there is what drawing there afresh draws. A text drawn once is not kept. At a ratio of 1.5 a rectangle at an odd
// place lies across device pixels and is drawn afresh every time.
TEST(KeptTexts, APictureDrawsWhatDrawingAfreshDraws) {
  struct Case {
    const char* what;
    Drawing drawing;
    bool kept;
  };
  const auto with = [](const std::function<void(Drawing&)>& change) {
    Drawing d;
    change(d);
    return d;
  };
  const std::vector<Case> cases = {
      {"ratio 1", {}, true},
      {"ratio 1.5, even places", with([](Drawing& d) { d.ratio = 1.5; }), true},
      {"ratio 1.5, an odd place", with([](Drawing& d) {
         d.ratio = 1.5;
         d.rect = {5, 6, 65, 30};
       }),
       false},
      {"ratio 2", with([](Drawing& d) { d.ratio = 2; }), true},
      {"the fill held back under a clear brush", with([](Drawing& d) { d.heldFill = true; }), true},
      {"a text cut off by its rectangle", with([](Drawing& d) {
         d.text = "Воскресенье";
         d.offset = {-6, 5};
       }),
       true},
      {"right to left", with([](Drawing& d) { d.direction = Qt::RightToLeft; }), true},
      {"a bold italic face", with([](Drawing& d) { d.font.Style = TFontStyle::Bold | TFontStyle::Italic; }), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing there = Moved(c.drawing, 6, 2);
    const QImage afresh = DrawAfresh(there);
    Draw(c.drawing);
    EXPECT_EQ(Kept().Count(), 0) << "drawn once";
    Draw(c.drawing);
    EXPECT_EQ(Kept().Count(), c.kept ? 1 : 0);
    EXPECT_TRUE(Draw(there) == afresh);
    EXPECT_EQ(Kept().Count(), c.kept ? 1 : 0) << "drawn there from the picture kept here";
    Kept().Invalidate();
  }
}

// Each change alone, after the text was kept as it was: the text is drawn
// as the change has it, not copied from the picture of before.
TEST(KeptTexts, AChangeOfWhatDecidesThePixelsDrawsTheTextAnew) {
  QPalette otherPalette = QGuiApplication::palette();
  otherPalette.setColor(QPalette::Text, QColor(200, 0, 0));
  otherPalette.setColor(QPalette::WindowText, QColor(200, 0, 0));
  otherPalette.setColor(QPalette::Base, QColor(0, 60, 0));
  otherPalette.setColor(QPalette::Window, QColor(0, 60, 0));
  Drawing systemColors;
  systemColors.font.Color = clWindowText;
  systemColors.brush = clWindow;
  Drawing mixed;
  mixed.text = "12 пн";  // "пн 12" read right to left
  struct Case {
    const char* what;
    Drawing before;
    std::function<void(Drawing&)> change;
  };
  const Case cases[] = {
      {"the text", {}, [](Drawing& d) { d.text = "24"; }},
      {"the ink", {}, [](Drawing& d) { d.font.Color = RGBColor(20, 40, 201); }},
      {"the paper", {}, [](Drawing& d) { d.brush = RGBColor(250, 240, 211); }},
      {"the size", {}, [](Drawing& d) { d.font.Height = -12; }},
      {"the face", {}, [](Drawing& d) { d.font.Name = "Liberation Serif"; }},
      {"the style", {}, [](Drawing& d) { d.font.Style = TFontStyle::Bold; }},
      {"the rectangle's size", {}, [](Drawing& d) { d.rect.Right += 2; }},
      {"the text's place", {}, [](Drawing& d) { d.offset += QPoint(1, 0); }},
      {"the ratio", {}, [](Drawing& d) { d.ratio = 2; }},
      {"the direction", mixed, [](Drawing& d) { d.direction = Qt::RightToLeft; }},
      {"the palette of system colours", systemColors, [&](Drawing& d) { d.palette = otherPalette; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing after = c.before;
    c.change(after);
    const QImage expected = DrawAfresh(after);
    ASSERT_FALSE(expected == DrawAfresh(c.before)) << "the change shows";
    Draw(c.before);
    Draw(c.before);
    ASSERT_EQ(Kept().Count(), 1);
    EXPECT_TRUE(Draw(after) == expected);
    Kept().Invalidate();
  }
}

// However many texts are kept, the pictures stay within the bound, the
// oldest pushed out first; one larger than a picture may be is not kept.
TEST(KeptTexts, ManyTextsStayWithinTheBound) {
  KeptTexts kept;
  QImage picture(QSize(80, 40) * 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QFont font(QStringLiteral("Liberation Sans"));
  KeptTexts::Key key;
  key.font = font;
  key.fontHash = qHash(font);
  key.size = {80, 40};
  key.ratio = 2;
  key.format = QImage::Format_RGB32;
  const qsizetype each = picture.sizeInBytes();
  const int many = static_cast<int>(2 * KeptTexts::kMostBytes / each);
  for (int i = 0; i < many; ++i) {
    key.text = QString::number(i);
    kept.Keep(key, picture);
    ASSERT_LE(kept.Bytes(), KeptTexts::kMostBytes) << i;
  }
  EXPECT_GT(kept.Bytes(), KeptTexts::kMostBytes - each) << "full";
  key.text = QString::number(many - 1);
  EXPECT_TRUE(kept.Find(key)) << "the newest";
  key.text = QString::number(many / 2 - 1);
  EXPECT_FALSE(kept.Find(key)) << "pushed out";

  QImage large(QSize(400, 200) * 2, QImage::Format_RGB32);
  ASSERT_GT(large.sizeInBytes(), KeptTexts::kMostBytesEach);
  key.text = QStringLiteral("large");
  kept.Keep(key, large);
  EXPECT_FALSE(kept.Find(key));

  // The same through the canvas, which keeps each text it draws twice.
  Kept().Invalidate();
  Drawing d;
  for (int i = 0; i < many; ++i) {
    d.text = std::to_string(i);
    Draw(d);
    Draw(d);
    ASSERT_LE(Kept().Bytes(), KeptTexts::kMostBytes) << i;
  }
  EXPECT_GT(Kept().Count(), 0);
  Kept().Invalidate();
}

// What changes the pixels of every text without being in any key drops
// them all: the installed fonts, the screens and their density.
TEST(KeptTexts, AFontOrScreenChangeDropsThePictures) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"fonts installed", [] { emit qGuiApp->fontDatabaseChanged(); }},
      {"screen added", [&] { emit qGuiApp->screenAdded(screen); }},
      {"screen removed", [&] { emit qGuiApp->screenRemoved(screen); }},
      {"primary screen", [&] { emit qGuiApp->primaryScreenChanged(screen); }},
      {"logical density", [&] { emit screen->logicalDotsPerInchChanged(120.0); }},
      {"physical density", [&] { emit screen->physicalDotsPerInchChanged(120.0); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Draw({});
    Draw({});
    ASSERT_EQ(Kept().Count(), 1);
    change();
    EXPECT_EQ(Kept().Count(), 0);
    EXPECT_EQ(Kept().Bytes(), 0);
  }
}

// A grid whose cells show their place as text.
class CaptionGrid : public TCustomGrid {
 public:
  CaptionGrid() : TCustomGrid(nullptr) {
    SetColCount(3);
    SetRowCount(3);
    SetDefaultColWidth(40);
    SetDefaultRowHeight(20);
    SetBounds(0, 0, 130, 70);
  }

 protected:
  void PaintCell(int col, int row, const TRect& rect, TGridDrawState) override {
    Canvas().TextRect(rect, rect.Left + 4, rect.Top + 3, std::to_string(col) + ":" + std::to_string(row));
  }
};

// The grid's own paints: kept on the second, copied in on the next, and
// after a change of the grid's palette, font or colour drawn as the change
// has it. A palette change drops every picture.
TEST(KeptTexts, AGridPaintedAgainAfterAChangeShowsTheChange) {
  const std::pair<const char*, std::function<void(CaptionGrid&)>> changes[] = {
      {"the widget's palette",
       [](CaptionGrid& grid) {
         QPalette palette = WidgetOf(grid)->palette();
         palette.setColor(QPalette::Text, QColor(200, 0, 0));
         palette.setColor(QPalette::WindowText, QColor(200, 0, 0));
         palette.setColor(QPalette::Base, QColor(0, 60, 0));
         WidgetOf(grid)->setPalette(palette);
         EXPECT_EQ(Kept().Count(), 0) << "dropped";
       }},
      {"the grid's font",
       [](CaptionGrid& grid) {
         TFont font = grid.Font();
         font.Height -= 2;
         grid.SetFont(font);
       }},
      {"the grid's colour", [](CaptionGrid& grid) { grid.SetColor(kPaper); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    CaptionGrid grid;
    Kept().Invalidate();
    const QImage first = WidgetOf(grid)->grab().toImage();
    ASSERT_EQ(Kept().Count(), 0) << "painted once";
    ASSERT_TRUE(WidgetOf(grid)->grab().toImage() == first);
    ASSERT_GT(Kept().Count(), 0);
    const qsizetype kept = Kept().Count();
    EXPECT_TRUE(WidgetOf(grid)->grab().toImage() == first) << "copied in";
    EXPECT_EQ(Kept().Count(), kept);
    change(grid);
    const QImage changed = WidgetOf(grid)->grab().toImage();
    EXPECT_FALSE(changed == first);
    Kept().Invalidate();
    EXPECT_TRUE(changed == WidgetOf(grid)->grab().toImage()) << "as drawn with nothing kept";
  }
  Kept().Invalidate();
}

}  // namespace
