#pragma once
// Takes the place of the application's error box for tests and fuzz
// targets. A friend of TApplication, so that the program's class carries no
// setter that only they call.

#include <functional>
#include <string>
#include <utility>

#include "platform/Application.h"

class TApplicationTestAccess {
 public:
  using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;

  // The running application unless another is given.
  explicit TApplicationTestAccess(TApplication& application = *Application) : application_(application) {}

  // Receives (caption, text) in place of each error box; nullptr shows the
  // boxes again.
  void SetMessageBoxHook(MessageBoxHook hook) { application_.messageBoxHook_ = std::move(hook); }

 private:
  TApplication& application_;
};
