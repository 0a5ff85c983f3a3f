#pragma once
// Enums whose values are single bits and combine into sets (a shift state,
// the options of a grid, a font style): an enum opts in with
//
//   template <> inline constexpr bool kIsFlagEnum<TShift> = true;
//
// and gets | to combine values and Has to test one. The set keeps the enum's
// own type, so a signature still names what it takes.

#include <type_traits>

template <class E>
inline constexpr bool kIsFlagEnum = false;

template <class E>
concept FlagEnum = std::is_enum_v<E> && kIsFlagEnum<E>;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}

// Whether set holds flag.
template <FlagEnum E>
constexpr bool Has(E set, E flag) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(set) & static_cast<U>(flag)) != 0;
}
