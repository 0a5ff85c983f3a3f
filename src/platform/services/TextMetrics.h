#pragma once
// Platform-internal: how much room one line of text takes, so that controls
// that size themselves to a text never clip it.

#include <QFont>
#include <QStaticText>
#include <QString>

#include "platform/services/TextBox.h"

// The height of a character cell: ascent and descent each rounded up, as a
// Windows font reports its cell height (11 px Liberation Sans gives 13).
int CellHeight(const QFont& font);

// The box a single line of text needs (see TTextBox). Measurements are kept
// in the running application's font cache.
TTextBox MeasureLine(const QFont& font, const QString& text);

// The advance width of a single line of text.
int TextAdvance(const QFont& font, const QString& text);

// The line laid out in the font and direction, ready to draw: from the
// running application's font cache, or made into scratch without one.
// Laying a text out (shaping it) costs more than drawing its glyphs, and
// the same few dozen texts are drawn on every paint.
const QStaticText& PreparedText(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                                QStaticText& scratch);
