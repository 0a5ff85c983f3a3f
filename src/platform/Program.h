#pragma once
// The program as it runs: the application object, and beside it what the
// desktop expects of a program (assistive technology's view of its
// controls). The application knows nothing of the accessibility it is
// given; this is where the two meet.

#include <functional>
#include <memory>

class AccessibilityBridge;
class TApplication;

class TProgram {
 public:
  // argv0 names the program file, from which the application's title is
  // taken.
  explicit TProgram(const char* argv0);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  TApplication& Application() const { return *application_; }

 private:
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<AccessibilityBridge> accessibility_;
};

// The program's life: makes the program, runs body, ends the program. A
// failure escaping body (the main form's layout failed to load) gets the
// last-chance report and exit code 1.
//
// The command line is answered first, with no window and no display:
// exactly "--help" or "--version" prints its answer and ends with 0 (1 when
// the answer cannot be written); any other argument is refused with exit
// code 2. Only a bare program name starts the window, so no argument can
// reach the window system or change the window.
int RunProgram(int argc, char** argv, const std::function<void()>& body);
