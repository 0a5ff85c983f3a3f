#include "platform/Guard.h"

#include <QList>
#include <QString>
#include <cstdio>

namespace {

TFailureSink& Sink() {
  static TFailureSink sink;
  return sink;
}

}  // namespace

void SetFailureSink(TFailureSink sink) { Sink() = std::move(sink); }

void ReportException(std::exception_ptr failure) noexcept {
  try {
    // A copy: the sink may be replaced while it reports.
    if (const TFailureSink sink = Sink()) {
      sink(failure);
      return;
    }
    std::fprintf(stderr, "%s\n", MessageWithPeriod(MessageOf(failure)).c_str());
  } catch (...) {
    // The report itself failed (out of memory); there is nobody left to tell.
  }
}

std::string MessageOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown failure";
  }
}

std::string MessageWithPeriod(std::string_view message) {
  const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  const QList<uint> codePoints = text.toUcs4();
  std::string result(message);
  if (!codePoints.isEmpty() && codePoints.last() > static_cast<uint>('.')) result += '.';
  return result;
}
