#pragma once
// Virtual key codes and shift states as the controls' key events carry them.

#include <cstdint>

#include "platform/Flags.h"

using TKey = std::uint16_t;

constexpr TKey VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
               VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
               VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46;

enum class TShift : unsigned { None = 0, Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Right = 16, Middle = 32, Double = 64 };

template <>
inline constexpr bool kIsFlagEnum<TShift> = true;
