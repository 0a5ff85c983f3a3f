/*
 * Ties Qt's font and screen signals to one callback, watching present screens at once and later
 * ones as they are added. The context object receives every connection, so destroying it ends them
 * all.
 */
#include "platform/services/DisplayChanges.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

namespace {

void WatchScreen(QObject& context, QScreen* screen, const std::function<void()>& drop) {
  QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &context, drop);
  QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, &context, drop);
}

}  // namespace

void DropOnDisplayChanges(QObject& context, std::function<void()> drop) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  QObject::connect(app, &QGuiApplication::fontDatabaseChanged, &context, drop);
  QObject::connect(app, &QGuiApplication::screenAdded, &context, [&context, drop](QScreen* screen) {
    // The loop below reaches only screens present now, so a new one gets its density watch here.
    WatchScreen(context, screen, drop);
    drop();
  });
  QObject::connect(app, &QGuiApplication::screenRemoved, &context, drop);
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, &context, drop);
  for (QScreen* screen : QGuiApplication::screens()) WatchScreen(context, screen, drop);
}
