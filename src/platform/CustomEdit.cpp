/*
 * Carries text, change events and colours between a one-line field and its QLineEdit. What the
 * user changes comes in through the receiver that the constructor hangs on the peer; what code
 * writes goes out through WriteText. Both end in Change, which raises OnChange, and writing_ keeps
 * a report from the peer during a write from raising it as well.
 */
#include "platform/CustomEdit.h"

#include <QLineEdit>

#include "platform/peers/CustomEditHost.h"
#include "platform/services/TextFieldColors.h"
#include "platform/peers/ControlWidgets.h"
#include "platform/services/Utf8String.h"

namespace {

QLineEdit* LineEdit(const TCustomEdit& field) { return static_cast<QLineEdit*>(WidgetOf(field)); }

}  // namespace

// The field's side of its peer's text and palette events.
class CustomEditReceiver final : public EditEvents {
 public:
  explicit CustomEditReceiver(TCustomEdit& field) : field_(field) {}

  void Edited() override { field_.EditedByUser(); }
  void PaletteChanged() override { field_.ApplyColors(); }

 private:
  TCustomEdit& field_;
};

TCustomEdit::TCustomEdit(TComponent* owner, const TControlWidget& widget) : TWinControl(owner, widget) {
  static_cast<CustomEditHost*>(widget.widget)->editEvents = std::make_unique<CustomEditReceiver>(*this);
  SetColor(clWindow);
}

std::string TCustomEdit::Text() const {
  const QLineEdit* line = LineEdit(*this);
  return line ? Utf8String(line->text()) : std::string();
}

void TCustomEdit::WriteText(const std::string& text) {
  QLineEdit* line = LineEdit(*this);
  if (!line) return;
  // The field's own text is compared before and after, not the argument, since a QLineEdit may cut
  // or alter what it is given.
  const QString before = line->text();
  writing_ = true;
  static_cast<CustomEditHost*>(line)->ReplaceText(QString::fromStdString(text));
  // Cleared before Change, so edits reported while a handler runs count again.
  writing_ = false;
  // Only a real change is raised, so writing the same text is quiet.
  if (line->text() != before) Change();
}

void TCustomEdit::EditedByUser() noexcept {
  if (writing_) return;
  Guarded([&] { Change(); });
}

void TCustomEdit::SetTyping(TTyping typing) {
  if (QLineEdit* line = LineEdit(*this)) line->setReadOnly(typing == TTyping::Refused);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

// The text colour is part of the font, so a new font needs the palette set again.
void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  ApplyColors();
}

void TCustomEdit::ColorChanged() {
  ApplyColors();
  TWinControl::ColorChanged();
}

void TCustomEdit::ApplyColors() { ApplyTextFieldColors(WidgetOf(*this), Font().Color, Color()); }
