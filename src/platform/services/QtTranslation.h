#pragma once
// Platform-internal: Qt's own texts (the standard menu of a text field) in
// Russian like every other text of the program, whatever the locale.

#include <QObject>
#include <QTranslator>

class QtTranslation : public QObject {
 public:
  // Watches the application's events until the first menu is asked for,
  // then loads qtbase_ru from Qt's catalogues. A missing catalogue leaves
  // Qt's English texts; it is tried only once.
  QtTranslation();
  ~QtTranslation() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();

  QTranslator translator_;
  bool watching_ = false;
  bool installed_ = false;
};
