#include "platform/Program.h"

#include <exception>

#include "platform/Application.h"
#include "platform/accessibility/Accessibility.h"

TProgram::TProgram(const char* argv0)
    : application_(std::make_unique<TApplication>(argv0)), accessibility_(std::make_unique<AccessibilityBridge>()) {}

// Assistive technology's view goes before the controls it looks at.
TProgram::~TProgram() {
  accessibility_.reset();
  application_.reset();
}

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  TProgram program(argc > 0 ? argv[0] : nullptr);
  try {
    body();
  } catch (...) {
    ShowLastChanceReport(MessageOf(std::current_exception()));
    return 1;
  }
  return 0;
}
