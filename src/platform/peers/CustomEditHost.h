#pragma once
// Platform-internal: the line edit behind a text field. It passes the user's
// changes of the text to the field, and remaps the field's colours when the
// inherited palette changes (a dark desktop theme). Shift+F10 opens its
// context menu, as the menu key does; opened from the keyboard, the menu
// starts on its first item, which assistive technology then announces.

#include <QLineEdit>

#include "platform/peers/WinControlHost.h"

class TCustomEdit;

class CustomEditHost : public WinControlHost<QLineEdit> {
 public:
  CustomEditHost();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  TCustomEdit* Field() const;

 private:
  bool applying_ = false;
};
