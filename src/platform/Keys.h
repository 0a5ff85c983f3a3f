#pragma once
// Virtual key codes and shift states as the controls' key events carry them.

#include <cstdint>

using TKey = std::uint16_t;

constexpr TKey VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
               VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
               VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46;

enum class TShift : unsigned { None = 0, Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Right = 16, Middle = 32, Double = 64 };

constexpr TShift operator|(TShift a, TShift b) {
  return static_cast<TShift>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(TShift set, TShift s) { return (static_cast<unsigned>(set) & static_cast<unsigned>(s)) != 0; }
