/*
 * Holds the program-wide services behind one pointer, running, set by the constructor in Program
 * scope and cleared by the destructor. The free functions go through that pointer and, when it is
 * null, ask the system directly or return nullptr for the caches.
 */
#include "platform/Services.h"

#include <QApplication>

#include "platform/Exceptions.h"
#include "platform/services/FontCache.h"
#include "platform/services/KeptTexts.h"

namespace {

TServices* running = nullptr;  // the program's, while they exist

void SystemBeep() { QApplication::beep(); }

}  // namespace

TServices::TServices(TServicesScope scope)
    : fonts_(std::make_unique<FontCache>()), keptTexts_(std::make_unique<KeptTexts>()), scope_(scope) {
  if (scope_ != TServicesScope::Program) return;
  // Thrown from the constructor, so this object's destructor never runs and the first services
  // stay the running ones.
  if (running) throw Exception("The program's services exist already");
  running = this;
}

TServices::~TServices() {
  // Cleared before the members are destroyed, so RunningFontCache and RunningKeptTexts already
  // give nullptr while the caches go.
  if (scope_ == TServicesScope::Program && running == this) running = nullptr;
}

TServices* RunningServices() { return running; }

DateValue TServices::Today() const { return todayProvider_ ? todayProvider_() : SystemDate(); }

const std::string& TServices::ShortDayName(int weekday) {
  // Read once and kept for the life of this object. The index below is unchecked, so weekday must
  // be 1 to 7.
  if (!shortDayNames_) shortDayNames_ = ReadShortDayNames("");
  return (*shortDayNames_)[static_cast<std::size_t>(weekday)];
}

void TServices::Beep() const {
  if (beepHook_)
    beepHook_();
  else
    SystemBeep();
}

DateValue Date() {
  if (const TServices* services = RunningServices()) return services->Today();
  return SystemDate();
}

std::string ShortDayName(int weekday) {
  if (TServices* services = RunningServices()) return services->ShortDayName(weekday);
  // Reads the whole table on each call, and returns a copy because the table is a temporary.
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

KeptTexts& KeptTextsOf(TServices& services) { return *services.keptTexts_; }

KeptTexts* RunningKeptTexts() {
  TServices* services = RunningServices();
  return services ? &KeptTextsOf(*services) : nullptr;
}
