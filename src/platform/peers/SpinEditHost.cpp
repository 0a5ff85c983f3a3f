#include "platform/peers/SpinEditHost.h"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

#include "platform/Services.h"

namespace {

// The buttons' width for a field of this height: 15 for the usual 22.
int ButtonWidth(int height) { return std::max(9, (2 * height + 2) / 3); }

// The character that Ctrl with this key types, as native text boxes see it:
// Ctrl+letter is the letter's control code, and any other character held
// with Ctrl is a shortcut that types nothing.
QString TypedWithCtrl(const QString& text) {
  if (text.size() != 1) return text;
  const char16_t c = text.at(0).unicode();
  if (c >= u'a' && c <= u'z') return QString(QChar(c - u'a' + 1));
  if (c >= u'@' && c <= u'_') return QString(QChar(c - u'@'));
  return QChar(c).category() == QChar::Other_Control ? text : QString();
}

}  // namespace

SpinEditHost::SpinEditHost() {
  using Direction = SpinButton::Direction;
  up_ = new SpinButton(
      Direction::Up, [this] { return ButtonStep(*up_, Direction::Up); }, this);
  down_ = new SpinButton(
      Direction::Down, [this] { return ButtonStep(*down_, Direction::Down); }, this);
  // A number needs no input method, and keys then carry every character
  // typed, so the filter sees them all.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void SpinEditHost::resizeEvent(QResizeEvent* event) {
  WinControlHost::resizeEvent(event);
  const int w = ButtonWidth(height());
  const int upHeight = height() / 2;
  up_->setGeometry(width() - w, 0, w, upHeight);
  down_->setGeometry(width() - w, upHeight, w, height() - upHeight);
  setTextMargins(0, 0, w, 0);
}

void SpinEditHost::keyPressEvent(QKeyEvent* event) {
  QString text = event->text();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) text = TypedWithCtrl(text);
  // Several characters at once (a composed key) bypass the per-character
  // hook, so they are checked here, all or nothing.
  if (const SpinEditEvents* spin = spinEvents.get(); spin && text.size() > 1) {
    const bool valid =
        std::all_of(text.begin(), text.end(), [spin](QChar c) { return spin->IsValidChar(c.unicode()); });
    if (!valid) {
      event->accept();
      Guarded([] { Beep(); });
      return;
    }
  }
  if (text == event->text()) return WinControlHost::keyPressEvent(event);
  QKeyEvent typed(event->type(), event->key(), mods, event->nativeScanCode(), event->nativeVirtualKey(),
                  event->nativeModifiers(), text, event->isAutoRepeat(), static_cast<quint16>(event->count()));
  WinControlHost::keyPressEvent(&typed);
  event->setAccepted(typed.isAccepted());
}

bool SpinEditHost::ButtonStep(SpinButton& button, SpinButton::Direction direction) noexcept {
  QPointer<SpinButton> pressed(&button);
  return Guarded(
      [&] {
        if (spinEvents) spinEvents->Step(direction);
      },
      // The handler may have destroyed the field; its failure is still told.
      [&] {
        if (pressed) pressed->EndHold();
      });
}
