#include "platform/services/DisplayConnection.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/StartRefusal.h"
#include "platform/services/ScaleCheck.h"
#include "platform/services/Utf8String.h"

namespace {

// One of Qt's messages, held while the connection is made.
struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

// What is going on while the application object is made (one at a time).
struct Connecting {
  QtMessageHandler previousHandler = nullptr;
  std::vector<HeldMessage> held;
  int realStderr = -1;  // the user's standard error, while fd 2 is the capture
  int capture = -1;
};
Connecting* gConnecting = nullptr;

bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// Why no window system was reached, in the user's terms, from what Qt said
// on the way: which platforms it tried and how each one failed. The texts
// matched are Qt's own warnings, which its fatal message only sums up.
std::string WhyNoDisplay(const std::vector<HeldMessage>& held, const QString& fatal) {
  static const QRegularExpression notFound(QStringLiteral(R"re(^Could not find the Qt platform plugin "([^"]*)")re"));
  static const QRegularExpression notLoaded(QStringLiteral(R"re(^Could not load the Qt platform plugin "([^"]*)")re"));
  bool noXServer = false, noCompositor = false;
  QStringList reasons;
  bool onlySessionMissing = true;  // every platform tried failed for want of a session
  for (const HeldMessage& message : held) {
    if (message.text.startsWith(QLatin1String("could not connect to display"))) noXServer = true;
    if (message.text.startsWith(QLatin1String("Failed to create wl_display"))) noCompositor = true;
    if (const auto match = notFound.match(message.text); match.hasMatch()) {
      reasons << QStringLiteral("no Qt platform plugin \"%1\" is installed (QT_QPA_PLATFORM: xcb for X11, wayland "
                                "for Wayland)")
                     .arg(match.captured(1));
      onlySessionMissing = false;
    } else if (const auto loadFailure = notLoaded.match(message.text); loadFailure.hasMatch()) {
      const QString name = loadFailure.captured(1);
      if (name == QLatin1String("xcb") && noXServer) {
        reasons << (IsSet("DISPLAY") ? QStringLiteral("no X server answers at DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"))
                                     : QStringLiteral("no X server (DISPLAY is unset)"));
      } else if (name.startsWith(QLatin1String("wayland")) && noCompositor) {
        reasons << (IsSet("WAYLAND_DISPLAY")
                        ? QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1")
                              .arg(qEnvironmentVariable("WAYLAND_DISPLAY"))
                        : QStringLiteral("no Wayland compositor (WAYLAND_DISPLAY is unset)"));
      } else {
        reasons << QStringLiteral("Qt's platform plugin \"%1\" cannot be loaded").arg(name);
        onlySessionMissing = false;
      }
      noXServer = noCompositor = false;
    }
  }
  if (reasons.isEmpty()) {
    // A platform that failed in its own words (a framebuffer or a GPU that is
    // not there): the first line of them.
    return Utf8String(QStringLiteral("the window system \"%1\" failed: %2")
                    .arg(QGuiApplication::platformName().isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM")
                                                                   : QGuiApplication::platformName(),
                         fatal.section(QLatin1Char('\n'), 0, 0)));
  }
  if (onlySessionMissing && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    return "no X11 or Wayland session (DISPLAY and WAYLAND_DISPLAY are unset)";
  return Utf8String(reasons.join(QStringLiteral("; ")));
}

// Standard error back to the user's; what the libraries wrote into the
// capture is passed on when keep says so.
void EndCapture(Connecting& connecting, bool keep) {
  if (connecting.realStderr < 0) return;
  std::fflush(stderr);
  dup2(connecting.realStderr, STDERR_FILENO);
  close(connecting.realStderr);
  connecting.realStderr = -1;
  if (keep && lseek(connecting.capture, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(connecting.capture, buffer, sizeof buffer)) > 0;)
      if (write(STDERR_FILENO, buffer, static_cast<size_t>(n)) != n) break;
  }
  close(connecting.capture);
  connecting.capture = -1;
}

// The start refused while connecting: what was held back is dropped, so the
// refusal is the one line the user sees.
[[noreturn]] void Refuse(Connecting& connecting, const std::string& message) {
  EndCapture(connecting, false);
  RefuseToStart(message);
}

[[noreturn]] void RefuseNoDisplay(Connecting& connecting, const std::string& why) {
  Refuse(connecting, "cannot connect to a display: " + why);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Connecting& connecting = *gConnecting;
  // Qt's last word before its abort: no platform could be started.
  if (type == QtFatalMsg) RefuseNoDisplay(connecting, WhyNoDisplay(connecting.held, text));
  connecting.held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv) {
  Connecting connecting;
  gConnecting = &connecting;
  connecting.previousHandler = qInstallMessageHandler(HoldMessage);
  // Libraries below Qt (the Wayland client, fontconfig) write to the file
  // itself, not through Qt's messages: held back the same way. A crash while
  // connecting would lose what they wrote, a price of one line on refusal.
  std::fflush(stderr);
  connecting.capture = static_cast<int>(memfd_create("kalendar-start-up", MFD_CLOEXEC));
  if (connecting.capture >= 0) {
    connecting.realStderr = dup(STDERR_FILENO);
    if (connecting.realStderr < 0 || dup2(connecting.capture, STDERR_FILENO) < 0) {
      if (connecting.realStderr >= 0) close(connecting.realStderr);
      connecting.realStderr = -1;
      close(connecting.capture);
      connecting.capture = -1;
    }
  }

  auto application = std::make_unique<QApplication>(argc, argv);
  // A platform that starts without a screen (a framebuffer that is not there)
  // would abort at the first window.
  if (!QGuiApplication::primaryScreen())
    RefuseNoDisplay(connecting,
                    Utf8String(QStringLiteral("the window system \"%1\" has no screen").arg(QGuiApplication::platformName())));

  if (const auto unusable = UnusableScale()) Refuse(connecting, *unusable);
  EndCapture(connecting, true);
  qInstallMessageHandler(connecting.previousHandler);
  gConnecting = nullptr;
  for (const HeldMessage& message : connecting.held) {
    const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                     message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
  return application;
}
