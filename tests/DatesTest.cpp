#include <gtest/gtest.h>

#include <chrono>

#include "ServicesTestAccess.h"
#include "platform/Dates.h"
#include "platform/Services.h"
#include "platform/Exceptions.h"

namespace {

TEST(Dates, KnownDays) {
  EXPECT_EQ(EncodeDate(2024, 3, 15), 45366);
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 15)), 6);   // Friday
  EXPECT_EQ(DayOfWeek(EncodeDate(2023, 1, 1)), 1);    // Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
}

// A time of day belongs to the day it falls in: a value is rounded down to
// its day, on both sides of day 0 (a Saturday).
TEST(Dates, DayOfWeekOfATimeOfDay) {
  const struct {
    DateValue date;
    int weekday;
  } cases[] = {{0.75, 7}, {6.999, 6}, {-0.25, 6}, {-1.0, 6}, {-1.5, 5}, {-7.0, 7}, {-693592.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(DayOfWeek(c.date), c.weekday) << c.date;
}

// Walks every day of the range with a running count and the calendar rules
// written out longhand, and checks the services against both that walk and
// std::chrono.
TEST(Dates, EveryDayOfTheRange) {
  constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int serial = -693593;
  int weekday = 2;  // 1 January 1 was a Monday
  for (int y = 1; y <= 9999; ++y) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    for (int m = 1; m <= 12; ++m) {
      const int length = kLengths[m - 1] + (m == 2 && leap ? 1 : 0);
      ASSERT_EQ(DaysInMonth(y, m), length) << y << '-' << m;
      ASSERT_EQ(IsLeapYear(y), leap) << y;
      ASSERT_EQ(CommonYearMonthLength(m), kLengths[m - 1]) << m;
      for (int d = 1; d <= length; ++d, ++serial, weekday = weekday % 7 + 1) {
        const DateValue date = EncodeDate(y, m, d);
        ASSERT_EQ(date, serial) << y << '-' << m << '-' << d;
        int yy = 0, mm = 0, dd = 0;
        DecodeDate(date, yy, mm, dd);
        ASSERT_TRUE(yy == y && mm == m && dd == d) << serial;
        ASSERT_EQ(DayOfWeek(date), weekday) << serial;
      }
    }
    const auto chronoDays = std::chrono::sys_days{std::chrono::year{y} / 1 / 1}.time_since_epoch().count();
    ASSERT_EQ(EncodeDate(y, 1, 1), chronoDays + 25569) << y;
  }
  EXPECT_EQ(serial, 2958466);
}

struct BadDate {
  int year, month, day;
};

class DatesRefused : public testing::TestWithParam<BadDate> {};

TEST_P(DatesRefused, ThrowTheDateError) {
  const auto [y, m, d] = GetParam();
  try {
    EncodeDate(y, m, d);
    FAIL() << "built " << y << '-' << m << '-' << d;
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Invalid argument to date encode");
  }
  DateValue date = 123;
  EXPECT_FALSE(TryEncodeDate(y, m, d, date));
  EXPECT_EQ(date, 123);
}

INSTANTIATE_TEST_SUITE_P(Limits, DatesRefused,
                         testing::Values(BadDate{0, 1, 1}, BadDate{10000, 1, 1}, BadDate{-5, 1, 1},
                                         BadDate{2024, 0, 1}, BadDate{2024, 13, 1}, BadDate{2024, 1, 0},
                                         BadDate{2024, 1, 32}, BadDate{2024, 4, 31}, BadDate{2023, 2, 29},
                                         BadDate{1900, 2, 29}, BadDate{2000, 2, 30}, BadDate{9999, 12, 32}));

TEST(Dates, DecodeDropsTheTimeOfDayAndRefusesWhatIsOutside) {
  int y = 0, m = 0, d = 0;
  DecodeDate(45366.75, y, m, d);
  EXPECT_EQ(d, 15);
  DecodeDate(-0.5, y, m, d);  // the day before day 0
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_THROW(DecodeDate(MinDateValue - 1, y, m, d), EConvertError);
  EXPECT_THROW(DecodeDate(MaxDateValue + 1, y, m, d), EConvertError);
  EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN(), y, m, d), EConvertError);
}

// No application runs here: Date() reads the system clock, and a clock of
// the services can be pinned and let go.
TEST(Dates, TodayHasASeamAndIsAWholeDay) {
  TServices services;
  TServicesTestAccess(services).SetTodayProvider([] { return EncodeDate(2023, 1, 1); });
  EXPECT_EQ(services.Today(), EncodeDate(2023, 1, 1));
  EXPECT_NE(Date(), EncodeDate(2023, 1, 1));  // the unpinned system clock
  TServicesTestAccess(services).SetTodayProvider(nullptr);
  EXPECT_EQ(services.Today(), Date());
  const DateValue today = Date();
  EXPECT_EQ(today, static_cast<double>(static_cast<long long>(today)));
  const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  // Local and UTC dates differ by at most one day.
  EXPECT_LE(std::abs(today - static_cast<double>(now.time_since_epoch().count() + 25569)), 1.0);
}

}  // namespace
