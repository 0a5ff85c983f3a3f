#pragma once
// Platform-internal: the line edit behind a text field. It passes the user's
// changes of the text to the field, and remaps the field's colours when the
// inherited palette changes (a dark desktop theme).

#include <QLineEdit>

#include "platform/qt/WinControlHost.h"

class TCustomEdit;

class CustomEditHost : public WinControlHost<QLineEdit> {
 public:
  CustomEditHost();

 protected:
  void changeEvent(QEvent* event) override;
  TCustomEdit* Field() const;

 private:
  bool applying_ = false;
};
