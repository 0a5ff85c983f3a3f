/*
 * Runs ArrangeTabs on plain widths, with no window or font involved. The wrapping cases check that
 * rows follow one another in tab order and are stretched to fill the strip, and that tabs are
 * shared evenly among them. The other tests cover an empty strip and the single-line mode, which
 * shifts its tabs instead of wrapping them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/TabLayout.h"

namespace {

struct WrapCase {
  const char* name;
  std::vector<int> widths;
  int space;
  std::vector<std::size_t> rowSizes;
  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

// Every case: rows tile the width exactly, in tab order, with no tab
// narrower than it needs (unless it is wider than the whole strip).
class TabWrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(TabWrapping, RowsTileTheWidthInTabOrder) {
  const WrapCase& c = GetParam();
  // Left and top are not zero, so an arrangement that ignored its origin would fail.
  constexpr int kLeft = 2, kTop = 2, kRowHeight = 21;
  const TTabArrangement a = ArrangeTabs(c.widths, kLeft, kLeft + c.space, kTop, kRowHeight, TTabWrap::MultiLine, 0);
  ASSERT_EQ(a.tabs.size(), c.widths.size());
  ASSERT_EQ(a.rows, static_cast<int>(c.rowSizes.size()));
  EXPECT_EQ(a.bottom, kTop + a.rows * kRowHeight);

  // Runs on across the rows, so the tabs are checked in their own order and not per row.
  std::size_t index = 0;
  for (std::size_t row = 0; row < c.rowSizes.size(); ++row) {
    int x = kLeft;
    for (std::size_t k = 0; k < c.rowSizes[row]; ++k, ++index) {
      const TRect& tab = a.tabs[index];
      SCOPED_TRACE(testing::Message() << "tab " << index);
      EXPECT_EQ(tab.Left, x);
      EXPECT_EQ(tab.Top, kTop + static_cast<int>(row) * kRowHeight);
      EXPECT_EQ(tab.Height(), kRowHeight);
      // A tab wider than the strip is cut to it: 300 in a space of 100 need only be 100 wide.
      EXPECT_GE(tab.Width(), std::min(c.widths[index], c.space));
      x = tab.Right;
    }
    EXPECT_EQ(x, kLeft + c.space) << "row " << row << " is not stretched to the width";
  }
}

// Each half adds up to 285, so two rows of six fit that width to the pixel.
const std::vector<int> kMonthWidths = {44, 46, 51, 45, 45, 54, 53, 43, 50, 44, 51, 44};

// Even sharing comes before filling up: six tabs of 30 would fit in 200, yet seven split into 4
// and 3. It gives way when a row would overflow: 150 and 150 cannot share 175, so the split is 3
// and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabWrapping,
    testing::Values(WrapCase{"OneRowWhenAllFit", {40, 50, 60}, 200, {3}},
                    WrapCase{"MonthsOnTwoEvenRows", kMonthWidths, 285, {6, 6}},
                    WrapCase{"MonthsOnThreeRowsWhenNarrower", kMonthWidths, 200, {4, 4, 4}},
                    WrapCase{"UnevenCountsWhenEvenRowsDoNotFit", {10, 10, 150, 150}, 175, {3, 1}},
                    WrapCase{"RowsShareTabsEvenlyRatherThanFillingUp", {30, 30, 30, 30, 30, 30, 30}, 200, {4, 3}},
                    WrapCase{"ATabWiderThanTheStripGetsARowOfItsOwn", {20, 300, 20}, 100, {1, 1, 1}},
                    WrapCase{"ExactFitStaysOnOneRow", {50, 50}, 100, {2}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(TabArrangement, NoTabsTakeNoRoom) {
  const TTabArrangement a = ArrangeTabs({}, 2, 287, 2, 21, TTabWrap::MultiLine, -1);
  EXPECT_TRUE(a.tabs.empty());
  EXPECT_EQ(a.rows, 0);
  EXPECT_EQ(a.bottom, 2);
}

TEST(TabArrangement, OneLineShiftsJustEnoughToShowTheSelectedTab) {
  const std::vector<int> widths(10, 40);  // 400 pixels in a 200 pixel row
  struct Case {
    int selected;
    int firstLeft;
  };
  // Tab 4 ends at 200 and just fits. Tab 5 ends at 240, so the row moves left by 40, and tab 9
  // ends at 400, so it moves by 200. With -1 nothing is selected and nothing moves.
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{4, 0}, Case{5, -40}, Case{9, -200}}) {
    SCOPED_TRACE(c.selected);
    const TTabArrangement a = ArrangeTabs(widths, 0, 200, 0, 20, TTabWrap::OneLine, c.selected);
    EXPECT_EQ(a.rows, 1);
    EXPECT_EQ(a.tabs.front().Left, c.firstLeft);
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(a.tabs[i].Width(), 40);
    if (c.selected >= 0) {
      const TRect& tab = a.tabs[static_cast<std::size_t>(c.selected)];
      EXPECT_GE(tab.Left, 0);
      EXPECT_LE(tab.Right, 200);
    }
  }
}

}  // namespace
