#pragma once
// The rules the program must follow, written a second time and differently
// from the platform, so tests and fuzz targets can check one against the
// other: the calendar by a closed day-count formula, and the reading of a
// whole number by std::from_chars with its rules spelled out.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace reference {

inline bool Leap(long long y) { return (y % 400 == 0) || (y % 100 != 0 && y % 4 == 0); }

inline int MonthLength(long long y, long long m) {
  if (m == 2) return Leap(y) ? 29 : 28;
  return (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
}

// Days from 1 January 1 (day 1), or nothing for a triple that names no day.
inline std::optional<long long> Ordinal(long long y, long long m, long long d) {
  static constexpr int kBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > MonthLength(y, m)) return std::nullopt;
  const long long p = y - 1;
  return 365 * p + p / 4 - p / 100 + p / 400 + kBefore[m] + (Leap(y) && m > 2 ? 1 : 0) + d;
}

constexpr long long kOrdinalOfDayZero = 693594;  // 30 December 1899, DateValue 0

// 1 = Sunday ... 7 = Saturday; 1 January 1 was a Monday.
inline int Weekday(long long ordinal) { return static_cast<int>(ordinal % 7) + 1; }

// The whole number a text denotes: blanks (space, tab), a sign, then decimal
// digits, or hexadecimal after "$" or "0x"/"0X", to the end; signed 32-bit.
inline std::optional<int> ReadInt(std::string_view s) {
  const std::size_t start = s.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  s.remove_prefix(start);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with('$')) {
    base = 16;
    s.remove_prefix(1);
  } else if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  }
  // from_chars on an unsigned type takes no sign and no prefix of its own, so
  // anything but digits of the base, anywhere, leaves it short of the end.
  if (s.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  if (magnitude > (std::uint64_t{1} << 31)) return std::nullopt;
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace reference
