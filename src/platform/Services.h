#pragma once
// What lives as long as the program and is shared by all its parts: the
// clock that tells the day, the locale's weekday names, the spin buttons'
// timing and beep, the font caches and the kept pictures of texts. The application owns the program's
// one (Application->Services()); the rest of the program reaches it through
// the free readers below (Date(), ShortDayName()) or RunningServices().
// Tests pin each part through a friend of their own, or make services of
// their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Dates.h"
#include "platform/Locale.h"

class FontCache;
class KeptTexts;

// The wait of a held spin button before its first repeat and between later
// ones.
struct TRepeatDelays {
  int initialMs = 400;
  int intervalMs = 100;
};

// Whether services are the running program's, which the free readers
// below reach, or a test's own, which only their holder sees.
enum class TServicesScope { Program, Local };

class TServices {
 public:
  // Program services are the running ones from here until they go; there
  // is one at a time (the application's), and a second is refused.
  explicit TServices(TServicesScope scope = TServicesScope::Local);
  ~TServices();
  TServices(const TServices&) = delete;
  TServices& operator=(const TServices&) = delete;

  // Today's local date, as a whole day: the system clock, unless a test
  // has pinned a provider.
  DateValue Today() const;

  // Abbreviated weekday names (1 = Sunday ... 7 = Saturday), read from the
  // user's LC_TIME on first use, unless a test has pinned names.
  const std::string& ShortDayName(int weekday);

  TRepeatDelays RepeatDelays() const { return repeatDelays_; }
  // What a spin edit does for a refused key: the system beep, unless a test
  // has set a hook in its place.
  void Beep() const;

 private:
  // What is known about fonts, dropped when the installed fonts or the
  // screens change; reached inside the platform (services/FontCache.h).
  friend FontCache& FontsOf(TServices& services);
  // The pictures of texts drawn, dropped on the same changes and on a change
  // of palette (services/KeptTexts.h).
  friend KeptTexts& KeptTextsOf(TServices& services);
  // Pins the clock, the names, the delays and the beep; defined by the
  // tests alone.
  friend class TServicesTestAccess;

  std::function<DateValue()> todayProvider_;
  std::optional<WeekdayNameTable> shortDayNames_;
  TRepeatDelays repeatDelays_;
  std::function<void()> beepHook_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<KeptTexts> keptTexts_;
  TServicesScope scope_;
};

// The program's services while they exist; nullptr before the application
// makes them and after it ends (pure unit tests), where the readers fall
// back to the system's own answers.
TServices* RunningServices();

// Today's local calendar date, as a whole day: the running services' clock
// (which a test may pin), else the system clock.
DateValue Date();

// The abbreviated name of a weekday (1 = Sunday ... 7 = Saturday) as the
// running services know it (read once from the user's LC_TIME, or pinned);
// without them, the user's locale read now.
std::string ShortDayName(int weekday);

// A refused key's beep: the running services' (which a test may replace),
// else the system's.
void Beep();
