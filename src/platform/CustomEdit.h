#pragma once
// What every one-line text field shares (a plain edit box, the text of a
// spin edit): the text, its change notification, whether the user may type,
// and the colours and font the text is shown in.

#include <string>

#include "platform/WinControl.h"

class TCustomEdit : public TWinControl {
 public:
  // UTF-8.
  std::string Text() const;

  // Raised once for every real change of the text, whatever made it.
  TNotifyEvent OnChange;

 protected:
  // Whether the user may change the text by typing; code always may.
  enum class TTyping { Allowed, Refused };

  // The widget is a text field's peer (peers/CustomEditHost.h).
  TCustomEdit(TComponent* owner, const TControlWidget& widget);

  // A write from code: replaces the text and, when that changed it, raises
  // the change at once, so a handler's failure comes back out of the write.
  void WriteText(const std::string& text);
  void SetTyping(TTyping typing);

  virtual void Change();
  void FontChanged() override;
  void ColorChanged() override;

 private:
  friend class CustomEditReceiver;
  // From the widget, after a change the user made (typing, pasting, an
  // assistive tool): nobody waits for it, so a failure is reported.
  void EditedByUser() noexcept;
  // Text and background colours into the widget's palette, looked up in
  // the palette it inherits.
  void ApplyColors();

  bool writing_ = false;  // a write from code raises the change itself
};
