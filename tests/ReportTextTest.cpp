/*
 * Checks the words a failure is reported with, and the guard that runs a step and catches what it
 * throws. Two tables of input and expected output cover the title cut from a program path and the
 * period put after a message. The guard's tests share the sink set by SetFailureSink, which
 * outlasts a single test, so their fixture clears it after each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Guard.h"

namespace {

TEST(ReportText, TitleIsTheFileNameBeforeTheFirstDot) {
  // Folders go before the dot is looked for, so "/a.b/Project1.exe" gives "Project1". The first
  // letter keeps its case and the rest are lowered, Cyrillic too: "KALENDAR" gives "Kalendar".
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
  // Only the last character counts: 'e' (101) is above '.' (46) and gets a period, while '.'
  // itself does not, so none is doubled. An empty message stays empty.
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

// The guard knows no application: what it reports goes to the sink that one
// installs, else to standard error.
class FailureSink : public ::testing::Test {
 protected:
  // The sinks installed below refer to locals of their test, so none may stay for the next one.
  void TearDown() override { SetFailureSink(nullptr); }
};

TEST_F(FailureSink, WithoutOneTheReportGoesToStandardError) {
  // An int carries no message, so a fixed text stands in for it.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { throw std::runtime_error("Invalid argument to date encode"); }, "Invalid argument to date encode.\n"},
      {[] { throw 42; }, "Unknown failure.\n"},
  };
  for (const auto& [failing, text] : cases) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Guarded(failing));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), text);
  }
}

TEST_F(FailureSink, AnInstalledOneTakesTheFailureAfterTheStepBeforeIt) {
  std::vector<std::string> seen;
  SetFailureSink([&seen](std::exception_ptr failure) { seen.push_back("report " + MessageOf(failure)); });
  testing::internal::CaptureStderr();
  // The second step runs only on failure, and before the sink is called.
  EXPECT_FALSE(Guarded([] { throw std::runtime_error("boom"); }, [&seen] { seen.push_back("before"); }));
  EXPECT_TRUE(Guarded([&seen] { seen.push_back("ran"); }, [&seen] { seen.push_back("not after success"); }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "report boom", "ran"}));

  SetFailureSink(nullptr);  // back to standard error
  testing::internal::CaptureStderr();
  Guarded([] { throw std::runtime_error("again"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "again.\n");
  // Still three entries: the removed sink was not told of "again".
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(FailureSink, AFailingReportEndsInTheGuard) {
  int reports = 0;
  // What the sink throws is dropped and not reported in turn, or the count would pass 1.
  SetFailureSink([&reports](std::exception_ptr) {
    ++reports;
    throw std::bad_alloc();
  });
  EXPECT_FALSE(Guarded([] { throw std::runtime_error("boom"); }));
  EXPECT_EQ(reports, 1);
}

}  // namespace
