#pragma once
// Every entry from Qt into program code (an event override, a slot, a timer)
// runs through Guarded, so that no exception unwinds through a Qt frame: the
// failure goes to the report that the application installs (its error box),
// and the program carries on. The guard knows nothing of the application:
// whoever reports failures installs a sink here.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Where a guarded failure goes. Without a sink (no application yet, or no
// more), its text (MessageWithPeriod of MessageOf) goes to standard error.
using TFailureSink = std::function<void(std::exception_ptr failure)>;
// Installs the sink, or with nullptr goes back to standard error.
void SetFailureSink(TFailureSink sink);

// Reports a failure to the sink; a failure of the report itself ends there.
void ReportException(std::exception_ptr failure) noexcept;

// What a failure says: a standard exception's what(), else "Unknown failure".
std::string MessageOf(std::exception_ptr failure);

// The text of an error report: one "." appended when the message is not
// empty and its last character's code point is above that of ".".
std::string MessageWithPeriod(std::string_view message);

// Runs action; a failure first runs beforeReport (which must not throw),
// then is reported. Returns whether the action ended normally.
template <class F, class Before>
bool Guarded(F&& action, Before&& beforeReport) noexcept {
  try {
    std::forward<F>(action)();
    return true;
  } catch (...) {
    std::forward<Before>(beforeReport)();
    ReportException(std::current_exception());
    return false;
  }
}

template <class F>
bool Guarded(F&& action) noexcept {
  return Guarded(std::forward<F>(action), [] {});
}
