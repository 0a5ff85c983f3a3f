#include "platform/Program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "platform/StartRefusal.h"
#include "platform/accessibility/Accessibility.h"

TProgram::TProgram(const char* argv0)
    : application_(std::make_unique<TApplication>(argv0)), accessibility_(std::make_unique<AccessibilityBridge>()) {}

// Assistive technology's view goes before the controls it looks at.
TProgram::~TProgram() {
  accessibility_.reset();
  application_.reset();
}

namespace {

// The command line's answers are in English, as command lines are; the
// window stays Russian. The name is the package's, whatever the file is
// called.
constexpr std::string_view kName = KALENDAR_NAME;
constexpr std::string_view kVersion = KALENDAR_VERSION;

constexpr std::string_view kUsage =
    "Usage: " KALENDAR_NAME " [--help | --version]\n"
    "\n"
    "Opens a month calendar (a window in Russian) on today's date.\n"
    "\n"
    "Options:\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "The program takes no other arguments. Its environment:\n"
    "  GTK_THEME           HighContrast or HighContrastInverse: high contrast\n"
    "  LANG, LC_TIME       the locale of the weekday names, e.g. ru_RU.UTF-8\n"
    "  QT_QPA_PLATFORM     the window system: xcb (X11) or wayland\n"
    "  QT_SCALE_FACTOR     the window's scale, e.g. 1.5\n"
    "  QT_STYLE_OVERRIDE   the Qt style of the controls, e.g. Fusion\n";

bool IsOption(std::string_view argument) { return argument == "--help" || argument == "--version"; }

// A pipe closed early or a full disk must not pass for a printed answer.
int Answered(std::FILE* stream) {
  if (std::fflush(stream) == 0 && !std::ferror(stream)) return 0;
  const int error = errno;
  std::fprintf(stderr, "%.*s: cannot write the answer: %s\n", static_cast<int>(kName.size()), kName.data(),
               std::strerror(error));
  return 1;
}

// The exit code when the command line is answered without the window.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && IsOption(first)) {
    if (first == "--version")
      std::fprintf(stdout, "%.*s %.*s\n", static_cast<int>(kName.size()), kName.data(),
                   static_cast<int>(kVersion.size()), kVersion.data());
    else
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    return Answered(stdout);
  }
  // The first argument that does not belong: an unknown one, or whatever
  // follows an option that stands alone.
  const std::string_view wrong = IsOption(first) ? std::string_view(argv[2]) : first;
  const bool looksLikeAnOption = !wrong.empty() && wrong.front() == '-' && !IsOption(wrong);
  std::fprintf(stderr, "%.*s: %s '%s'\n", static_cast<int>(kName.size()), kName.data(),
               looksLikeAnOption ? "unknown option" : "unexpected argument", TerminalSafe(wrong).c_str());
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  std::fflush(stderr);
  return 2;
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  TProgram program(argc > 0 ? argv[0] : nullptr);
  try {
    body();
  } catch (...) {
    ShowLastChanceReport(MessageOf(std::current_exception()));
    return 1;
  }
  return 0;
}
