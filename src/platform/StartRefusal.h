#pragma once
// The one way the program declines to start once its command line is
// accepted: a window system it cannot reach, or a setting it cannot work
// with. The user gets one line on standard error, "kalendar: MESSAGE", and
// exit code 1: no window, no abort, no core file.

#include <string>
#include <string_view>

[[noreturn]] void RefuseToStart(std::string_view message);

// Text as a terminal may safely show it: control bytes escaped as \xNN, so
// nothing from outside (an argument, an environment variable) can move the
// cursor or end the line.
std::string TerminalSafe(std::string_view text);
