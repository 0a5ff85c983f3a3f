#pragma once
// Platform-internal: the box a single line of text needs, glyphs that
// overhang their advance included, and where the pen starts inside it.

struct TTextBox {
  int width = 0;
  int height = 0;
  int originX = 0;   // x of the pen's start
  int baseline = 0;  // y of the baseline
};
