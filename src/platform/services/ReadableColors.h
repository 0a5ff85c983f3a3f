#pragma once
// Platform-internal: keeps a text colour and the background it is drawn on
// readable together, whatever palette the desktop's theme supplies. Used
// where the platform maps colours: ToQColor and FieldText, the text fields'
// menus, the fields' focus frame.

#include <QColor>
#include <initializer_list>

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// What text must reach against its background.
inline constexpr double kReadableContrast = 4.5;
// What a colour that had to be moved is moved to: antialiasing keeps the
// thin stems of small glyphs from reaching the full text colour, so the
// pixels of a pair made exactly 4.5:1 would measure less.
inline constexpr double kMovedContrast = 5.0;

// text, when it reads at kReadableContrast on every one of backgrounds;
// otherwise black or white, when one of them does. When the backgrounds lie
// on both sides so that nothing reads on all, the first one, which the text
// is mostly drawn on, decides: text if it reads there, else black or white,
// whichever reads better there (one of the two always reaches 4.5 on any
// single colour).
QColor ReadableText(const QColor& text, std::initializer_list<QColor> backgrounds);

// colour, when it stands out at ratio from every one of others; otherwise
// the same hue and saturation made darker or lighter (towards the end that
// stands out more), just enough to reach ratio, or as far as lightness goes.
QColor MovedApart(const QColor& colour, std::initializer_list<QColor> others, double ratio);

// background, when text reads on it; otherwise moved apart from the text
// to kMovedContrast.
QColor ReadableBehind(const QColor& background, const QColor& text);

// What a focus indicator must reach against what lies around it.
inline constexpr double kFocusContrast = 3.0;
