#include "platform/services/QtTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLibraryInfo>

// Loaded when the first context menu is asked for, not at start nor right
// after the first frame: so nothing of it lies on the way to the first
// frame, and, unlike a load queued behind the first paint, it cannot lose a
// race with input already waiting (a right click there would open an English
// menu). An application filter sees the request before any widget does, so
// the translator is in place when the widget builds its menu, however the
// menu was asked for; installing it repaints the window once, long after
// the start.
QtTranslation::QtTranslation() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
    watching_ = true;
  }
}

QtTranslation::~QtTranslation() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    if (watching_) app->removeEventFilter(this);
    if (installed_) QCoreApplication::removeTranslator(&translator_);
  }
}

bool QtTranslation::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu:
      Load();
      break;
    case QEvent::KeyPress: {
      // The menu keys, for a widget that opens its menu on the key itself.
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier))
        Load();
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void QtTranslation::Load() {
  QCoreApplication::instance()->removeEventFilter(this);
  watching_ = false;
  if (translator_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installed_ = QCoreApplication::installTranslator(&translator_);
}
