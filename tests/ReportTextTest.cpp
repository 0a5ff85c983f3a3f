/*
 * Runs two text helpers over tables of input and expected result: one derives a title from a
 * program's path, the other decides whether a message gets a closing period.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"

namespace {

TEST(ReportText, TitleIsTheFileNameBeforeTheFirstDot) {
  // Dots in directory names do not count, and capitals after the first letter are lowered:
  // "./KALENDAR" gives "Kalendar".
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/kalendar", "kalendar"},
      {"build/kalendar", "kalendar"},
      {"kalendar", "kalendar"},
      {"./KALENDAR", "Kalendar"},
      {"/opt/My.Calendar.bin", "My"},
      {"/a.b/Project1.exe", "Project1"},
      {"/x/КАЛЕНДАРЬ.run", "Календарь"},
      {"/x/.hidden", ""},
      {"", ""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(TitleFromFileName(path), title) << path;
}

TEST(ReportText, PeriodAfterACharacterAboveTheFullStop) {
  // The last character decides by its code point: '/' is 47, above the full stop's 46, while '-'
  // is 45.
  const std::pair<const char*, const char*> cases[] = {
      {"Invalid argument to date encode", "Invalid argument to date encode."},
      {"", ""},
      {"Done.", "Done."},
      {"What?", "What?."},   // '?' is above '.'
      {"Stop!", "Stop!"},    // '!' is below '.'
      {"a-", "a-"},          // '-' is below '.'
      {"a/", "a/."},         // '/' is just above
      {"1 + 1", "1 + 1."},
      {"Ошибка", "Ошибка."},  // Cyrillic: code points, not UTF-8 bytes
      {"x ", "x "},          // a blank is below '.'
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(MessageWithPeriod(message), text) << message;
}

}  // namespace
