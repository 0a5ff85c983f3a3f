#pragma once
// What lives as long as the program and is shared by all its parts: the
// clock that tells the day, the locale's weekday names, the spin buttons'
// timing and beep, and the font caches. The application owns one
// (Application->Services()); the rest of the program reaches it through the
// free readers (Date(), ShortDayName()) or RunningServices(). Tests pin each
// part here.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Dates.h"
#include "platform/Locale.h"

class FontCache;

// The wait of a held spin button before its first repeat and between later
// ones.
struct TRepeatDelays {
  int initialMs = 400;
  int intervalMs = 100;
};

class TServices {
 public:
  TServices();
  ~TServices();
  TServices(const TServices&) = delete;
  TServices& operator=(const TServices&) = delete;

  // Today's local date, as a whole day: the system clock, unless a provider
  // is pinned (an empty one restores the system clock).
  DateValue Today() const;
  void SetTodayProvider(std::function<DateValue()> provider);

  // Abbreviated weekday names (1 = Sunday ... 7 = Saturday), read from the
  // user's LC_TIME on first use. Pinned names take their place, an empty
  // one falling back as a locale's would; Reset makes the next read take
  // the user's locale again.
  const std::string& ShortDayName(int weekday);
  void SetShortDayNames(const WeekdayNameTable& names);
  void ResetShortDayNames();

  TRepeatDelays RepeatDelays() const { return repeatDelays_; }
  void SetRepeatDelays(int initialMs, int intervalMs);
  // What a spin edit does for a refused key: the system beep, unless a hook
  // is set (nullptr restores the beep).
  void Beep() const;
  void SetBeepHook(std::function<void()> hook);

  // Platform-internal (qt/FontCache.h): what is known about fonts, dropped
  // when the installed fonts or the screens change.
  FontCache& Fonts() { return *fonts_; }

 private:
  std::function<DateValue()> todayProvider_;
  std::optional<WeekdayNameTable> shortDayNames_;
  TRepeatDelays repeatDelays_;
  std::function<void()> beepHook_;
  std::unique_ptr<FontCache> fonts_;
};

// The services of the running application; nullptr before it is made and
// after it ends (pure unit tests), where the readers fall back to the
// system's own answers. Defined with the application that owns them.
TServices* RunningServices();

// Platform-internal: the running application's font cache, or nullptr where
// none runs (nothing is then kept).
FontCache* RunningFontCache();
