/*
 * Answers assistive technology's questions about a numeric field by asking two views of one
 * widget: the TSpinEdit control for value, bounds and step, and the QLineEdit for text, selection
 * and cursor. Nothing is cached, so answers follow the field's present state. Text edits all end
 * in the line edit's setText, while a new value goes to the control's SetValue.
 */
#include "platform/AccessibleSpinEdit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <climits>

#include "platform/ControlHost.h"
#include "platform/SpinEdit.h"

AccessibleSpinEdit::AccessibleSpinEdit(QWidget* widget) : QAccessibleWidget(widget, QAccessible::SpinBox) {}

// Looks the control up through the widget's ControlLink at each call. The result is null when the
// widget has no link or the link leads to another kind of control, so callers test it before use.
TSpinEdit* AccessibleSpinEdit::Spin() const {
  auto* link = dynamic_cast<ControlLink*>(widget());
  return link ? dynamic_cast<TSpinEdit*>(link->control) : nullptr;
}

QLineEdit* AccessibleSpinEdit::Line() const { return qobject_cast<QLineEdit*>(widget()); }

bool AccessibleSpinEdit::isValid() const { return QAccessibleWidget::isValid() && Spin() && Line(); }

QString AccessibleSpinEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value && Line()) return Line()->text();
  return QAccessibleWidget::text(t);
}

// Edits from assistive technology are the user's own: they go through the
// field, so the control sees them as typed text.
void AccessibleSpinEdit::setText(QAccessible::Text t, const QString& text) {
  if (t == QAccessible::Value && Line()) {
    Line()->setText(text);
    return;
  }
  QAccessibleWidget::setText(t, text);
}

QAccessible::State AccessibleSpinEdit::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = Line() && !Line()->isReadOnly();
  return s;
}

// The result is a bare void pointer that the caller casts back to the interface asked for. The
// base classes lie at different addresses within the object, so each case must convert to exactly
// its own base first.
void* AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType t) {
  switch (t) {
    case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
    default: return QAccessibleWidget::interface_cast(t);
  }
}

QVariant AccessibleSpinEdit::currentValue() const {
  const TSpinEdit* spin = Spin();
  return spin ? QVariant(spin->Value()) : QVariant();
}

void AccessibleSpinEdit::setCurrentValue(const QVariant& value) {
  // A value that cannot be converted to a number arrives here as 0 and is set like any other.
  if (TSpinEdit* spin = Spin()) Guarded([&] { spin->SetValue(value.toInt()); });
}

QVariant AccessibleSpinEdit::maximumValue() const {
  const TSpinEdit* spin = Spin();
  if (!spin) return {};
  // With both bounds at 0 this reports INT_MAX, and minimumValue reports INT_MIN; passing the
  // bounds on as they are would announce a range holding the single number 0.
  return spin->MinValue() == spin->MaxValue() ? INT_MAX : spin->MaxValue();
}

QVariant AccessibleSpinEdit::minimumValue() const {
  const TSpinEdit* spin = Spin();
  if (!spin) return {};
  return spin->MinValue() == spin->MaxValue() ? INT_MIN : spin->MinValue();
}

QVariant AccessibleSpinEdit::minimumStepSize() const {
  const TSpinEdit* spin = Spin();
  return spin ? QVariant(spin->Increment()) : QVariant();
}

void AccessibleSpinEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // A line edit has at most one selection, so index 0 is the valid one. The offsets are already
  // zeroed, which makes each early return read as an empty selection.
  const QLineEdit* line = Line();
  if (selectionIndex != 0 || !line || !line->hasSelectedText()) return;
  *startOffset = line->selectionStart();
  *endOffset = line->selectionEnd();
}

int AccessibleSpinEdit::selectionCount() const { return Line() && Line()->hasSelectedText() ? 1 : 0; }

void AccessibleSpinEdit::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleSpinEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0 && Line()) Line()->deselect();
}

void AccessibleSpinEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // Takes an end offset where the line edit wants a length: 2 to 5 becomes start 2, length 3. It
  // replaces the selection there was, and so does addSelection.
  if (selectionIndex == 0 && Line()) Line()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleSpinEdit::cursorPosition() const { return Line() ? Line()->cursorPosition() : 0; }

void AccessibleSpinEdit::setCursorPosition(int position) {
  if (Line()) Line()->setCursorPosition(position);
}

QString AccessibleSpinEdit::text(int startOffset, int endOffset) const {
  if (!Line() || startOffset > endOffset) return {};
  return Line()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleSpinEdit::characterCount() const { return Line() ? static_cast<int>(Line()->text().size()) : 0; }

QRect AccessibleSpinEdit::characterRect(int offset) const {
  const QLineEdit* line = Line();
  // The offset must name an existing character, because text.at below has none at the end of the
  // text. In a text of 4 characters, 3 is the last offset accepted.
  if (!line || offset < 0 || offset >= line->text().size()) return {};
  // Where the field's own cursor would stand before and after the character.
  const QFontMetrics metrics(line->font());
  const QString text = line->text();
  const QRect contents = line->contentsRect().marginsRemoved(line->textMargins());
  const int left = contents.left() + 2 + metrics.horizontalAdvance(text.left(offset));
  const int width = metrics.horizontalAdvance(text.at(offset));
  // Centres the line vertically: contents 20 pixels high with a font height of 14 start the
  // character 3 pixels below their top.
  const int top = contents.top() + (contents.height() - metrics.height()) / 2;
  return QRect(line->mapToGlobal(QPoint(left, top)), QSize(width, metrics.height()));
}

int AccessibleSpinEdit::offsetAtPoint(const QPoint& point) const {
  return Line() ? Line()->cursorPositionAt(Line()->mapFromGlobal(point)) : -1;
}

void AccessibleSpinEdit::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

QString AccessibleSpinEdit::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  // The field has no formatting, so the whole text is one run with empty attributes. For "2024",
  // offsets 0 to 4 give the run 0 to 4, and 5 gives -1 for both ends.
  if (offset < 0 || offset > *endOffset) *startOffset = *endOffset = -1;
  return {};
}

void AccessibleSpinEdit::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void AccessibleSpinEdit::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// Deleting passes an empty text and inserting an empty range, so both share the checks here.
void AccessibleSpinEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  QLineEdit* line = Line();
  if (!line || line->isReadOnly() || startOffset > endOffset) return;
  QString now = line->text();
  // Works on a copy and sets it once, so the field is not shown a half-edited number: in "2024",
  // replacing 2 to 4 with "19" hands over "2019" in one step.
  now.replace(startOffset, endOffset - startOffset, text);
  line->setText(now);
}
