#include "platform/services/ColorMapping.h"

#include <array>

#include "platform/services/ReadableColors.h"

namespace {

QColor Mapped(TColor color, const QPalette& palette, QPalette::ColorGroup group);

// The system colours mapped last, by palette (its cache key changes with
// every change of it), group and colour: each paint maps the same few, and
// the readable ones weigh contrasts, some 10 k instructions a day step's two
// paints. Painting happens on the one GUI thread.
struct MappedColor {
  qint64 palette = 0;
  int group = -1;
  TColor color = 0;
  QColor mapped;
};
std::array<MappedColor, 32> gMapped;

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) { return ToQColor(color, palette, palette.currentColorGroup()); }

QColor ToQColor(TColor color, const QPalette& palette, QPalette::ColorGroup group) {
  if (!(color & kSystemColorFlag)) return Mapped(color, palette, group);
  const qint64 key = palette.cacheKey();
  MappedColor& slot = gMapped[(static_cast<size_t>(color & 0xFF) * 4 + static_cast<size_t>(group)) % gMapped.size()];
  if (slot.palette != key || slot.group != group || slot.color != color)
    slot = {key, group, color, Mapped(color, palette, group)};
  return slot.mapped;
}

namespace {

QColor Mapped(TColor color, const QPalette& palette, QPalette::ColorGroup group) {
  const auto role = [&palette, group](QPalette::ColorRole r) { return palette.color(group, r); };
  switch (color) {
    case clBtnFace: return role(QPalette::Window);
    // Texts keep the theme's colour unless it does not read on the face the
    // layout draws it on: button text lies on the window face (clBtnFace),
    // window text on the face first, then on the base colour of the
    // calendar and the selected tab.
    case clBtnText: return ReadableText(role(QPalette::ButtonText), {role(QPalette::Window)});
    case clBtnShadow: return role(QPalette::Dark);
    case clBtnHighlight: return role(QPalette::Light);
    case clWindow: return role(QPalette::Base);
    case clWindowText:
      return ReadableText(role(QPalette::WindowText), {role(QPalette::Window), role(QPalette::Base)});
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    // Many themes pair white with a mid-tone selection (3.7:1 in Qt's own
    // light palette); the selection is darkened or lightened, hue kept,
    // until the theme's selected text reads on it.
    case clHighlight: return ReadableBehind(role(QPalette::Highlight), role(QPalette::HighlightedText));
    case clHighlightText:
      return ReadableText(role(QPalette::HighlightedText), {ToQColor(clHighlight, palette, group)});
    // Literally the text of an active title bar, which would be light on a
    // light calendar under a dark palette; the base colour (white in a light
    // palette) keeps the window text readable on it in both. A palette whose
    // base does not suit its window text gets the face instead.
    case clCaptionText: {
      const QColor base = role(QPalette::Base);
      return ContrastRatio(ToQColor(clWindowText, palette, group), base) >= kReadableContrast
                 ? base
                 : role(QPalette::Window);
    }
    default: break;
  }
  if (color & kSystemColorFlag) return role(QPalette::Window);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

QColor FieldText(const QPalette& palette, QPalette::ColorGroup group, const QColor& base) {
  return ReadableText(palette.color(group, QPalette::Text), {base});
}
