#pragma once
// A single-line text box.

#include <string>

#include "platform/WinControl.h"

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  // UTF-8. Writing replaces the shown text.
  std::string Text() const;
  void SetText(const std::string& text);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // The height follows the font: its cell height plus room for the frame
  // and a margin, 2 + 2 pixels above and below (21 for an 11 px font).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  void SetBounds(int left, int top, int width, int height) override;

  // Raised after every real change of the text, typed or written.
  TNotifyEvent OnChange;

 protected:
  virtual void Change();
  void FontChanged() override;
  void ColorChanged() override;
  void Loaded() override;

 private:
  friend class EditHost;
  int FittedHeight() const;
  // Text and background colours into the widget's palette, looked up in
  // the palette it inherits.
  void ApplyColors();

  bool readOnly_ = false;
  bool autoSize_ = true;
};
