#pragma once
// Where the tabs of a tab strip go: pure arithmetic on their natural widths,
// kept apart from painting so it can be checked on its own.

#include <vector>

#include "platform/Rect.h"

// Whether the tabs wrap onto as many rows as the width needs.
enum class TTabWrap { OneLine, MultiLine };

struct TTabArrangement {
  std::vector<TRect> tabs;  // one per tab, in tab order
  int rows = 0;
  int bottom = 0;  // just below the last row
};

// Lays the tabs out between left and right, rows of rowHeight from top down.
// Several lines: as few rows as the width allows, in tab order left to right
// and top to bottom, the tabs shared out as evenly over the rows as their
// widths allow, each row stretched to the full width; rows keep their place
// whichever tab is selected. One line: natural widths, shifted left just as
// far as it takes to bring the selected tab into view.
TTabArrangement ArrangeTabs(const std::vector<int>& widths, int left, int right, int top, int rowHeight,
                            TTabWrap wrap, int selected);
