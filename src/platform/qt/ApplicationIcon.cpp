#include "platform/qt/ApplicationIcon.h"

#include <QImage>
#include <QImageReader>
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
