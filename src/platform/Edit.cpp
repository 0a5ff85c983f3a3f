/*
 * Keeps a text box as tall as its font needs: changes of font or autosizing re-apply the current
 * bounds, and SetBounds puts the fitted height in place of the one passed, except during loading,
 * after which Loaded fits it.
 */
#include "platform/Edit.h"

#include <QWidget>

#include "platform/Guard.h"
#include "platform/peers/CustomEditHost.h"
#include "platform/services/TextMetrics.h"
#include "platform/peers/ControlWidgets.h"

namespace {

constexpr int kFrameAndMargin = 4;  // above the text, and again below it

}  // namespace

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner, TControlWidget{new CustomEditHost}) {
  TControl::SetBounds(Left(), Top(), 121, Loading() ? 0 : FittedHeight());
}

void TEdit::SetText(const std::string& text) {
  Guarded([&] { WriteText(text); });
}

void TEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  SetTyping(readOnly ? TTyping::Refused : TTyping::Allowed);
}

void TEdit::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  // Switching off leaves the last fitted height standing until the next SetBounds.
  if (autoSize_) SetBounds(Left(), Top(), Width(), Height());
}

void TEdit::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, autoSize_ && !Loading() ? FittedHeight() : height);
}

void TEdit::Loaded() {
  if (autoSize_) SetBounds(Left(), Top(), Width(), Height());
}

int TEdit::FittedHeight() const {
  const QWidget* widget = WidgetOf(*this);
  // A cell 13 pixels high gives 13 + 2 * 4 = 21; without a widget the application's default font
  // is measured.
  return CellHeight(widget ? widget->font() : QFont()) + 2 * kFrameAndMargin;
}

void TEdit::FontChanged() {
  TCustomEdit::FontChanged();
  if (autoSize_) SetBounds(Left(), Top(), Width(), Height());
}
