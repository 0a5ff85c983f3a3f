#include "platform/services/ApplicationIcon.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QPixmap>
#include <QString>

// The icons are compiled into this static library; naming their resource
// here makes the linker keep it.
static void LoadIconResource() { Q_INIT_RESOURCE(kalendar_icon); }

QIcon ApplicationIcon() {
  LoadIconResource();
  QIcon icon;
  // The sizes a desktop asks for most; it scales from the nearest for the
  // rest, and every size costs a decode at each start.
  for (const int size : {16, 32, 48, 64}) {
    // Read as the PNG it is: a file left to be recognised is first offered
    // to every image plugin, which loads them all, a good part of a start.
    QImageReader reader(QStringLiteral(":/kalendar/icons/%1x%1/apps/kalendar.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

namespace {

// Decoding the sizes is a good part of a start, and no window needs them
// before it is on the screen: the window manager takes the icon whenever
// it comes, and Qt hands it to every window that has none of its own.
class FirstFrameWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued: the frame being painted goes out first.
      QMetaObject::invokeMethod(
          this,
          [this] {
            QCoreApplication::instance()->removeEventFilter(this);
            QApplication::setWindowIcon(ApplicationIcon());
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void SetApplicationIconAfterFirstFrame() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new FirstFrameWatch(app));
}
