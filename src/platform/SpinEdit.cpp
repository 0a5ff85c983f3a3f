#include "platform/SpinEdit.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/qt/TextFieldColors.h"
#include "platform/qt/WinControlHost.h"
#include "platform/qt/SpinButton.h"
#include "platform/Strings.h"

namespace {

std::function<void()> beepHook;

void Beep() {
  if (beepHook)
    beepHook();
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
class SpinEditHost : public WinControlHost<QLineEdit> {
 public:
  SpinEditHost() {
    up_ = new SpinButton(
        SpinButton::Direction::Up, [this] { if (auto* spin = Spin()) spin->UpClick(); }, this);
    down_ = new SpinButton(
        SpinButton::Direction::Down, [this] { if (auto* spin = Spin()) spin->DownClick(); }, this);
    // A number needs no input method, and keys then carry every character
    // typed, so the filter sees them all.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, [this] {
      if (auto* spin = Spin()) spin->TextChanged();
    });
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

  // A new inherited palette (a dark desktop theme) remaps chosen colours.
  void changeEvent(QEvent* event) override {
    WinControlHost::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || applying_ || !Spin()) return;
    applying_ = true;
    Guarded([&] { Spin()->ApplyColors(); });
    applying_ = false;
  }

 private:
  TSpinEdit* Spin() const { return static_cast<TSpinEdit*>(control); }

  SpinButton* up_ = nullptr;
  SpinButton* down_ = nullptr;
  bool applying_ = false;
};

namespace {

QLineEdit* LineEdit(const TSpinEdit& spin) { return static_cast<QLineEdit*>(spin.Widget()); }

}  // namespace

void TSpinEdit::SetRepeatDelays(int initialMs, int intervalMs) { SpinButton::SetRepeatDelays(initialMs, intervalMs); }

void TSpinEdit::SetBeepHook(std::function<void()> hook) { beepHook = std::move(hook); }

TSpinEdit::TSpinEdit(TComponent* owner) : TWinControl(owner, new SpinEditHost) {
  SetColor(clWindow);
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
  if (QLineEdit* line = LineEdit(*this)) line->setReadOnly(!enabled);
}

std::string TSpinEdit::Text() const {
  const QLineEdit* line = LineEdit(*this);
  return line ? line->text().toStdString() : std::string();
}

void TSpinEdit::SetText(const std::string& text) {
  QPointer<QLineEdit> line = LineEdit(*this);
  const QString next = QString::fromStdString(text);
  if (!line || line->text() == next) return;
  std::exception_ptr failure;
  std::exception_ptr* outer = std::exchange(failureOfWrite_, &failure);
  line->setText(next);
  // A handler that destroyed the field may have taken this control along.
  if (line) failureOfWrite_ = outer;
  if (failure) std::rethrow_exception(failure);
}

void TSpinEdit::TextChanged() noexcept {
  // Read first: the handler may destroy this control.
  std::exception_ptr* failureOfWrite = failureOfWrite_;
  try {
    Change();
  } catch (...) {
    if (!failureOfWrite)
      ReportException(std::current_exception());
    else if (!*failureOfWrite)
      *failureOfWrite = std::current_exception();
  }
}

void TSpinEdit::Change() {
  if (OnChange) OnChange(this);
}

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

void TSpinEdit::FontChanged() {
  TWinControl::FontChanged();
  ApplyColors();
}

void TSpinEdit::ColorChanged() {
  ApplyColors();
  TWinControl::ColorChanged();
}

void TSpinEdit::ApplyColors() { ApplyTextFieldColors(Widget(), Font().Color, Color()); }
