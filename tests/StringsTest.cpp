/*
 * Checks the string helpers against tables of input and expected result: reading whole numbers,
 * writing them, and turning single-byte Cyrillic text into UTF-8. Each reading runs as a test of
 * its own, and written numbers are also read back.
 */
#include <gtest/gtest.h>

#include "platform/Strings.h"

namespace {

// No case has -999 as its real value, so that result can only mean the text was refused.
struct Reading {
  const char* text;
  int value;  // what StrToIntDef(text, -999) gives
};

class StrToIntDefTable : public testing::TestWithParam<Reading> {};

TEST_P(StrToIntDefTable, Reads) {
  // The quotes make leading and trailing blanks visible in a failure message.
  EXPECT_EQ(StrToIntDef(GetParam().text, -999), GetParam().value) << '"' << GetParam().text << '"';
}

// Hexadecimal keeps to the signed range and does not wrap: "$FFFFFFFF" is refused rather than read
// as -1, while "-$80000000" is exactly the lowest int. That value is spelt -2147483647 - 1 because
// 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntDefTable,
    testing::Values(
        // plain numbers
        Reading{"0", 0}, Reading{"7", 7}, Reading{"2024", 2024}, Reading{"0002024", 2024},
        Reading{"-7", -7}, Reading{"+15", 15}, Reading{"-0", 0},
        // blanks before are skipped, after are not
        Reading{"  42", 42}, Reading{"\t42", 42}, Reading{" \t -3", -3}, Reading{"42 ", -999},
        Reading{"4 2", -999}, Reading{"- 3", -999},
        // nothing, or not a whole number
        Reading{"", -999}, Reading{"  ", -999}, Reading{"-", -999}, Reading{"+", -999},
        Reading{",", -999}, Reading{".", -999}, Reading{"1.5", -999}, Reading{"1,5", -999},
        Reading{"abc", -999}, Reading{"12a", -999}, Reading{"--1", -999}, Reading{"+-1", -999},
        Reading{"\xd0\xa1\xd1\x80\xd0\xb5\xd0\xb4\xd0\xb0", -999}, Reading{"١٢", -999},
        // signed 32-bit limits
        Reading{"2147483647", 2147483647}, Reading{"2147483648", -999},
        Reading{"-2147483648", -2147483647 - 1}, Reading{"-2147483649", -999},
        Reading{"99999999999999999999", -999},
        // hexadecimal
        Reading{"$10", 16}, Reading{"0x10", 16}, Reading{"0X1f", 31}, Reading{"$aBc", 2748},
        Reading{"-$10", -16}, Reading{" 0x7FFFFFFF", 2147483647}, Reading{"$7FFFFFFF", 2147483647},
        Reading{"$80000000", -999}, Reading{"$FFFFFFFF", -999}, Reading{"-$80000000", -2147483647 - 1},
        Reading{"$", -999}, Reading{"0x", -999}, Reading{"$g", -999}, Reading{"$-1", -999},
        Reading{"1x10", -999}, Reading{"x10", -999}, Reading{"10h", -999}));

TEST(Strings, IntToStrIsPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(2024), "2024");
  EXPECT_EQ(IntToStr(-7), "-7");
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
  // Values on both sides of a change in digit count, and the largest int. The fallback -1 is not
  // among them, so a failed reading shows.
  for (const int v : {1, 9, 10, 99, 100, 9999, 10000, 2147483647})
    EXPECT_EQ(StrToIntDef(IntToStr(v), -1), v);
}

TEST(Strings, Cp1251BecomesUtf8) {
  // "Понедельник" and "Воскресенье" as stored in the single-byte code page.
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA"), "Понедельник");
  EXPECT_EQ(Cp1251ToUtf8("\xC2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5"), "Воскресенье");
  // The blank before "abc" matters: without it the letters would be taken as more digits of the
  // \x96 escape.
  EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8 \xB9 \x96 abc"), "Ёё № – abc");
  EXPECT_EQ(Cp1251ToUtf8(""), "");
}

}  // namespace
