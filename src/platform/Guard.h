#pragma once
// Every entry from Qt into program code (an event override, a slot, a timer)
// runs through Guarded, so that no exception unwinds through a Qt frame: the
// failure goes to the application's error report and the program carries on.

#include <exception>
#include <utility>

void ReportException(std::exception_ptr failure) noexcept;

template <class F>
void Guarded(F&& action) noexcept {
  try {
    std::forward<F>(action)();
  } catch (...) {
    ReportException(std::current_exception());
  }
}
