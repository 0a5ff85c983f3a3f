#pragma once
// What a control draws with while it paints: a font and a brush, and the
// text and fill services. Colours are mapped to the desktop palette as each
// thing is drawn, so a palette change shows at the next paint.

#include <string>

#include "platform/Colors.h"
#include "platform/Font.h"
#include "platform/Rect.h"

struct CanvasDevice;

enum class TBrushStyle { Solid, Clear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
};

class TCanvas {
 public:
  // Platform-internal (services/CanvasDevice.h): the painter and palette
  // drawn with.
  using Device = CanvasDevice;
  explicit TCanvas(Device& device) : device_(device) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont Font;
  TBrush Brush;

  // Advance width and line height (ascent + descent) in the current font.
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Fills rect with the brush unless it is clear, then draws text with its
  // top-left corner at (x, y), clipped to rect. What it drew over an opaque
  // fill is kept, and the same text in the same font, colours, rectangle
  // size and place in it is copied in as a picture the next time.
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  // Fills rect with the brush, whatever its style.
  void FillRect(const TRect& rect);
  // The same fill held back until anything else is drawn or FillDeferred is
  // called: a TextRect whose kept picture covers all of rect leaves it out.
  void DeferFill(const TRect& rect);
  void FillDeferred();
  // A frame one pixel wide inside rect: light top and left, dark bottom
  // and right.
  void Bevel(const TRect& rect, TColor light, TColor dark);
  // The dotted frame of the focused item, one pixel wide inside rect, in the
  // font colour so it shows on the background the text is readable on.
  void DrawFocusRect(const TRect& rect);
  // Whether this paint shows anything drawn in rect: a paint of a few cells
  // need not draw the others.
  bool InClip(const TRect& rect) const;

 private:
  Device& device_;
};
