// Building and splitting dates against the closed day-count formula of
// ReferenceRules.h: any (year, month, day) either builds exactly the
// reference's day number or throws the date error with its exact message; a
// built date splits back into the same triple and has the reference's weekday. Any double either splits into a date that
// builds back to its whole day, or is refused with a conversion error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "ReferenceRules.h"
#include "platform/Dates.h"
#include "platform/Exceptions.h"

namespace {

[[noreturn]] void Fail(const char* what, long long a, long long b, long long c) {
  std::fprintf(stderr, "%s: %lld %lld %lld\n", what, a, b, c);
  std::abort();
}

using reference::kOrdinalOfDayZero;
using reference::Ordinal;

void CheckTriple(int y, int m, int d) {
  const std::optional<long long> ordinal = Ordinal(y, m, d);
  DateValue built = 0;
  try {
    built = EncodeDate(y, m, d);
  } catch (const EConvertError& e) {
    if (ordinal) Fail("refused a real date", y, m, d);
    if (std::strcmp(e.what(), "Invalid argument to date encode") != 0) Fail("wrong message", y, m, d);
    DateValue unused = 0;
    if (TryEncodeDate(y, m, d, unused)) Fail("TryEncodeDate disagrees", y, m, d);
    return;
  }
  if (!ordinal) Fail("built a date that does not exist", y, m, d);
  if (built != static_cast<double>(*ordinal - kOrdinalOfDayZero)) Fail("wrong day number", y, m, d);
  int yy = 0, mm = 0, dd = 0;
  DecodeDate(built, yy, mm, dd);
  if (yy != y || mm != m || dd != d) Fail("split differently", y, m, d);
  if (DayOfWeek(built) != reference::Weekday(*ordinal)) Fail("wrong weekday", y, m, d);
}

void CheckValue(double value) {
  int y = 0, m = 0, d = 0;
  try {
    DecodeDate(value, y, m, d);
  } catch (const EConvertError&) {
    if (std::isfinite(value) && value >= MinDateValue && value < MaxDateValue + 1)
      Fail("refused a day of the range", static_cast<long long>(value), 0, 0);
    return;
  }
  if (!(value >= MinDateValue && value < MaxDateValue + 1)) Fail("split a value outside the range", y, m, d);
  const std::optional<long long> ordinal = Ordinal(y, m, d);
  if (!ordinal || static_cast<double>(*ordinal - kOrdinalOfDayZero) != std::floor(value))
    Fail("split into the wrong day", y, m, d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int y = input.ConsumeIntegral<int>();
  const int m = input.ConsumeIntegral<int>();
  const int d = input.ConsumeIntegral<int>();
  CheckTriple(y, m, d);
  // Small offsets reach the valid neighbours of an invalid triple too.
  CheckTriple(y % 10000, m % 13, d % 32);
  double value = 0;
  if (input.remaining_bytes() >= sizeof value) {
    const auto bytes = input.ConsumeBytes<std::uint8_t>(sizeof value);
    std::memcpy(&value, bytes.data(), sizeof value);
    CheckValue(value);
  }
  return 0;
}
