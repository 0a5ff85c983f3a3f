#pragma once
// The environment of a program a test starts on its own: Qt's offscreen
// platform and a runtime folder of the test process's own, private (0700)
// as Qt wants it, since without one Qt warns on standard error and the
// tests read that.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// One folder for the whole test process, removed as it ends.
inline QString PrivateRuntimeDir() {
  static const QTemporaryDir runtime;  // made 0700
  return runtime.path();
}

// The test's own environment with the offscreen platform and the private
// runtime folder.
inline QProcessEnvironment OffscreenEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", PrivateRuntimeDir());
  return env;
}
