#include "platform/SpinEdit.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/peers/CustomEditHost.h"
#include "platform/peers/SpinButton.h"
#include "platform/Services.h"
#include "platform/Strings.h"

namespace {

// The refusal of a key: the running application's beep, which a test may
// replace.
void Beep() {
  if (const TServices* services = RunningServices())
    services->Beep();
  else
    QApplication::beep();
}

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

// The widget behind a spin edit: the line edit itself, with the two buttons
// as its children over its right end.
class SpinEditHost : public CustomEditHost {
 public:
  SpinEditHost() {
    using Direction = SpinButton::Direction;
    up_ = new SpinButton(Direction::Up, [this] { return ButtonStep(*up_, Direction::Up); }, this);
    down_ = new SpinButton(Direction::Down, [this] { return ButtonStep(*down_, Direction::Down); }, this);
    // A number needs no input method, and keys then carry every character
    // typed, so the filter sees them all.
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    WinControlHost::resizeEvent(event);
    const int w = ButtonWidth(height());
    const int upHeight = height() / 2;
    up_->setGeometry(width() - w, 0, w, upHeight);
    down_->setGeometry(width() - w, upHeight, w, height() - upHeight);
    setTextMargins(0, 0, w, 0);
  }

  void keyPressEvent(QKeyEvent* event) override {
    QString text = event->text();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) text = TypedWithCtrl(text);
    // Several characters at once (a composed key) bypass the per-character
    // hook, so they are checked here, all or nothing.
    if (auto* spin = Spin(); spin && text.size() > 1) {
      const bool valid = std::all_of(text.begin(), text.end(),
                                     [spin](QChar c) { return spin->IsValidChar(c.unicode()); });
      if (!valid) {
        event->accept();
        Guarded(Beep);
        return;
      }
    }
    if (text == event->text()) return WinControlHost::keyPressEvent(event);
    QKeyEvent typed(event->type(), event->key(), mods, event->nativeScanCode(), event->nativeVirtualKey(),
                    event->nativeModifiers(), text, event->isAutoRepeat(), static_cast<quint16>(event->count()));
    WinControlHost::keyPressEvent(&typed);
    event->setAccepted(typed.isAccepted());
  }

 private:
  TSpinEdit* Spin() const { return static_cast<TSpinEdit*>(control); }

  // One step of a clicked or held button. A failure is reported here, once,
  // after the button's hold has ended: the error box then finds the mouse
  // free and no repeat running behind it.
  bool ButtonStep(SpinButton& button, SpinButton::Direction direction) noexcept {
    QPointer<SpinButton> pressed(&button);
    return Guarded(
        [&] {
          if (TSpinEdit* spin = Spin()) {
            if (direction == SpinButton::Direction::Up)
              spin->UpClick();
            else
              spin->DownClick();
          }
        },
        // The handler may have destroyed the field; its failure is still told.
        [&] {
          if (pressed) pressed->EndHold();
        });
  }

  SpinButton* up_ = nullptr;
  SpinButton* down_ = nullptr;
};

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner, new SpinEditHost) {
  TControl::SetBounds(Left(), Top(), 121, 22);
  SetText(IntToStr(0));
}

int TSpinEdit::Value() const { return StrToIntDef(Text(), minValue_); }

void TSpinEdit::SetValue(int value) {
  if (minValue_ != maxValue_) {
    if (value < minValue_)
      value = minValue_;
    else if (value > maxValue_)
      value = maxValue_;
  }
  SetText(IntToStr(value));
}

void TSpinEdit::SetEditorEnabled(bool enabled) {
  if (enabled == editorEnabled_) return;
  editorEnabled_ = enabled;
  SetTyping(enabled ? TTyping::Allowed : TTyping::Refused);
}

void TSpinEdit::SetText(const std::string& text) { WriteText(text); }

void TSpinEdit::Step(long long delta) {
  const long long next = static_cast<long long>(Value()) + delta;
  // Unlimited, a step past the range of Value changes nothing; with bounds
  // it ends on the bound.
  if ((next < INT_MIN || next > INT_MAX) && minValue_ == maxValue_) return;
  SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void TSpinEdit::UpClick() { Step(increment_); }

void TSpinEdit::DownClick() { Step(-static_cast<long long>(increment_)); }

bool TSpinEdit::IsValidChar(char16_t ch) const {
  if (ch == u'\r' || ch == u'\n') return false;
  // Backspace and the Ctrl codes of cutting, pasting and undoing.
  if (QChar(ch).category() == QChar::Other_Control) return true;
  if (!editorEnabled_) return false;
  if ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-') return true;
  return QLocale().decimalPoint() == QString(QChar(ch));
}

void TSpinEdit::KeyDown(TKey& key, TShift shift) {
  TWinControl::KeyDown(key, shift);
  if (key == VK_UP) {
    key = 0;
    UpClick();
  } else if (key == VK_DOWN) {
    key = 0;
    DownClick();
  }
}

void TSpinEdit::KeyPress(char16_t& ch) {
  TWinControl::KeyPress(ch);
  if (!ch || IsValidChar(ch)) return;
  ch = 0;
  Beep();
}
