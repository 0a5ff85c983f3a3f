#include "platform/qt/CustomEditHost.h"

#include <QEvent>

#include "platform/CustomEdit.h"

CustomEditHost::CustomEditHost() {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (TCustomEdit* field = Field()) field->EditedByUser();
  });
}

TCustomEdit* CustomEditHost::Field() const { return static_cast<TCustomEdit*>(control); }

void CustomEditHost::changeEvent(QEvent* event) {
  WinControlHost::changeEvent(event);
  if (event->type() != QEvent::PaletteChange || applying_ || !Field()) return;
  // Setting the palette raises a change of its own.
  applying_ = true;
  Guarded([&] { Field()->ApplyColors(); });
  applying_ = false;
}
