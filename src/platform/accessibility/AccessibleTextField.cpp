#include "platform/accessibility/AccessibleTextField.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "platform/accessibility/AssistiveRequest.h"
#include "platform/accessibility/AccessibleTabStrip.h"
#include "platform/accessibility/BridgeEvents.h"
#include "platform/accessibility/Later.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/WinControl.h"

namespace {

// An offset from assistive technology as a place in a text of length
// characters: -1 is the end, as AT-SPI has it, and any other offset outside
// the text is its nearer end. Ranges then need no arithmetic that could
// overflow, and no edit reaches past the text.
int Place(int offset, int length) { return offset == -1 ? length : std::clamp(offset, 0, length); }

// Where the items of a kind begin and end in text, rising from 0 to its
// length: every place between characters, or the places where a word or a
// sentence (or the blanks between them) begins or ends. Qt's own reading
// by boundary runs on for ever at the end of a text; this stops at the end
// or at the first place that does not rise.
std::vector<int> Cuts(const QString& text, QTextBoundaryFinder::BoundaryType type) {
  std::vector<int> cuts{0};
  QTextBoundaryFinder finder(type, text);
  const auto items = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
  for (qsizetype at = finder.toNextBoundary(); at > cuts.back() && at < text.size(); at = finder.toNextBoundary())
    if (type == QTextBoundaryFinder::Grapheme || (finder.boundaryReasons() & items))
      cuts.push_back(static_cast<int>(at));
  if (cuts.back() < text.size()) cuts.push_back(static_cast<int>(text.size()));
  return cuts;
}

}  // namespace

AccessibleTextField::AccessibleTextField(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {
  TWinControl* control = ControlOf(widget);
  if (!control) return;
  // Queued, so that it follows the value and text events of the change
  // that caused it: a reader speaks the focused field's new description.
  // A field without the focus is read afresh when it takes it: a reader
  // would only work through the event to ignore it.
  descriptionChanged_ = control->AccessibleDescriptionChanged.Subscribe([widget = QPointer<QWidget>(widget)] {
    if (!widget || !QAccessible::isActive() || !widget->hasFocus()) return;
    LaterOnSide<QAccessibleInterface>(widget, [](QAccessibleInterface& self) { NotifyDescriptionChanged(&self); });
  });
}

QLineEdit* AccessibleTextField::Line() const { return qobject_cast<QLineEdit*>(widget()); }

bool AccessibleTextField::Typable() const {
  const QLineEdit* line = Line();
  return line && line->isEnabled() && !line->isReadOnly();
}

bool AccessibleTextField::isValid() const { return QAccessibleWidget::isValid() && Line(); }

QAccessibleInterface* AccessibleTextField::parent() const {
  if (QAccessibleInterface* tab = AccessibleTabStrip::PageParentOf(widget())) return tab;
  return QAccessibleWidget::parent();
}

QString AccessibleTextField::text(QAccessible::Text t) const {
  if (t == QAccessible::Value && Line()) return Line()->text();
  if (t == QAccessible::Description)
    if (const TWinControl* control = ControlOf(widget()); control && !control->AccessibleDescription().empty())
      return QString::fromStdString(control->AccessibleDescription());
  return QAccessibleWidget::text(t);
}

// Edits from assistive technology are the user's own: they go through the
// field, so the control sees them as typed text, and only where the user
// could type. They run from the event loop, as every assistive request
// that may change the date does.
void AccessibleTextField::setText(QAccessible::Text t, const QString& text) {
  if (t == QAccessible::Value) {
    if (Typable()) WriteLater(text);
    return;
  }
  QAccessibleWidget::setText(t, text);
}

void AccessibleTextField::WriteLater(const QString& text) {
  DeferAssistiveRequest(widget(), [field = QPointer<QLineEdit>(Line()), text] {
    // The field may have been made read-only or disabled meanwhile.
    if (field && field->isEnabled() && !field->isReadOnly()) field->setText(text);
  });
}

QAccessible::State AccessibleTextField::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  const bool readOnly = !Line() || Line()->isReadOnly();
  s.editable = !readOnly;
  s.readOnly = readOnly;
  s.selectableText = true;
  return s;
}

void* AccessibleTextField::interface_cast(QAccessible::InterfaceType t) {
  switch (t) {
    case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
    default: return QAccessibleWidget::interface_cast(t);
  }
}

void AccessibleTextField::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const QLineEdit* line = Line();
  if (selectionIndex != 0 || !line || !line->hasSelectedText()) return;
  *startOffset = line->selectionStart();
  *endOffset = line->selectionEnd();
}

int AccessibleTextField::selectionCount() const { return Line() && Line()->hasSelectedText() ? 1 : 0; }

void AccessibleTextField::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleTextField::removeSelection(int selectionIndex) {
  if (selectionIndex == 0 && Line()) Line()->deselect();
}

// A start after the end selects backwards, the cursor at the end given.
void AccessibleTextField::setSelection(int selectionIndex, int startOffset, int endOffset) {
  QLineEdit* line = Line();
  if (selectionIndex != 0 || !line) return;
  const int length = characterCount();
  const int start = Place(startOffset, length);
  line->setSelection(start, Place(endOffset, length) - start);
}

int AccessibleTextField::cursorPosition() const { return Line() ? Line()->cursorPosition() : 0; }

void AccessibleTextField::setCursorPosition(int position) {
  if (Line()) Line()->setCursorPosition(Place(position, characterCount()));
}

QString AccessibleTextField::text(int startOffset, int endOffset) const {
  if (!Line()) return {};
  const QString text = Line()->text();
  const int length = static_cast<int>(text.size());
  const int start = Place(startOffset, length), end = Place(endOffset, length);
  return start < end ? text.mid(start, end - start) : QString();
}

int AccessibleTextField::characterCount() const { return Line() ? static_cast<int>(Line()->text().size()) : 0; }

QRect AccessibleTextField::characterRect(int offset) const {
  const QLineEdit* line = Line();
  if (!line || offset < 0 || offset >= line->text().size()) return {};
  // Where the field's own cursor would stand before and after the character.
  const QFontMetrics metrics(line->font());
  const QString text = line->text();
  const QRect contents = line->contentsRect().marginsRemoved(line->textMargins());
  const int left = contents.left() + 2 + metrics.horizontalAdvance(text.left(offset));
  const int width = metrics.horizontalAdvance(text.at(offset));
  const int top = contents.top() + (contents.height() - metrics.height()) / 2;
  return QRect(line->mapToGlobal(QPoint(left, top)), QSize(width, metrics.height()));
}

// No character lies outside the field. The point is made the field's own
// in 64 bits: a screen point may lie anywhere an int reaches.
int AccessibleTextField::offsetAtPoint(const QPoint& point) const {
  QLineEdit* line = Line();
  if (!line) return -1;
  const QPoint origin = line->mapToGlobal(QPoint(0, 0));
  const long long x = static_cast<long long>(point.x()) - origin.x();
  const long long y = static_cast<long long>(point.y()) - origin.y();
  if (x < 0 || y < 0 || x >= line->width() || y >= line->height()) return -1;
  return line->cursorPositionAt(QPoint(static_cast<int>(x), static_cast<int>(y)));
}

// The end first, then the start: the field scrolls to show both if it can.
void AccessibleTextField::scrollToSubstring(int startIndex, int endIndex) {
  setCursorPosition(endIndex);
  setCursorPosition(startIndex);
}

// No attributes: one run over the whole text, for any offset inside it.
QString AccessibleTextField::attributes(int offset, int* startOffset, int* endOffset) const {
  const int length = characterCount();
  const bool inside = offset == -1 || (offset >= 0 && offset <= length);
  *startOffset = inside ? 0 : -1;
  *endOffset = inside ? length : -1;
  return {};
}

QString AccessibleTextField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const {
  return TextBy(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleTextField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const {
  return TextBy(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleTextField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const {
  return TextBy(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleTextField::TextBy(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                    int* endOffset) const {
  *startOffset = *endOffset = -1;
  const QString text = Line() ? Line()->text() : QString();
  const int length = static_cast<int>(text.size());
  if (offset == -2) offset = cursorPosition();
  if (offset == -1) offset = length;
  if (text.isEmpty() || offset < 0 || offset > length) return {};
  QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
  switch (boundaryType) {
    case QAccessible::CharBoundary: break;
    case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
    default:  // one line, one paragraph, and nothing before or after it
      if (side != Side::At) return {};
      *startOffset = 0;
      *endOffset = length;
      return text;
  }
  const std::vector<int> cuts = Cuts(text, type);
  const int items = static_cast<int>(cuts.size()) - 1;
  // The item that holds offset; at the end, one past the last.
  const int holding = static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), offset) - cuts.begin()) - 1;
  int item = holding + (side == Side::Before ? -1 : side == Side::After ? 1 : 0);
  // At the end a word or a sentence is the last one; there is no character.
  if (side == Side::At && item == items && type != QTextBoundaryFinder::Grapheme) item = items - 1;
  if (item < 0 || item >= items) return {};
  const auto at = static_cast<std::size_t>(item);
  *startOffset = cuts[at];
  *endOffset = cuts[at + 1];
  return text.mid(*startOffset, *endOffset - *startOffset);
}

void AccessibleTextField::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void AccessibleTextField::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void AccessibleTextField::replaceText(int startOffset, int endOffset, const QString& text) {
  if (!Typable()) return;
  QLineEdit* line = Line();
  const QString now = line->text();
  const int length = static_cast<int>(now.size());
  const int start = Place(startOffset, length), end = Place(endOffset, length);
  if (start > end) return;
  // Offsets are taken against the text as it is now.
  WriteLater(now.left(start) + text + now.mid(end));
}
