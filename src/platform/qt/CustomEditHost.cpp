#include "platform/qt/CustomEditHost.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include "platform/CustomEdit.h"

CustomEditHost::CustomEditHost() {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (TCustomEdit* field = Field()) field->EditedByUser();
  });
}

TCustomEdit* CustomEditHost::Field() const { return static_cast<TCustomEdit*>(control); }

// Before any key handler: a field derived from this one answers keys of its
// own, and Qt turns only the menu key into a request for the menu.
bool CustomEditHost::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
      const QPoint at = cursorRect().center();
      QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at), key->modifiers());
      QCoreApplication::sendEvent(this, &request);
      event->accept();
      return true;
    }
  }
  return WinControlHost::event(event);
}

void CustomEditHost::changeEvent(QEvent* event) {
  WinControlHost::changeEvent(event);
  if (event->type() != QEvent::PaletteChange || applying_ || !Field()) return;
  // Setting the palette raises a change of its own.
  applying_ = true;
  Guarded([&] { Field()->ApplyColors(); });
  applying_ = false;
}
