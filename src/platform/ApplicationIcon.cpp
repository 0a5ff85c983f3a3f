#include "platform/ApplicationIcon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    // Read as the PNG it is: a file left to be recognised is first offered
    // to every image plugin, which loads them all, a good part of a start.
    QImageReader reader(QStringLiteral(":/kalendar/icons/%1x%1/apps/kalendar.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}
