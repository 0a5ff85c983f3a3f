/*
 * Turns the natural widths of tabs into rectangles, keeping no state between calls. On one line
 * the tabs are set end to end, then all moved left if the selected one sticks out on the right. On
 * several lines a greedy pass settles the number of rows, an even split over that number is
 * preferred where it fits, and each row is then stretched.
 */
#include "platform/TabLayout.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

using RowSizes = std::vector<std::size_t>;  // tabs in each row

// Widths 40, 50 and 30 in a space of 100 give rows of 2 and 1. A tab wider than the space gets a
// row to itself.
RowSizes FillRows(const std::vector<int>& widths, int space) {
  RowSizes rows;
  int used = 0;
  for (const int width : widths) {
    if (rows.empty() || (rows.back() > 0 && used + width > space)) {
      rows.push_back(0);
      used = 0;
    }
    ++rows.back();
    used += width;
  }
  return rows;
}

// The same number of tabs on every row (the first rows one more) looks
// tidiest; it is taken whenever every row still fits.
RowSizes EvenRows(const std::vector<int>& widths, std::size_t rowCount, int space) {
  // Seven tabs on three rows become 3, 2 and 2. rowCount must not be 0; ArrangeTabs sees to that
  // by returning early without tabs.
  RowSizes rows(rowCount, widths.size() / rowCount);
  for (std::size_t r = 0; r < widths.size() % rowCount; ++r) ++rows[r];
  std::size_t first = 0;
  for (const std::size_t count : rows) {
    const auto begin = widths.begin() + static_cast<std::ptrdiff_t>(first);
    if (std::accumulate(begin, begin + static_cast<std::ptrdiff_t>(count), 0) > space) return {};
    first += count;
  }
  return rows;
}

}  // namespace

TTabArrangement ArrangeTabs(const std::vector<int>& widths, int left, int right, int top, int rowHeight,
                            TTabWrap wrap, int selected) {
  TTabArrangement result;
  result.bottom = top;
  if (widths.empty()) return result;
  const int space = std::max(0, right - left);

  if (wrap == TTabWrap::OneLine) {
    int x = left;
    for (const int width : widths) {
      result.tabs.push_back({x, top, x + width, top + rowHeight});
      x += width;
    }
    if (selected >= 0 && static_cast<std::size_t>(selected) < widths.size()) {
      // With right at 100 and the selected tab ending at 130, every tab moves 30 to the left.
      const int shift = std::max(0, result.tabs[static_cast<std::size_t>(selected)].Right - right);
      for (TRect& tab : result.tabs) {
        tab.Left -= shift;
        tab.Right -= shift;
      }
    }
    result.rows = 1;
    result.bottom = top + rowHeight;
    return result;
  }

  RowSizes rows = FillRows(widths, space);
  if (RowSizes even = EvenRows(widths, rows.size(), space); !even.empty()) rows = std::move(even);

  std::size_t index = 0;
  int y = top;
  for (const std::size_t count : rows) {
    int natural = 0;
    for (std::size_t k = 0; k < count; ++k) natural += std::min(widths[index + k], space);
    const int extra = std::max(0, space - natural);
    const int n = static_cast<int>(count);
    int x = left;
    for (int k = 0; k < n; ++k) {
      // The spare room shared out so that the shares add up exactly.
      const int share = extra * (k + 1) / n - extra * k / n;
      // An extra of 10 over three tabs is shared as 3, 3 and 4.
      const int width = std::min(widths[index], space) + share;
      result.tabs.push_back({x, y, x + width, y + rowHeight});
      x += width;
      ++index;
    }
    y += rowHeight;
  }
  result.rows = static_cast<int>(rows.size());
  result.bottom = y;
  return result;
}
