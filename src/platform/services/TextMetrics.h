#pragma once
// Platform-internal: how much room one line of text takes, so that controls
// that size themselves to a text never clip it.

#include <QFont>
#include <QPoint>
#include <QString>

#include "platform/services/FontCache.h"
#include "platform/services/TextBox.h"

class QPainter;

// The height of a character cell: ascent and descent each rounded up, as a
// Windows font reports its cell height (11 px Liberation Sans gives 13).
int CellHeight(const QFont& font);

// The box a single line of text needs (see TTextBox), laid out in the
// direction it is to be drawn in. Measurements are kept in the running
// application's font cache. Its ink is Qt's own measurement, its advance
// the drawn layout's.
TTextBox MeasureLine(const QFont& font, const QString& text, Qt::LayoutDirection direction = Qt::LeftToRight);

// The advance width of a single line of text, from the layout it is drawn
// from.
int TextAdvance(const QFont& font, const QString& text, Qt::LayoutDirection direction = Qt::LeftToRight);

// The line laid out in the font and direction, ready to draw: from the
// running application's font cache, or made into scratch without one.
// Laying a text out (shaping it) costs more than drawing its glyphs, and
// the same few dozen texts are drawn and measured on every paint.
const LaidOutLine& PreparedText(const QFont& font, const QString& text, Qt::LayoutDirection direction,
                                LaidOutLine& scratch);

// Draws the line with the top-left corner of its layout at topLeft, in the
// painter's pen and direction, from the layout kept for it. A font with
// lines (underline, strike-out) is drawn as a static text is, since glyph
// runs place those lines otherwise.
void DrawLine(QPainter& painter, const QPointF& topLeft, const QFont& font, const QString& text);
// The same for a line laid out already, whose font has no lines.
void DrawLaidOut(QPainter& painter, const QPointF& topLeft, const LaidOutLine& line);
// Draws the text with its first baseline starting at pen, where Qt's own
// drawing of a text at a point puts it, from the kept layout. Qt draws a
// text with a line break on one line there, and such a text, or one in a
// font with lines, is drawn by Qt.
void DrawOnBaseline(QPainter& painter, const QPointF& pen, const QFont& font, const QString& text);

// Whether a font draws lines with its text, which glyph runs draw unlike
// Qt's text drawing.
bool HasLines(const QFont& font);
