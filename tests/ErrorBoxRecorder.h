#pragma once
// Takes the place of the error message box and records what it would show.

#include <string>
#include <vector>

#include "ApplicationTestAccess.h"
#include "platform/Application.h"

struct ErrorBox {
  std::string caption;
  std::string text;
  bool operator==(const ErrorBox&) const = default;
};

class ErrorBoxRecorder {
 public:
  ErrorBoxRecorder() {
    TApplicationTestAccess().SetMessageBoxHook(
        [this](const std::string& caption, const std::string& text) { boxes.push_back({caption, text}); });
  }
  ~ErrorBoxRecorder() { TApplicationTestAccess().SetMessageBoxHook(nullptr); }
  ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
  ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

  std::vector<ErrorBox> boxes;
};
