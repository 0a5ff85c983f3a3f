#pragma once
// A numeric edit box with up and down buttons at its right end. The text is
// free: Value reads whatever whole number it denotes, and the buttons and the
// Up and Down keys step from there.

#include <exception>
#include <functional>
#include <string>

#include "platform/WinControl.h"

class TSpinEdit : public TWinControl {
 public:
  explicit TSpinEdit(TComponent* owner);

  // The number the text denotes (see StrToIntDef), else MinValue. Writing
  // limits the value to the bounds unless they are equal, and replaces the
  // text with it in decimal only when that differs.
  int Value() const;
  void SetValue(int value);

  // Equal bounds mean no limit.
  int MinValue() const { return minValue_; }
  void SetMinValue(int value) { minValue_ = value; }
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value) { maxValue_ = value; }
  // What one step of a button or an arrow key adds or takes away.
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }
  // When false the user cannot type, but the buttons and keys still step.
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool enabled);

  // UTF-8. A write that changes the text raises OnChange at once; a failure
  // of the handler comes back out of the write.
  std::string Text() const;
  void SetText(const std::string& text);

  // Raised once for every real change of the text, whatever made it.
  TNotifyEvent OnChange;

  // Test seams: the buttons' repeat delays, and what a refused key does
  // instead of the system beep (nullptr restores the beep).
  static void SetRepeatDelays(int initialMs, int intervalMs);
  static void SetBeepHook(std::function<void()> hook);

 protected:
  virtual void Change();
  // One step up or down from the current Value.
  virtual void UpClick();
  virtual void DownClick();
  // Whether a typed character may reach the text.
  virtual bool IsValidChar(char16_t ch) const;

  void KeyDown(TKey& key, TShift shift) override;
  void KeyPress(char16_t& ch) override;
  void FontChanged() override;
  void ColorChanged() override;

 private:
  friend class SpinEditHost;
  friend class AccessibleSpinEdit;  // Increase and Decrease press the buttons
  void Step(long long delta);
  // From the widget, after every change of its text.
  void TextChanged() noexcept;
  // Text and background colours into the widget's palette.
  void ApplyColors();

  int minValue_ = 0;
  int maxValue_ = 0;
  int increment_ = 1;
  bool editorEnabled_ = true;
  // Set while a write from code runs: a handler's failure is kept there and
  // rethrown to the writer instead of being reported.
  std::exception_ptr* failureOfWrite_ = nullptr;
};
