#include "platform/qt/ColorMapping.h"

#include "platform/qt/ReadableColors.h"

QColor ToQColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clBtnFace: return palette.color(QPalette::Window);
    // Texts keep the theme's colour unless it does not read on the face the
    // layout draws it on: button text lies on the window face (clBtnFace),
    // window text on the face first, then on the base colour of the
    // calendar and the selected tab.
    case clBtnText: return ReadableText(palette.color(QPalette::ButtonText), {palette.color(QPalette::Window)});
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText:
      return ReadableText(palette.color(QPalette::WindowText),
                          {palette.color(QPalette::Window), palette.color(QPalette::Base)});
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    // Many themes pair white with a mid-tone selection (3.7:1 in Qt's own
    // light palette); the selection is darkened or lightened, hue kept,
    // until the theme's selected text reads on it.
    case clHighlight:
      return ReadableBehind(palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText));
    case clHighlightText:
      return ReadableText(palette.color(QPalette::HighlightedText), {ToQColor(clHighlight, palette)});
    // Literally the text of an active title bar, which would be light on a
    // light calendar under a dark palette; the base colour (white in a light
    // palette) keeps the window text readable on it in both. A palette whose
    // base does not suit its window text gets the face instead.
    case clCaptionText: {
      const QColor base = palette.color(QPalette::Base);
      return ContrastRatio(ToQColor(clWindowText, palette), base) >= kReadableContrast ? base
                                                                                        : palette.color(QPalette::Window);
    }
    default: break;
  }
  if (color & kSystemColorFlag) return palette.color(QPalette::Window);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
