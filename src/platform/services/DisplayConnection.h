#pragma once
// Qt's application object connects to the window system as it is made, and
// when it cannot, it aborts with a core file and its advice to reinstall.
// Made here instead, the program refuses to start with one line that names
// what is missing (platform/StartRefusal.h).

#include <QApplication>
#include <memory>

// The application object, connected; returns only when a window system with
// a screen was reached. What Qt and the libraries under it print on the way
// is held back, and passed on only when the connection stands.
std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv);
