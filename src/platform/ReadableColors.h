#pragma once
// Platform-internal: keeps a text colour and the background it is drawn on
// readable together, whatever palette the desktop's theme supplies. Used by
// the colour mapping (ToQColor) only.

#include <QColor>
#include <initializer_list>

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// What text must reach against its background.
inline constexpr double kReadableContrast = 4.5;

// text, when it reads at kReadableContrast on every one of backgrounds;
// otherwise black or white, whichever reads better on all of them (one of
// the two always reaches 4.5 on any single colour).
QColor ReadableText(const QColor& text, std::initializer_list<QColor> backgrounds);

// background, when text reads on it; otherwise the same hue and saturation
// made darker (under light text) or lighter (under dark text), just enough
// for text to read on it.
QColor ReadableBehind(const QColor& background, const QColor& text);
