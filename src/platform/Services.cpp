#include "platform/Services.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/services/FontCache.h"

namespace {

TServices* running = nullptr;  // the program's, while they exist

void SystemBeep() { QApplication::beep(); }

}  // namespace

TServices::TServices(TServicesScope scope) : fonts_(std::make_unique<FontCache>()), scope_(scope) {
  if (scope_ != TServicesScope::Program) return;
  if (running) throw Exception("The program's services exist already");
  running = this;
}

TServices::~TServices() {
  if (scope_ == TServicesScope::Program && running == this) running = nullptr;
}

TServices* RunningServices() { return running; }

DateValue TServices::Today() const { return todayProvider_ ? todayProvider_() : SystemDate(); }

void TServices::SetTodayProvider(std::function<DateValue()> provider) { todayProvider_ = std::move(provider); }

const std::string& TServices::ShortDayName(int weekday) {
  if (!shortDayNames_) shortDayNames_ = ReadShortDayNames("");
  return (*shortDayNames_)[static_cast<std::size_t>(weekday)];
}

void TServices::SetShortDayNames(const WeekdayNameTable& names) { shortDayNames_ = WithFallbackDayNames(names); }

void TServices::ResetShortDayNames() { shortDayNames_.reset(); }

void TServices::SetRepeatDelays(int initialMs, int intervalMs) {
  repeatDelays_ = {std::max(0, initialMs), std::max(1, intervalMs)};
}

void TServices::Beep() const {
  if (beepHook_)
    beepHook_();
  else
    SystemBeep();
}

void TServices::SetBeepHook(std::function<void()> hook) { beepHook_ = std::move(hook); }

DateValue Date() {
  if (const TServices* services = RunningServices()) return services->Today();
  return SystemDate();
}

std::string ShortDayName(int weekday) {
  if (TServices* services = RunningServices()) return services->ShortDayName(weekday);
  return ReadShortDayNames("")[static_cast<std::size_t>(weekday)];
}

void Beep() {
  if (const TServices* services = RunningServices())
    services->Beep();
  else
    SystemBeep();
}

FontCache& FontsOf(TServices& services) { return *services.fonts_; }

FontCache* RunningFontCache() {
  TServices* services = RunningServices();
  return services ? &FontsOf(*services) : nullptr;
}
