#include "platform/StartRefusal.h"

#include <cstdio>
#include <cstdlib>

void RefuseToStart(std::string_view message) {
  std::fprintf(stderr, "%s: %s\n", KALENDAR_NAME, TerminalSafe(message).c_str());
  std::fflush(stderr);
  // Also called from inside Qt's start-up (its fatal message), where nothing
  // half-built may be torn down: leave without running destructors.
  std::_Exit(1);
}

std::string TerminalSafe(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += ch;
    }
  }
  return shown;
}
