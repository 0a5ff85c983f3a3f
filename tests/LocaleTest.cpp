#include <gtest/gtest.h>

#include <cstdlib>

#include "ServicesTestAccess.h"
#include "platform/Locale.h"
#include "platform/Services.h"

namespace {

const WeekdayNameTable kEnglish = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

TEST(Locale, RussianNamesFromTheLocale) {
  const WeekdayNameTable names = ReadShortDayNames("ru_RU.UTF-8");
  EXPECT_EQ(names, (WeekdayNameTable{"", "Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"}));
}

TEST(Locale, EnglishWhereTheLocaleGivesNone) {
  EXPECT_EQ(ReadShortDayNames("C"), kEnglish);
  EXPECT_EQ(ReadShortDayNames("xx_NOWHERE.UTF-8"), kEnglish);
}

// The services read LC_TIME once and keep it until reset; without an
// application the free reader follows the locale as it is now.
TEST(Locale, FollowsLcTimeAndCanBePinned) {
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_TIME", "ru_RU.UTF-8", 1);
  TServices services;
  EXPECT_EQ(services.ShortDayName(1), "Вс");
  EXPECT_EQ(services.ShortDayName(7), "Сб");
  EXPECT_EQ(ShortDayName(1), "Вс");

  TServicesTestAccess(services).SetShortDayNames({"", "S", "", "T", "W", "T", "F", "S"});
  EXPECT_EQ(services.ShortDayName(1), "S");
  EXPECT_EQ(services.ShortDayName(2), "Mon");  // an empty pinned name falls back too

  ::setenv("LC_TIME", "C", 1);
  EXPECT_EQ(services.ShortDayName(1), "S");  // still pinned
  EXPECT_EQ(ShortDayName(1), "Sun");
  TServicesTestAccess(services).ResetShortDayNames();
  EXPECT_EQ(services.ShortDayName(4), "Wed");
  ::unsetenv("LC_TIME");
}

}  // namespace
