/*
 * Holds a whole number as the text of an edit box and steps it up or down. The number has no field
 * of its own: a step parses the text, adds the increment, limits the sum and writes the text back.
 * Button presses reach UpClick and DownClick through the receiver, arrow keys through KeyDown, so
 * an override of either serves both.
 */
#include "platform/SpinEdit.h"

#include <QLocale>
#include <algorithm>
#include <climits>

#include "platform/Services.h"
#include "platform/Strings.h"
#include "platform/peers/SpinEditHost.h"
#include "platform/peers/ControlWidgets.h"

// The field's side of its peer's typing and button events.
class SpinEditReceiver final : public SpinEditEvents {
 public:
  explicit SpinEditReceiver(TSpinEdit& spin) : spin_(spin) {}

  bool IsValidChar(char16_t ch) const override { return spin_.IsValidChar(ch); }
  void Step(SpinButton::Direction direction) override {
    if (direction == SpinButton::Direction::Up)
      spin_.UpClick();
    else
      spin_.DownClick();
  }

 private:
  TSpinEdit& spin_;
};

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner, TControlWidget{new SpinEditHost}) {
  static_cast<SpinEditHost*>(WidgetOf(*this))->spinEvents = std::make_unique<SpinEditReceiver>(*this);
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
  // Added in 64 bits, since 2147483647 + 1 would overflow an int.
  const long long next = static_cast<long long>(Value()) + delta;
  // Unlimited, a step past the range of Value changes nothing; with bounds
  // it ends on the bound.
  if ((next < INT_MIN || next > INT_MAX) && minValue_ == maxValue_) return;
  SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void TSpinEdit::UpClick() { Step(increment_); }

// Widened before the minus sign, because the negative of INT_MIN does not fit an int.
void TSpinEdit::DownClick() { Step(-static_cast<long long>(increment_)); }

bool TSpinEdit::IsValidChar(char16_t ch) const {
  // Line breaks are control characters too, so they must be refused before the test below lets
  // those through.
  if (ch == u'\r' || ch == u'\n') return false;
  // Backspace and the Ctrl codes of cutting, pasting and undoing.
  if (QChar(ch).category() == QChar::Other_Control) return true;
  if (!editorEnabled_) return false;
  if ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-') return true;
  // The point may be typed, but a text holding it denotes no whole number, so Value then reads as
  // minValue_.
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
  // A character that the OnKeyPress handler has already set to 0 is dropped without a beep.
  if (!ch || IsValidChar(ch)) return;
  ch = 0;
  Beep();
}
