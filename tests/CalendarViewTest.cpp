/*
 * Drives a month calendar widget with synthetic mouse, key and wheel events and checks what the
 * user would see, pinned to March 2024 with the 15th selected. The fixture writes each click,
 * double click and change into one ordered log, so a test checks both which events came and in
 * what order, while the parent widget collects keys and wheel turns that the calendar let through.
 * Input tests compare the highlighted cell with the stored day, two values that differ between a
 * press and its release. Drawing tests grab the widget as an image and compare it pixel by pixel
 * with cells painted by plain Qt, or measure text contrast. The last test records paint regions to
 * check how little is repainted, and that the window still shows the full picture.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "PinnedDay.h"
#include "Calendar.h"
#include "GridTestSupport.h"
#include "ServicesTestAccess.h"
#include "platform/services/ColorMapping.h"
#include "platform/Dates.h"
#include "platform/services/FontMapping.h"
#include "platform/Locale.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/peers/ControlWidgets.h"

namespace {

using Cell = std::pair<int, int>;
using Log = std::vector<std::string>;

// Entry 1 is Sunday and entry 7 is Saturday, as the header test's index arithmetic relies on.
const WeekdayNameTable& kNames = kRussianShortNames;

// March 2024 from Sunday: day d sits at column (d + 4) mod 7, row (d + 4) div 7 + 1.
// The calendar of the main window, inside a parent that records what leaks.
class CalendarView : public testing::Test {
 protected:
  // Pinned once for the whole suite, while the fixture object is new for each test: calendar state
  // never carries over, but a replaced name table stays for the next test unless it is put back.
  static void SetUpTestSuite() { PinDayAndNames(2024, 3, 15); }
  static void TearDownTestSuite() { UnpinDayAndNames(); }
  // The order matters. setParent() hides a widget, so show() comes after it, and the focus can
  // only be taken once the parent window is active. The handlers go in last, so nothing from the
  // setup reaches the log. A failed ASSERT here makes the test body be skipped.
  void SetUp() override {
    WidgetOf(calendar)->setParent(&parent);
    calendar.SetBounds(8, 48, 273, 145);
    calendar.SetColor(clCaptionText);
    WidgetOf(calendar)->show();
    ASSERT_TRUE(ShowActive(&parent));
    calendar.SetFocus();
    ASSERT_TRUE(calendar.Focused());
    calendar.OnClick = [this](TObject* sender) {
      EXPECT_EQ(sender, &calendar);
      log.push_back("click");
    };
    // Reads the day at the moment of the event, so "change 20" also proves that the new day is
    // already stored when OnChange runs.
    calendar.OnChange = [this](TObject*) { log.push_back("change " + std::to_string(calendar.Day())); };
    calendar.OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
  }
  // Selecting a date from code can raise OnChange as well, so the log is emptied afterwards and
  // holds only what the test itself does next.
  void Start(int day) {
    calendar.SetSelectedDate(EncodeDate(2024, 3, day));
    log.clear();
  }
  // Valid only for March 2024 with weeks starting on Sunday. Day 15 gives 19, so column 5, row 3;
  // day 31 gives 35, so column 0, row 6, the only day in that row. Row 0 is the header.
  static Cell CellOf(int day) { return {(day + 4) % 7, (day + 4) / 7 + 1}; }
  QPoint At(Cell cell) const { return CellCentre(calendar, cell.first, cell.second); }
  void Press(Cell cell) { QTest::mousePress(WidgetOf(calendar), Qt::LeftButton, {}, At(cell)); }
  void Release(Cell cell) { QTest::mouseRelease(WidgetOf(calendar), Qt::LeftButton, {}, At(cell)); }
  void Click(Cell cell) { QTest::mouseClick(WidgetOf(calendar), Qt::LeftButton, {}, At(cell)); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(WidgetOf(calendar), key, modifiers); }
  // The pointer always rests on cell (3, 3), the 13th, so a step that starts from the selected day
  // shows that the wheel ignores where the pointer is.
  bool Wheel(int delta) { return SendWheel(WidgetOf(calendar), At({3, 3}), delta); }
  // The highlighted cell, which may be ahead of Day() while a mouse button is held.
  Cell Current() const { return {calendar.Col(), calendar.Row()}; }

  // Declared before the calendar because members are destroyed in reverse order: the calendar goes
  // first, and the parent, which as a QWidget deletes its remaining children, goes after it.
  RecordingParent parent;
  TCalendar calendar{nullptr};
  Log log;
};

// Cell (0, 1) would be day -4, so it is blank. The click comes with the release, not the press,
// and the calendar still counts as following the current date because no other day was chosen.
TEST_F(CalendarView, APressOnABlankCellKeepsTheHighlightAndOnlyClicks) {
  Press({0, 1});
  EXPECT_EQ(Current(), CellOf(15));
  EXPECT_TRUE(log.empty());
  Release({0, 1});
  EXPECT_EQ(log, Log{"click"});
  EXPECT_EQ(calendar.Day(), 15);
  EXPECT_TRUE(calendar.UseCurrentDate());
}

TEST_F(CalendarView, APressOnTheSelectedDayOnlyClicks) {
  Click(CellOf(15));
  EXPECT_EQ(log, Log{"click"});
  EXPECT_TRUE(calendar.UseCurrentDate());
}

// Between press and release the highlight and the stored date disagree on purpose: Current() is
// already on the 20th while Day() is still 15. The release then raises OnClick before OnChange.
TEST_F(CalendarView, TheHighlightMovesAtThePressAndTheDateAtTheRelease) {
  Press(CellOf(20));
  EXPECT_EQ(Current(), CellOf(20));
  EXPECT_EQ(calendar.Day(), 15);
  EXPECT_TRUE(log.empty());
  const QImage image = WidgetOf(calendar)->grab().toImage();
  const QPoint centre = At(CellOf(20));
  // Twelve pixels left of the centre is still inside the 37 pixel wide cell but beside the digits,
  // so the pixel read is pure background.
  EXPECT_EQ(image.pixelColor(centre.x() - 12, centre.y()).rgb(),
            ToQColor(clHighlight, WidgetOf(calendar)->palette()).rgb());

  Release(CellOf(20));
  EXPECT_EQ(log, (Log{"click", "change 20"}));
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 3, 20));
  EXPECT_FALSE(calendar.UseCurrentDate());
}

TEST_F(CalendarView, AHeaderPressOnlyTakesTheFocus) {
  // SetUp left the focus in the calendar; it has to go elsewhere first, or the press could not
  // raise OnEnter.
  parent.next->setFocus();
  calendar.OnEnter = [this](TObject*) { log.push_back("enter"); };
  Press({2, 0});
  EXPECT_TRUE(calendar.Focused());
  Release({2, 0});
  EXPECT_EQ(log, Log{"enter"});
  EXPECT_EQ(Current(), CellOf(15));
}

// Cell (6, 6) would be day 37, past the end of the month. The highlight stays on the last real day
// the pointer crossed, and the release commits that day even though the pointer is over a blank
// cell.
TEST_F(CalendarView, ADragFollowsThePointerOverDaysAndTheReleaseTakesTheLast) {
  Press(CellOf(20));
  QTest::mouseMove(WidgetOf(calendar), At(CellOf(21)));
  EXPECT_EQ(Current(), CellOf(21));
  QTest::mouseMove(WidgetOf(calendar), At({6, 6}));  // blank: refused
  EXPECT_EQ(Current(), CellOf(21));
  EXPECT_TRUE(log.empty());
  Release({6, 6});
  EXPECT_EQ(log, (Log{"click", "change 21"}));
}

// The second press lands on the 22nd, yet the highlight stays on the 20th, and the release that
// ends it adds neither a click nor a change.
TEST_F(CalendarView, ADoubleClickRaisesOnlyOnDblClickForItsSecondPress) {
  Click(CellOf(20));
  QTest::mouseDClick(WidgetOf(calendar), Qt::LeftButton, {}, At(CellOf(22)));
  QTest::mouseRelease(WidgetOf(calendar), Qt::LeftButton, {}, At(CellOf(22)));
  EXPECT_EQ(log, (Log{"click", "change 20", "dblclick"}));
  EXPECT_EQ(Current(), CellOf(20));
}

TEST_F(CalendarView, KeysMoveTheDayWithinTheMonth) {
  struct Case {
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
    Log log;
  };
  // Two kinds of key that move nothing: one whose target cell is blank still raises OnClick, while
  // one already at the edge of the grid has no other target cell and raises nothing.
  const Log refused{"click"}, nothing{};
  // Page keys keep the column and stop at the first or last week row: day 3 is in column 0, row 2,
  // and goes to row 6, the 31st; day 29 is in column 5, row 5, and goes to row 1, the 1st. From
  // the 31st, Page Up aims at column 0 of row 1, which is blank. Arrows stop at the edge and do
  // not wrap into the next week.
  const std::vector<Case> cases = {
      {15, Qt::Key_Right, {}, 16, {"click", "change 16"}},
      {15, Qt::Key_Left, {}, 14, {"click", "change 14"}},
      {15, Qt::Key_Up, {}, 8, {"click", "change 8"}},
      {15, Qt::Key_Down, {}, 22, {"click", "change 22"}},
      {15, Qt::Key_Home, {}, 10, {"click", "change 10"}},
      {15, Qt::Key_End, {}, 16, {"click", "change 16"}},
      {15, Qt::Key_Home, Qt::ControlModifier, 15, refused},  // column 0 of row 1 is blank
      {15, Qt::Key_End, Qt::ControlModifier, 15, refused},   // so is column 6 of row 6
      {3, Qt::Key_PageDown, {}, 31, {"click", "change 31"}},
      {29, Qt::Key_PageUp, {}, 1, {"click", "change 1"}},
      {31, Qt::Key_PageUp, {}, 31, refused},
      {25, Qt::Key_Down, {}, 25, refused},  // below is after the last day
      {15, Qt::Key_Right, Qt::ShiftModifier, 16, {"click", "change 16"}},
      {16, Qt::Key_Right, {}, 16, nothing},  // column 6
      {10, Qt::Key_Left, {}, 10, nothing},   // column 0
      {1, Qt::Key_Up, {}, 1, nothing},       // row 1
      {31, Qt::Key_Down, {}, 31, nothing},   // row 6
      {31, Qt::Key_PageDown, {}, 31, nothing},
  };
  for (const Case& c : cases) {
    Start(c.from);
    Key(c.key, c.modifiers);
    EXPECT_EQ(calendar.Day(), c.to) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(Current(), CellOf(c.to)) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(log, c.log) << "key " << c.key << " from " << c.from;
    // The selection is always the single current cell; even Shift with an arrow moves it instead
    // of stretching it.
    EXPECT_EQ(calendar.Selection(), (TGridRect{Current().first, Current().second, Current().first, Current().second}));
  }
  // Covers the refused keys and those at the edge too: the calendar consumes them although nothing
  // moved.
  EXPECT_TRUE(parent.keys.empty());
}

TEST_F(CalendarView, ArrowsFollowTheReadingDirection) {
  // Mirroring puts the later day on the left, so the Left key goes from 15 to 16 here.
  WidgetOf(calendar)->setLayoutDirection(Qt::RightToLeft);
  Key(Qt::Key_Left);
  EXPECT_EQ(log, (Log{"click", "change 16"}));
  Click(CellOf(20));  // the mirrored cell under the pointer
  EXPECT_EQ(calendar.Day(), 20);
}

// One notch is 120 units, and a negative delta moves a week down. The highlight starts on the
// pinned 15th, so the first turn needs no Start().
TEST_F(CalendarView, TheWheelMovesByWeeks) {
  EXPECT_TRUE(Wheel(-120));
  EXPECT_EQ(log, (Log{"click", "change 22"}));
  Start(22);
  Wheel(120);
  EXPECT_EQ(log, (Log{"click", "change 15"}));

  Start(25);
  Wheel(-120);  // the cell below is blank
  EXPECT_EQ(log, Log{"click"});
  Start(31);
  Wheel(-120);  // row 6: nothing below
  Start(1);
  Wheel(120);  // row 1: nothing above
  EXPECT_TRUE(log.empty());

  // A high-resolution wheel: three thirds of a notch make one step.
  Start(15);
  Wheel(-40);
  Wheel(-40);
  EXPECT_TRUE(log.empty());
  Wheel(-40);
  EXPECT_EQ(log, (Log{"click", "change 22"}));
  // The partial turns that moved nothing were consumed as well, not passed on to the parent.
  EXPECT_EQ(parent.wheels, 0);
}

TEST_F(CalendarView, ReadOnlyStopsTheUserButNotTheCode) {
  calendar.SetReadOnly(true);
  Click(CellOf(20));
  Key(Qt::Key_Right);
  Wheel(-120);
  QTest::mouseClick(WidgetOf(calendar), Qt::LeftButton, {}, At({2, 0}));  // header: not even a click
  // One click each for the mouse, the key and the wheel, with no change among them; the header
  // press adds none.
  EXPECT_EQ(log, (Log{"click", "click", "click"}));
  EXPECT_EQ(Current(), CellOf(15));
  calendar.SetDay(20);
  EXPECT_EQ(Current(), CellOf(20));
  EXPECT_EQ(log.back(), "change 20");
}

// Seven repeats are enough to cross all seven columns or all six week rows, so the loops also
// press keys that have nowhere left to go, which is when an unhandled key would pass to the
// parent. Tab is the counterpart: it must still move the focus on.
TEST_F(CalendarView, NoNavigationKeyOrWheelReachesTheParent) {
  for (const int day : {1, 15, 31}) {
    Start(day);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_PageUp, Qt::Key_PageDown})
      for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}})
        for (int i = 0; i < 7; ++i) Key(key, modifiers);
    for (int i = 0; i < 7; ++i) {
      Wheel(-120);
      Wheel(120);
    }
  }
  EXPECT_TRUE(parent.keys.empty());
  EXPECT_EQ(parent.wheels, 0);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(parent.next->hasFocus());
}

// The rectangle of a cell in the grabbed widget, and the same shrunk by one
// pixel: the raised edges of the header are drawn over the text's border.
QRect WidgetCellRect(const TCustomGrid& grid, int col, int row) {
  const TRect r = grid.CellRect(col, row);
  // CellRect counts from the client area, which begins inside the border, while a grabbed image
  // begins at the widget's outer corner.
  const int border = grid.BorderWidth();
  return QRect(r.Left + border, r.Top + border, r.Width(), r.Height());
}

// Draws a cell as it should look, with Qt alone: the background, then the
// text at (x, y) clipped to the cell.
void DrawExpectedCell(QImage& image, const QRect& cell, const QColor& background, const QColor& ink,
                      const QFont& font, const QString& text, int x, int y) {
  QPainter painter(&image);
  painter.fillRect(cell, background);
  // Set after the fill, so a text wider than its cell is cut at the cell's edges instead of
  // running into its neighbours.
  painter.setClipRect(cell);
  painter.setFont(font);
  painter.setPen(ink);
  // drawText takes the baseline, whereas y is the top of the text, so the ascent is added.
  painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

bool SameInside(const QImage& a, const QImage& b, const QRect& cell) {
  // Leaves out a frame one pixel wide, so a cell of 37 by 19 is compared over 35 by 17. The right
  // and bottom of a QRect are inclusive, hence the <= in the loops.
  const QRect inside = cell.adjusted(1, 1, -1, -1);
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

TEST_F(CalendarView, ATextWiderThanItsCellIsCentredTowardZeroAndClipped) {
  const std::string wide = "Воскресенье";
  // Only entry 1 changes, which is column 0 in a week that starts on Sunday.
  WeekdayNameTable names = kNames;
  names[1] = wide;
  TServicesTestAccess().SetShortDayNames(names);
  const QFont font = ToQFont(calendar.Font());
  const int w = QFontMetrics(font).horizontalAdvance(QString::fromStdString(wide));
  // Columns five pixels narrower than the text: x = left + (-5) div 2 = left - 2.
  calendar.SetBounds(8, 48, 7 * (w - 5) + 6 + 4, 145);
  // The bounds above add six grid lines and four pixels of border to the seven columns. Without
  // exactly five missing pixels the two start positions below would mean nothing.
  ASSERT_EQ(calendar.DefaultColWidth(), w - 5);

  // The reference cell has no focus mark, so the calendar is grabbed without the focus.
  parent.next->setFocus();
  const QImage image = WidgetOf(calendar)->grab().toImage();
  // The image is already taken, so the shared names can go back before the checks.
  TServicesTestAccess().SetShortDayNames(kNames);
  const QRect cell = WidgetCellRect(calendar, 0, 0);
  const int y = cell.top() + (cell.height() - QFontMetrics(font).height()) / 2;
  const QPalette palette = WidgetOf(calendar)->palette();
  // Paints over a copy of the grabbed image, so the two can differ only within the cell.
  const auto expected = [&](int x) {
    QImage reference = image.copy();
    DrawExpectedCell(reference, cell, ToQColor(clBtnFace, palette), ToQColor(clWindowText, palette), font,
                     QString::fromStdString(wide), x, y);
    return reference;
  };
  EXPECT_TRUE(SameInside(image, expected(cell.left() - 2), cell));
  // The negative check shows that the comparison can tell a shift of a single pixel.
  EXPECT_FALSE(SameInside(image, expected(cell.left() - 3), cell));  // flooring would start here
}

// Cell size is the client size less six grid lines, divided by seven and rounded down: (269 - 6) /
// 7 gives 37 and (141 - 6) / 7 gives 19. With lines two pixels wide it is (269 - 12) / 7 = 36 and
// (141 - 12) / 7 = 18, and cells then start every 38 and 20 pixels.
TEST_F(CalendarView, TheCellsFillTheClientAreaOfEverySize) {
  EXPECT_EQ(calendar.ClientWidth(), 269);
  EXPECT_EQ(calendar.ClientHeight(), 141);
  EXPECT_EQ(calendar.DefaultColWidth(), 37);
  EXPECT_EQ(calendar.DefaultRowHeight(), 19);
  calendar.SetGridLineWidth(2);  // alone it changes no size
  EXPECT_EQ(calendar.DefaultColWidth(), 37);
  // The sizes are worked out again when the bounds change, so the calendar goes through another
  // size and back to its first one.
  calendar.SetBounds(8, 48, 272, 144);
  calendar.SetBounds(8, 48, 273, 145);
  EXPECT_EQ(calendar.DefaultColWidth(), 36);
  EXPECT_EQ(calendar.DefaultRowHeight(), 18);
  EXPECT_EQ(calendar.ColWidths(), 36);  // every column's, every row's
  EXPECT_EQ(calendar.RowHeights(), 18);
  EXPECT_EQ(calendar.CellRect(6, 6), (TRect{6 * 38, 6 * 20, 6 * 38 + 36, 6 * 20 + 18}));
  EXPECT_EQ(calendar.SelectedDate(), EncodeDate(2024, 3, 15));  // sizes only
  EXPECT_EQ(Current(), CellOf(15));
}

// Every cell of the shown month looks as drawn by hand: its background, and
// its caption centred in the colour paired with that background.
TEST_F(CalendarView, ShowsTheMonthWithEachTextWhereItBelongs) {
  parent.next->setFocus();
  const QFont font = ToQFont(calendar.Font());
  const QFontMetrics metrics(font);
  for (const TDayOfWeek startOfWeek : {TDayOfWeek{0}, TDayOfWeek{1}}) {
    calendar.SetStartOfWeek(startOfWeek);
    const QImage image = WidgetOf(calendar)->grab().toImage();
    const QPalette palette = WidgetOf(calendar)->palette();
    // Column 5 when the week starts on Sunday, column 4 when it starts on Monday; adding 7 keeps
    // the remainder from going negative.
    const int firstColumn = (5 - startOfWeek + 7) % 7;  // 1 March 2024 was a Friday
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 7; ++col) {
        // Stays empty for cells outside 1 to 31, which are then checked as plain background.
        QString text;
        QColor background = ToQColor(clCaptionText, palette), ink = ToQColor(clWindowText, palette);
        if (row == 0) {
          // With Monday first, column 0 takes entry 2 and column 6 wraps round to entry 1, Sunday.
          text = QString::fromStdString(kNames[static_cast<std::size_t>((col + startOfWeek) % 7 + 1)]);
          background = ToQColor(clBtnFace, palette);
        } else if (const int n = 7 * (row - 1) + col - firstColumn + 1; n >= 1 && n <= 31) {
          // With Sunday first, row 3, column 5 gives 14 + 5 - 5 + 1 = 15, the selected day.
          text = QString::number(n);
          if (n == 15) {
            background = ToQColor(clHighlight, palette);
            ink = ToQColor(clHighlightText, palette);
          }
        }
        const QRect cell = WidgetCellRect(calendar, col, row);
        QImage reference = image.copy();
        DrawExpectedCell(reference, cell, background, ink, font, text,
                         cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2,
                         cell.top() + (cell.height() - metrics.height()) / 2);
        EXPECT_TRUE(SameInside(image, reference, cell))
            << "cell " << col << "," << row << " from weekday " << int{startOfWeek} << " '" << text.toStdString()
            << "'";
      }
  }
}

// The colour in a cell that stands out most from the cell's background.
double InkContrast(const QImage& image, const QRect& cell) {
  // Sampled two pixels in from the corner, inside the header's raised edge and clear of the
  // centred text.
  const QColor background = image.pixelColor(cell.left() + 2, cell.top() + 2);
  // One is the ratio of a colour with itself, so a cell with no visible text returns 1. Taking the
  // maximum finds the solid core of a stroke and passes over its paler smoothed edges.
  double best = 1;
  for (int y = cell.top() + 1; y < cell.bottom(); ++y)
    for (int x = cell.left() + 1; x < cell.right(); ++x)
      best = std::max(best, Contrast(background, image.pixelColor(x, y)));
  return best;
}

TEST_F(CalendarView, TextStaysReadableInALightAndADarkPalette) {
  parent.next->setFocus();
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Highlight, QColor(0x20, 0x60, 0xa0));
  dark.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  dark.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x10));

  // If both palettes gave the same colour, the blank cell check below could not show that the
  // calendar follows a palette change.
  ASSERT_NE(ToQColor(clCaptionText, original), ToQColor(clCaptionText, dark));
  for (const QPalette& palette : {original, dark}) {
    QApplication::setPalette(palette);
    // Lets the calendar receive the palette change before it is grabbed.
    QApplication::processEvents();
    const QImage image = WidgetOf(calendar)->grab().toImage();
    // The week cells follow the palette at once.
    const QRect blank = WidgetCellRect(calendar, 0, 1);
    EXPECT_EQ(image.pixelColor(blank.center()).rgb(), ToQColor(clCaptionText, palette).rgb());
    for (const Cell& cell : {Cell{0, 0}, CellOf(20), CellOf(15)}) {
      // Three to one at least: the palette's own highlight pair sets the bar.
      EXPECT_GE(InkContrast(image, WidgetCellRect(calendar, cell.first, cell.second)), 3.0)
          << "cell " << cell.first << "," << cell.second << (&palette == &dark ? " dark" : " light");
    }
  }
  // The application palette is shared by the whole process. The loop uses only EXPECT checks, so a
  // failure there still reaches this line.
  QApplication::setPalette(original);
}

// The calendar of the main window as the user sees it; saved where
// KALENDAR_CALENDAR_PNG says, for a look.
TEST_F(CalendarView, TheMainWindowCalendarInTheRussianLocale) {
  TServicesTestAccess().SetShortDayNames(ReadShortDayNames("ru_RU.UTF-8"));
  calendar.SetFont(TFont{"MS Sans Serif", -11});
  calendar.Repaint();
  // Column 1 is Monday, since the week starts on Sunday.
  EXPECT_EQ(calendar.CellCaption(1, 0), "Пн");
  const QImage image = WidgetOf(calendar)->grab().toImage();
  TServicesTestAccess().SetShortDayNames(kNames);
  // grab() returns device pixels, so this holds at a display scale of one, which the pixel lookups
  // by widget coordinates rely on too.
  EXPECT_EQ(image.size(), QSize(273, 145));
  for (int col = 0; col < 7; ++col) EXPECT_GE(InkContrast(image, WidgetCellRect(calendar, col, 0)), 3.0) << col;
  if (const char* path = std::getenv("KALENDAR_CALENDAR_PNG")) {
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(path)));
  }
}


// Records the region of every paint event a widget receives.
class PaintRegions : public QObject {
 public:
  // The widget must outlive this object, because the destructor removes the filter from it.
  explicit PaintRegions(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintRegions() override { widget_->removeEventFilter(this); }
  std::vector<QRegion> Take() {
    // Updates are painted later, from the event loop, so pending paints are delivered before the
    // list is handed over and emptied.
    QApplication::processEvents();
    return std::exchange(regions_, {});
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions_.push_back(static_cast<QPaintEvent*>(event)->region());
    // False lets the event go on to the widget, which still paints itself.
    return false;
  }

 private:
  QWidget* widget_;
  std::vector<QRegion> regions_;
};

// Within the shown month only the cells whose highlight moves are painted
// again; a layout of other days paints all of them, and the header row too
// when its names change with it. Either way the window then holds what a
// full paint of the calendar draws.
TEST_F(CalendarView, ARepaintCoversWhatChangedAndLeavesTheFullPicture) {
  enum class Painted { Cells, Days, Whole };
  struct Case {
    const char* what;
    std::function<void()> act;
    // Used only by the Cells cases; the others check the whole grid instead.
    std::vector<int> repainted, kept;  // days of March 2024 whose cells are, or are not, painted
    Painted painted;
  };
  WeekdayNameTable otherNames = kNames;
  otherNames[2] = "Пнд";
  const std::vector<Case> cases = {
      {"Right", [&] { Key(Qt::Key_Right); }, {15, 16}, {1, 14, 17, 31}, Painted::Cells},
      {"a click", [&] { Click(CellOf(3)); }, {15, 3}, {1, 4, 16, 31}, Painted::Cells},
      {"SetDay", [&] { calendar.SetDay(28); }, {15, 28}, {1, 21, 29}, Painted::Cells},
      {"the same date again", [&] { calendar.SetSelectedDate(calendar.SelectedDate()); }, {}, {1, 15, 31},
       Painted::Cells},
      {"another month", [&] { calendar.SetMonth(4); }, {}, {}, Painted::Days},
      {"another year", [&] { calendar.SetYear(2025); }, {}, {}, Painted::Days},
      {"another start of the week", [&] { calendar.SetStartOfWeek(1); }, {}, {}, Painted::Whole},
      {"other weekday names, then another month",
       [&] {
         TServicesTestAccess().SetShortDayNames(otherNames);
         calendar.SetMonth(4);
       },
       {}, {}, Painted::Whole},
  };
  PaintRegions regions(WidgetOf(calendar));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TServicesTestAccess().SetShortDayNames(kNames);
    calendar.SetStartOfWeek(0);
    Start(15);
    // Throws away the paints caused by resetting the names, week start and date, so only those of
    // the action are counted.
    regions.Take();
    c.act();
    const std::vector<QRegion> painted = regions.Take();
    // The union of all regions, empty if nothing was painted, as for the same date set again.
    const QRegion all = std::accumulate(painted.begin(), painted.end(), QRegion());
    switch (c.painted) {
      case Painted::Whole: EXPECT_EQ(all, QRegion(WidgetOf(calendar)->rect())); break;
      case Painted::Days:
        // A change has to arrive as one paint event at most, not one for each cell.
        EXPECT_LE(painted.size(), 1u);
        for (int col = 0; col < 7; ++col) {
          EXPECT_FALSE(all.intersects(WidgetCellRect(calendar, col, 0))) << "header " << col;
          for (int row = 1; row < 7; ++row) {
            const QRect cell = WidgetCellRect(calendar, col, row);
            // Equality with the cell's own region means that it was painted completely, not just
            // touched.
            EXPECT_EQ(all.intersected(cell), QRegion(cell)) << col << ", " << row;
          }
        }
        break;
      case Painted::Cells:
        EXPECT_LE(painted.size(), 1u);
        for (const int day : c.repainted) EXPECT_TRUE(all.contains(At(CellOf(day)))) << day;
        for (const int day : c.kept) EXPECT_FALSE(all.contains(At(CellOf(day)))) << day;
        break;
    }
    // What the window holds now, against the calendar painted whole.
    const QPoint origin = WidgetOf(calendar)->mapTo(&parent, QPoint(0, 0));
    // Reads what the parent window currently shows, without asking for a paint, whereas grab()
    // below renders the calendar afresh. Stale pixels left by too small a repaint appear only in
    // the first. Both are converted to one format so that the comparison depends on the pixels
    // alone.
    const QImage shown = parent.screen()
                             ->grabWindow(parent.winId(), origin.x(), origin.y(), WidgetOf(calendar)->width(),
                                          WidgetOf(calendar)->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage full = WidgetOf(calendar)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == full) << "the window differs from the calendar painted whole";
  }
}

}  // namespace
