#pragma once
// Where a grid's shown columns and rows lie in its client area: worked out
// from the grid's sizes, counts, lines and scroll position, and kept by the
// grid until one of them changes.

#include <vector>

#include "platform/Rect.h"

struct TGridGeometry {
  // Where each column and row starts, left to right and top to bottom
  // (mirrored afterwards for right to left); -1 for those scrolled away.
  std::vector<int> colX, rowY;
  int colWidth = 0, rowHeight = 0;
  int clientWidth = 0, clientHeight = 0;
  bool rightToLeft = false;
  std::vector<int> vertLine, horzLine;  // width of the line after each column / row

  TRect Mirror(TRect r) const {
    if (!rightToLeft) return r;
    return {clientWidth - r.Right, r.Top, clientWidth - r.Left, r.Bottom};
  }
};
