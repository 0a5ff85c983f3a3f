#include "platform/FontMapping.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QString MappedFace(const std::string& face) {
  if (face == "MS Sans Serif" || face == "Arial" || face == "Tahoma") return QStringLiteral("Liberation Sans");
  if (face == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (face == "Courier New") return QStringLiteral("Liberation Mono");
  return QString::fromStdString(face);
}

}  // namespace

QFont ToQFont(const TFont& font) {
  QFont result;
  // The generic family last: fontconfig resolves it to the desktop's sans
  // when the mapped face is missing.
  result.setFamilies({MappedFace(font.Name), QStringLiteral("Sans Serif")});
  result.setStyleHint(QFont::SansSerif);
  // A negative height is the character height, Qt's pixel size; a positive
  // one is the whole cell, about 1.15 times the character height.
  const int pixels = font.Height < 0 ? -font.Height : static_cast<int>(std::lround(font.Height / 1.15));
  result.setPixelSize(std::max(1, pixels));
  result.setBold(HasStyle(font.Style, TFontStyle::Bold));
  result.setItalic(HasStyle(font.Style, TFontStyle::Italic));
  result.setUnderline(HasStyle(font.Style, TFontStyle::Underline));
  result.setStrikeOut(HasStyle(font.Style, TFontStyle::StrikeOut));
  return result;
}
