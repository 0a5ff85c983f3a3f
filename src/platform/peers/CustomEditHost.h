#pragma once
// Platform-internal: the line edit behind a text field. It passes the user's
// changes of the text to the field, and remaps the field's colours when the
// inherited palette changes (a dark desktop theme). Shift+F10 opens its
// context menu, as the menu key does; opened from the keyboard, the menu
// starts on its first item, which assistive technology then announces.

#include <QLineEdit>
#include <memory>

#include "platform/peers/WinControlHost.h"

// What a text field's peer hands back to the field beside keys and focus.
class EditEvents {
 public:
  virtual ~EditEvents() = default;

  // The user changed the text (typing, pasting, an assistive tool); also
  // called for a write from code, which the field tells apart itself.
  virtual void Edited() = 0;
  // The palette the widget inherits changed: the field's colours are to be
  // mapped again.
  virtual void PaletteChanged() = 0;
};

class CustomEditHost : public WinControlHost<QLineEdit> {
 public:
  CustomEditHost();

  // Set by the field as it is made, cut with the key and focus events.
  std::unique_ptr<EditEvents> editEvents;
  void CutEvents() override {
    editEvents.reset();
    WinControlHost::CutEvents();
  }

  // setText, repainting the widget less its text margins: whatever lies in
  // them (the year field's buttons) does not depend on the text.
  void ReplaceText(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool applying_ = false;
};
