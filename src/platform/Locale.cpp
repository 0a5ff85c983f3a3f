#include "platform/Locale.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr const char* kFallback[8] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Locale text in the locale's own character set, as UTF-8.
std::string ToUtf8(const char* text, const char* codeset) {
  if (!codeset || !*codeset || !std::strcmp(codeset, "UTF-8") || !std::strcmp(codeset, "ANSI_X3.4-1968"))
    return text;
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in(text);
  std::string out(in.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t srcLeft = in.size();
  std::size_t dstLeft = out.size();
  const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - dstLeft);
  return out;
}

// The locale that POSIX gives LC_TIME: LC_ALL, else LC_TIME, else LANG.
std::string TimeLocaleName() {
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* value = std::getenv(var); value && *value) return value;
  return "C";
}

}  // namespace

WeekdayNameTable ReadShortDayNames(const char* localeName) {
  WeekdayNameTable names;
  // The character set of the names is that of the LC_TIME locale, so both
  // categories are taken from the same locale name.
  std::string name = localeName ? localeName : "";
  if (name.empty()) name = TimeLocaleName();
  locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (loc) {
    for (int day = 1; day <= 7; ++day)
      names[static_cast<std::size_t>(day)] = ToUtf8(nl_langinfo_l(ABDAY_1 + day - 1, loc), nl_langinfo_l(CODESET, loc));
    freelocale(loc);
  }
  return WithFallbackDayNames(std::move(names));
}

WeekdayNameTable WithFallbackDayNames(WeekdayNameTable names) {
  for (int day = 1; day <= 7; ++day)
    if (names[static_cast<std::size_t>(day)].empty()) names[static_cast<std::size_t>(day)] = kFallback[day];
  return names;
}
