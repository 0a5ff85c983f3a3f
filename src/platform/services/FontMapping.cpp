#include "platform/services/FontMapping.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Services.h"
#include "platform/services/FontCache.h"

namespace {

QString MappedFace(const std::string& face) {
  if (face == "MS Sans Serif" || face == "Arial" || face == "Tahoma") return QStringLiteral("Liberation Sans");
  if (face == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (face == "Courier New") return QStringLiteral("Liberation Mono");
  return QString::fromStdString(face);
}

// The answer for a face is kept in the cache until the installed fonts
// change.
bool Installed(const QString& face) {
  FontCache* cache = RunningFontCache();
  return cache ? cache->Installed(face) : FontCache::InstalledNow(face);
}

}  // namespace

QFont ToQFont(const TFont& font) {
  QFont result;
  // The generic family last, only when the mapped face is missing:
  // fontconfig resolves it to the desktop's sans. A second family costs a
  // fallback list of its own for every face, a good part of a start.
  const QString face = MappedFace(font.Name);
  if (Installed(face))
    result.setFamily(face);
  else
    result.setFamilies({face, QStringLiteral("Sans Serif")});
  result.setStyleHint(QFont::SansSerif);
  // A negative height is the character height, Qt's pixel size; a positive
  // one is the whole cell, about 1.15 times the character height.
  const int pixels = font.Height < 0 ? -font.Height : static_cast<int>(std::lround(font.Height / 1.15));
  result.setPixelSize(std::max(1, pixels));
  result.setBold(Has(font.Style, TFontStyle::Bold));
  result.setItalic(Has(font.Style, TFontStyle::Italic));
  result.setUnderline(Has(font.Style, TFontStyle::Underline));
  result.setStrikeOut(Has(font.Style, TFontStyle::StrikeOut));
  return result;
}
