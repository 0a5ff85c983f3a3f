#pragma once
// Platform-internal: a one-line text field (a plain edit box, the text of a
// spin edit) as assistive technology sees it. Its text can be read and
// selected, and edited where the user could type; edits go through the field
// as typing does. Every offset handed in is taken into the text first: -1 is
// its end, and any other offset outside it is its nearer end. Its
// description is the control's accessible description, told when it changes.

#include <QAccessibleWidget>

#include "platform/Signal.h"

class QLineEdit;

class AccessibleTextField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  AccessibleTextField(QWidget* widget, QAccessible::Role role);

  // QAccessibleInterface
  bool isValid() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
  // The character, word or sentence before, at or after an offset; a line or
  // paragraph is the whole text. -1 is the end, -2 the cursor; an offset
  // outside the text, or no such item, gives nothing and -1, -1.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 protected:
  QLineEdit* Line() const;
  // Whether the user could type into the field now.
  bool Typable() const;
  // Sets the field's text as typing would, from the event loop.
  void WriteLater(const QString& text);

 private:
  TSubscription descriptionChanged_;

  enum class Side { Before, At, After };
  QString TextBy(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                 int* endOffset) const;
};
