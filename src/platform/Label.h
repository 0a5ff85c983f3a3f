#pragma once
// A caption drawn straight onto its parent: it takes no focus and fills no
// background of its own, so it shows the parent's colour.

#include <string>

#include "platform/Control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  // UTF-8, one line.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Sized to the caption in its font, overhanging glyphs included, so no
  // part of the text is ever cut off; the position stays.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  void SetBounds(int left, int top, int width, int height) override;

  // The control this caption names, for assistive technology (which reads
  // the caption as that control's name); none by default.
  TWinControl* FocusControl() const;
  void SetFocusControl(TWinControl* control);

 protected:
  void FontChanged() override;
  void Loaded() override;

 private:
  void AdjustSize();

  std::string caption_;
  bool autoSize_ = true;
};
