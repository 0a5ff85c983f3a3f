#include "platform/services/HighContrastPalette.h"

QPalette HighContrastPalette(HighContrast contrast) {
  const bool inverse = contrast == HighContrast::LightOnDark;
  const QColor face = inverse ? Qt::black : Qt::white;
  const QColor text = inverse ? Qt::white : Qt::black;
  // Greys at 7:1 on the face, for what is disabled and the edges' shade.
  const QColor grey = inverse ? QColor(0xa6, 0xa6, 0xa6) : QColor(0x59, 0x59, 0x59);
  // A deep blue under white, a light blue under black: 10:1 and 12.8:1 with
  // their text, and as far from the face around them.
  const QColor selection = inverse ? QColor(0x8c, 0xd2, 0xff) : QColor(0x0b, 0x3d, 0x91);
  QPalette palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const auto set = [&](QPalette::ColorRole role, const QColor& colour) { palette.setColor(group, role, colour); };
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::ToolTipBase})
      set(role, face);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
      set(role, disabled ? grey : text);
    set(QPalette::BrightText, face);
    set(QPalette::PlaceholderText, grey);
    set(QPalette::Highlight, selection);
    set(QPalette::HighlightedText, face);
    set(QPalette::Link, selection);
    set(QPalette::LinkVisited, inverse ? QColor(0xd4, 0xa6, 0xff) : QColor(0x55, 0x1a, 0x8b));
    // Edges drawn in the text's colour and the grey, so that they show.
    set(QPalette::Light, inverse ? text : face);
    set(QPalette::Midlight, inverse ? grey : face);
    set(QPalette::Mid, grey);
    set(QPalette::Dark, inverse ? grey : text);
    set(QPalette::Shadow, text);
  }
  return palette;
}
