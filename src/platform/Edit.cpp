#include "platform/Edit.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include "platform/qt/TextFieldColors.h"
#include "platform/qt/WinControlHost.h"
#include "platform/qt/TextMetrics.h"

namespace {

constexpr int kFrameAndMargin = 4;  // above the text, and again below it

QLineEdit* LineEdit(const TEdit& edit) { return static_cast<QLineEdit*>(edit.Widget()); }

}  // namespace

class EditHost : public WinControlHost<QLineEdit> {
 public:
  EditHost() {
    connect(this, &QLineEdit::textChanged, this, [this] {
      if (auto* edit = static_cast<TEdit*>(control)) Guarded([&] { edit->Change(); });
    });
  }

 protected:
  // A new inherited palette (a dark desktop theme) remaps the colours.
  void changeEvent(QEvent* event) override {
    WinControlHost::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || applying_ || !control) return;
    applying_ = true;
    Guarded([&] { static_cast<TEdit*>(control)->ApplyColors(); });
    applying_ = false;
  }

 private:
  bool applying_ = false;
};

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new EditHost) {
  SetColor(clWindow);
  TControl::SetBounds(Left(), Top(), 121, Loading() ? 0 : FittedHeight());
}

std::string TEdit::Text() const {
  const QLineEdit* line = LineEdit(*this);
  return line ? line->text().toStdString() : std::string();
}

void TEdit::SetText(const std::string& text) {
  // The widget reports only a real change, so writing the same text is quiet.
  if (QLineEdit* line = LineEdit(*this)) line->setText(QString::fromStdString(text));
}

void TEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  if (QLineEdit* line = LineEdit(*this)) line->setReadOnly(readOnly);
}

void TEdit::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  if (autoSize_) SetBounds(Left(), Top(), Width(), Height());
}

void TEdit::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, autoSize_ && !Loading() ? FittedHeight() : height);
}

void TEdit::Loaded() {
  if (autoSize_) SetBounds(Left(), Top(), Width(), Height());
}

int TEdit::FittedHeight() const {
  const QWidget* widget = Widget();
  return CellHeight(widget ? widget->font() : QFont()) + 2 * kFrameAndMargin;
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

void TEdit::FontChanged() {
  TWinControl::FontChanged();
  ApplyColors();
  if (autoSize_) SetBounds(Left(), Top(), Width(), Height());
}

void TEdit::ColorChanged() {
  ApplyColors();
  TWinControl::ColorChanged();
}

void TEdit::ApplyColors() { ApplyTextFieldColors(Widget(), Font().Color, Color()); }
