/*
 * Builds a fixed-size window by hand, with no layouts, and wires its controls through the
 * calendar's selected date. A tab or year change computes a new date from the current selection
 * and writes it to the calendar, whose selectionChanged then refreshes the weekday box. Nothing
 * flows back from the calendar to the tabs or the year box, so the constructor sets their starting
 * values itself.
 */
#include "StockCalendarWindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTabBar>

namespace {

QFont PixelFont(const char* family, int pixels, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QLabel* Caption(QWidget* parent, const char* text, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

StockCalendarWindow::StockCalendarWindow() {
  setWindowTitle(QString::fromUtf8("Календарь"));
  setFont(PixelFont("Liberation Sans", 11));
  setGeometry(473, 124, 328, 360);

  Caption(this, "Год", 16, 64);
  Caption(this, "День недели", 179, 64);
  QLabel* title = Caption(this, "Календарь", 72, 9);
  // The caption was sized for the window font, so the larger font needs the explicit resize below.
  title->setFont(PixelFont("Liberation Serif", 33, true));
  title->resize(169, 40);

  tabs = new QTabBar(this);
  for (const char* month : {"Янв", "Фев", "Март", "Апр", "Май", "Июнь", "Июль", "Авг", "Сент", "Окт", "Нояб", "Дек"})
    tabs->addTab(QString::fromUtf8(month));
  tabs->setGeometry(16, 112, 289, 24);
  auto* page = new QFrame(this);
  page->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  page->setGeometry(16, 136, 289, 177);

  // Placed relative to the page: (8, 24) here is (24, 160) in the window.
  calendar = new QCalendarWidget(page);
  calendar->setGeometry(8, 24, 273, 145);
  calendar->setFirstDayOfWeek(Qt::Sunday);
  calendar->setGridVisible(true);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // An item view paints its cells on its viewport, so paint events must be watched there.
  grid = calendar->findChild<QAbstractItemView*>()->viewport();

  year = new QSpinBox(this);
  year->setRange(0, 99999);
  year->setGeometry(16, 80, 121, 22);
  weekday = new QLineEdit(this);
  weekday->setGeometry(179, 80, 121, 21);

  // The same one-way flow as ours; a date that does not exist is refused.
  connect(tabs, &QTabBar::currentChanged, calendar, [this](int index) {
    const QDate date = calendar->selectedDate();
    // Tab indexes start at 0: index 3 gives month 4. From 31 March that makes 31 April, which is
    // invalid, so the selection stays.
    const QDate moved(date.year(), index + 1, date.day());
    if (moved.isValid()) calendar->setSelectedDate(moved);
  });
  connect(year, &QSpinBox::valueChanged, calendar, [this](int value) {
    const QDate date = calendar->selectedDate();
    const QDate moved(value, date.month(), date.day());
    if (value > 0 && moved.isValid()) calendar->setSelectedDate(moved);
  });
  connect(calendar, &QCalendarWidget::selectionChanged, weekday, [this] {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    weekday->setText(russian.dayName(calendar->selectedDate().dayOfWeek()));
  });

  const QDate today = QDate::currentDate();
  calendar->setSelectedDate(today);
  calendar->setCurrentPage(today.year(), today.month());
  // A new QCalendarWidget already selects the current date, so setting today again emits no
  // selectionChanged and the text must be written here.
  weekday->setText(QLocale(QLocale::Russian, QLocale::Russia).dayName(today.dayOfWeek()));
  {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(today.month() - 1);
  }
  year->setValue(today.year());
}
