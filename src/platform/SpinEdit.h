#pragma once
// A numeric edit box with up and down buttons at its right end. The text is
// free: Value reads whatever whole number it denotes, and the buttons and the
// Up and Down keys step from there.

#include <string>

#include "platform/CustomEdit.h"

class TSpinEdit : public TCustomEdit {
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
  void SetText(const std::string& text);

 protected:
  // One step up or down from the current Value.
  virtual void UpClick();
  virtual void DownClick();
  // Whether a typed character may reach the text.
  virtual bool IsValidChar(char16_t ch) const;

  void KeyDown(TKey& key, TShift shift) override;
  void KeyPress(char16_t& ch) override;

 private:
  friend class SpinEditReceiver;
  void Step(long long delta);

  int minValue_ = 0;
  int maxValue_ = 0;
  int increment_ = 1;
  bool editorEnabled_ = true;
};
