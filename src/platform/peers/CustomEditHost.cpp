#include "platform/peers/CustomEditHost.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "platform/services/TextFieldColors.h"

CustomEditHost::CustomEditHost() {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (editEvents) editEvents->Edited();
  });
}

// The line edit asks for its whole widget to be repainted when its text
// changes, and with it every child widget over it: the year field's spin
// buttons, in the margin beside its text, were drawn again for each step.
// Its requests are held off while the text is replaced, and only the part
// within the margins is asked for instead: whatever setText changes (the
// text, the selection, the cursor) is drawn there. Without margins that is
// the line edit's own request; updates held off from outside stay so.
void CustomEditHost::ReplaceText(const QString& text) {
  if (textMargins().isNull() || testAttribute(Qt::WA_UpdatesDisabled)) {
    setText(text);
    return;
  }
  const QString before = this->text();
  const int cursor = cursorPosition();
  const bool selected = hasSelectedText();
  // Nothing that setText calls out to throws: the field's handlers run
  // guarded, after the write.
  setAttribute(Qt::WA_UpdatesDisabled, true);
  setText(text);
  setAttribute(Qt::WA_UpdatesDisabled, false);
  // Unchanged, nothing is drawn again, as setText itself draws nothing
  // then; with the focus, a composition it cancelled may have gone.
  if (!hasFocus() && this->text() == before && cursorPosition() == cursor && hasSelectedText() == selected) return;
  update(rect().marginsRemoved(textMargins()));
}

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

namespace {

// Makes a menu's first item that can be chosen its current one, after the
// window activation that opening a popup brings: assistive technology is
// told of the activation first, so the item is what a screen reader speaks
// last. A platform that activates nothing gets the item a moment later.
class StartOnFirstItem : public QObject {
 public:
  static void Attach(QMenu* menu) {
    auto* start = new StartOnFirstItem(menu);
    QCoreApplication::instance()->installEventFilter(start);
    QTimer::singleShot(kLatest, start, &StartOnFirstItem::Select);
  }

  // Seen before the activation reaches anyone else; queued, the item
  // follows whatever they make of it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate)
      QMetaObject::invokeMethod(this, &StartOnFirstItem::Select, Qt::QueuedConnection);
    return false;
  }

 private:
  static constexpr int kLatest = 300;  // ms

  explicit StartOnFirstItem(QMenu* menu) : QObject(menu), menu_(menu) {}

  // By the menu's own key for its next item, so that the menu keeps the
  // item as it keeps one the user chose: closed again, it hands the focus
  // back to the field as it does then, and a reader follows.
  void Select() {
    if (done_) return;
    done_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    if (menu_->activeAction() || !menu_->isVisible()) return;  // the user was quicker
    QKeyEvent next(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu_, &next);
  }

  QMenu* menu_;
  bool done_ = false;
};

}  // namespace

// Qt's own menu, opened as Qt opens it; only the first item is made current
// when the keyboard asked, as desktop menus opened by a key do.
void CustomEditHost::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  ApplyTextFieldMenuColors(menu);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  if (event->reason() == QContextMenuEvent::Keyboard) StartOnFirstItem::Attach(menu);
}

void CustomEditHost::changeEvent(QEvent* event) {
  WinControlHost::changeEvent(event);
  if (event->type() != QEvent::PaletteChange || applying_ || !editEvents) return;
  // Setting the palette raises a change of its own.
  applying_ = true;
  Guarded([&] { editEvents->PaletteChanged(); });
  applying_ = false;
}
