// Key-to-frame floor of any Qt Widgets program: a window of our window's
// size with one label, of our weekday box's size and place, showing a number
// that Right and Left step by one. Nothing less can answer a key with a
// changed text: one small label repainted, nothing else.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

class Counter : public QWidget {
 public:
  Counter() : label_(new QLabel(QStringLiteral("0"), this)) { label_->setGeometry(179, 80, 121, 21); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (!step) return QWidget::keyPressEvent(event);
    value_ += step;
    label_->setNum(value_);
  }

 private:
  QLabel* label_;
  int value_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Counter window;
  window.setWindowTitle(QString::fromUtf8("Календарь"));
  window.setGeometry(473, 124, 328, 360);
  window.setFocusPolicy(Qt::StrongFocus);
  window.show();
  return app.exec();
}
