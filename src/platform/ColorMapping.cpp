#include "platform/ColorMapping.h"

QColor ToQColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clBtnFace: return palette.color(QPalette::Window);
    case clBtnText: return palette.color(QPalette::ButtonText);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    // Literally the text of an active title bar, which would be light on a
    // light calendar under a dark palette; the base colour (white in a light
    // palette) keeps the window text readable on it in both.
    case clCaptionText: return palette.color(QPalette::Base);
    default: break;
  }
  if (color & kSystemColorFlag) return palette.color(QPalette::Window);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
