// What the program knows about fonts lives in the application's services and
// is dropped when the fonts or the screens change, so a change under a
// running program is seen.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QTextOption>
#include <functional>

#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/services/FontCache.h"
#include "platform/services/FontMapping.h"
#include "platform/services/TextMetrics.h"

namespace {

// An installed font under a family name nobody has: the name table's
// "Liberation" becomes "Kalendaria", in its one-byte and UTF-16 entries.
QByteArray RenamedFont() {
  QFile file(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  data.replace(QByteArray("Liberation"), QByteArray("Kalendaria"));
  const QString from = QStringLiteral("Liberation"), to = QStringLiteral("Kalendaria");
  QByteArray from16, to16;
  for (int i = 0; i < from.size(); ++i) {
    from16.append('\0').append(static_cast<char>(from.at(i).unicode()));
    to16.append('\0').append(static_cast<char>(to.at(i).unicode()));
  }
  return data.replace(from16, to16);
}

TEST(FontCache, AFaceInstalledOrRemovedWhileRunningIsSeen) {
  const TFont font{"Kalendaria Sans", -11, TFontStyle::None, clWindowText};
  const QStringList withFallback{QStringLiteral("Kalendaria Sans"), QStringLiteral("Sans Serif")};
  EXPECT_EQ(ToQFont(font).families(), withFallback);  // asked, and the answer kept

  const int id = QFontDatabase::addApplicationFontFromData(RenamedFont());
  ASSERT_NE(id, -1);
  ASSERT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("Kalendaria Sans")});
  EXPECT_EQ(ToQFont(font).families(), QStringList{QStringLiteral("Kalendaria Sans")});

  QFontDatabase::removeApplicationFont(id);
  EXPECT_EQ(ToQFont(font).families(), withFallback);
}

// A measurement stays until the screens change: the offscreen platform
// cannot plug screens in, so the changes are announced as Qt would.
TEST(FontCache, AScreenChangeDropsWhatWasMeasured) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"screen added", [&] { emit qGuiApp->screenAdded(screen); }},
      {"screen removed", [&] { emit qGuiApp->screenRemoved(screen); }},
      {"primary screen", [&] { emit qGuiApp->primaryScreenChanged(screen); }},
      {"density", [&] { emit screen->logicalDotsPerInchChanged(120.0); }},
  };
  const QFont font(QStringLiteral("Liberation Sans"));
  for (const auto& [name, change] : changes) {
    FontCache cache;
    const auto measured = [&](int width) {
      return cache.LineBox(font, QStringLiteral("Пн"), Qt::LeftToRight, [=] { return TTextBox{width}; }).width;
    };
    EXPECT_EQ(measured(10), 10) << name;
    EXPECT_EQ(measured(20), 10) << name;  // kept
    change();
    EXPECT_EQ(measured(30), 30) << name;
  }
}

// The application's own cache is the one the readers use.
TEST(FontCache, TheApplicationsCacheIsTheRunningOne) {
  EXPECT_EQ(RunningFontCache(), &FontsOf(Application->Services()));
}

// A text is shaped once for its advance and its drawing: the advance read
// from the kept layout is Qt's own measure of the text, and the glyphs drawn
// from it land where Qt's own drawing of the text puts them, in either
// direction and at any density.
struct DrawnText {
  const char* face;
  int pixels;
  bool bold;
  const char* text;
};

QFont FontOf(const DrawnText& drawn) {
  QFont font(QString::fromLatin1(drawn.face));
  font.setPixelSize(drawn.pixels);
  font.setBold(drawn.bold);
  return font;
}

QImage Blank(qreal ratio) {
  QImage image(static_cast<int>(160 * ratio), static_cast<int>(50 * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

const DrawnText kDrawnTexts[] = {
    {"Liberation Sans", 11, false, "Пн"},
    {"Liberation Sans", 11, false, "31"},
    {"Liberation Sans", 11, false, "7"},
    {"Liberation Sans", 11, true, "Сентябрь"},
    {"Liberation Sans", 13, false, "Год: "},   // a trailing space advances too
    {"Liberation Serif", 33, true, "Календарь"},
    {"Liberation Serif", 33, false, "fi ffl Té"},  // ligatures and kerning
    {"DejaVu Sans", 11, false, "שלום abc"},     // both directions in one line
    {"Liberation Sans", 11, false, "Год\n2024"},  // a line break, which a static text honours
    {"Liberation Sans", 11, false, "Год\u20282024"},
};

TEST(TextLayout, TheKeptLayoutAdvancesAsQtMeasures) {
  for (const DrawnText& drawn : kDrawnTexts) {
    const QFont font = FontOf(drawn);
    const QString text = QString::fromUtf8(drawn.text);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
      EXPECT_EQ(TextAdvance(font, text, direction), QFontMetrics(font).horizontalAdvance(text))
          << drawn.text << " direction " << direction;
  }
  EXPECT_EQ(TextAdvance(QFont(QStringLiteral("Liberation Sans")), QString()), 0);
}

TEST(TextLayout, GlyphsDrawnFromTheLayoutMatchQtsDrawing) {
  for (const DrawnText& drawn : kDrawnTexts) {
    const QFont font = FontOf(drawn);
    const QString text = QString::fromUtf8(drawn.text);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QString where = QStringLiteral("%1 direction %2 ratio %3").arg(text).arg(direction).arg(ratio);
        // As the grid and the tab strip drew: a static text by its top-left
        // corner.
        QImage expected = Blank(ratio), drawnNow = Blank(ratio);
        {
          QStaticText still(text);
          still.setTextFormat(Qt::PlainText);
          QTextOption option = still.textOption();
          option.setTextDirection(direction);
          still.setTextOption(option);
          still.prepare(QTransform(), font);
          QPainter painter(&expected);
          painter.setLayoutDirection(direction);
          painter.setFont(font);
          painter.drawStaticText(QPoint(5, 3), still);
        }
        {
          QPainter painter(&drawnNow);
          painter.setLayoutDirection(direction);
          DrawLine(painter, QPoint(5, 3), font, text);
        }
        EXPECT_TRUE(drawnNow == expected) << "by its corner: " << where.toStdString();
        // As the captions drew: Qt's text drawing on a baseline, which puts
        // a second line nowhere.
        QImage onBaseline = Blank(ratio), fromLayout = Blank(ratio);
        // High on the picture, so that a second line drawn would show.
        {
          QPainter painter(&onBaseline);
          painter.setLayoutDirection(direction);
          painter.setFont(font);
          painter.drawText(4, 15, text);
        }
        {
          QPainter painter(&fromLayout);
          painter.setLayoutDirection(direction);
          DrawOnBaseline(painter, QPoint(4, 15), font, text);
        }
        EXPECT_TRUE(fromLayout == onBaseline) << "on its baseline: " << where.toStdString();
      }
    }
  }
}

// A text is drawn without a clip when the bound its layout keeps lies well
// inside its cell: every pixel its glyphs set lies within that bound, at any
// density, marks and overhangs included. A slanted or emboldened face,
// which may draw outside its box, keeps none.
TEST(TextLayout, EveryPixelDrawnLiesWithinTheKeptInkBound) {
  struct Case {
    const char* face;
    int pixels;
    QFont::Weight weight;
    bool italic;
    const char* text;
    bool fallback = false;  // bound or not, as the installed faces decide
  };
  const Case cases[] = {
      {"Liberation Sans", 11, QFont::Normal, false, "31"},
      {"Liberation Sans", 11, QFont::Normal, false, "ЙЁЩ"},          // above the capitals, below the line
      {"Liberation Sans", 11, QFont::Normal, false, "и\u0306 e\u0301"},  // combining marks
      {"Liberation Sans", 11, QFont::Normal, false, "fj Wq ÅÇ"},
      {"Liberation Serif", 33, QFont::Normal, false, "Календарь fj"},
      {"Liberation Sans", 11, QFont::Normal, false, "a\u2603b", true},  // a glyph the face lacks
      {"Liberation Sans", 11, QFont::Bold, false, "Сентябрь"},
      {"Liberation Serif", 33, QFont::Normal, true, "fj"},
  };
  for (const Case& c : cases) {
    QFont font{QString::fromLatin1(c.face)};
    font.setPixelSize(c.pixels);
    font.setWeight(c.weight);
    font.setItalic(c.italic);
    const QString text = QString::fromUtf8(c.text);
    LaidOutLine scratch;
    const LaidOutLine& line = PreparedText(font, text, Qt::LeftToRight, scratch);
    SCOPED_TRACE(c.text);
    if (!c.fallback) {
      EXPECT_EQ(line.inkBound.isNull(), c.italic || c.weight > QFont::Normal);
    }
    if (line.inkBound.isNull()) continue;
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
      QImage drawn = Blank(ratio);
      {
        QPainter painter(&drawn);
        DrawLaidOut(painter, QPointF(20, 5), line);
      }
      const QRectF bound = line.inkBound.translated(20, 5);
      QRect inked;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
          if (drawn.pixel(x, y) != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
      ASSERT_FALSE(inked.isNull()) << "ratio " << ratio;
      const QRectF inkedHere(inked.x() / ratio, inked.y() / ratio, inked.width() / ratio, inked.height() / ratio);
      EXPECT_TRUE(bound.contains(inkedHere)) << "ratio " << ratio << ": ink " << inkedHere.left() << ","
                                             << inkedHere.top() << " to " << inkedHere.right() << ","
                                             << inkedHere.bottom() << " outside " << bound.left() << ","
                                             << bound.top() << " to " << bound.right() << "," << bound.bottom();
    }
  }
}

// A font with lines keeps Qt's own drawing: glyph runs would put the lines
// elsewhere.
TEST(TextLayout, AFontWithLinesIsDrawnAsAStaticText) {
  for (const int lines : {0, 1, 2}) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(13);
    font.setUnderline(lines == 0);
    font.setStrikeOut(lines == 1);
    font.setOverline(lines == 2);
    ASSERT_TRUE(HasLines(font));
    const QString text = QStringLiteral("Год");
    QImage expected = Blank(2.0), drawnNow = Blank(2.0);
    {
      QStaticText still(text);
      still.setTextFormat(Qt::PlainText);
      still.prepare(QTransform(), font);
      QPainter painter(&expected);
      painter.setFont(font);
      painter.drawStaticText(QPoint(5, 3), still);
    }
    {
      QPainter painter(&drawnNow);
      DrawLine(painter, QPoint(5, 3), font, text);
    }
    EXPECT_TRUE(drawnNow == expected) << "lines " << lines;
  }
  EXPECT_FALSE(HasLines(QFont(QStringLiteral("Liberation Serif"))));
}

}  // namespace
