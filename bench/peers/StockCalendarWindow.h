#pragma once
// The peer that a user would otherwise pick on Qt: the stock month calendar
// widget in a window of the same size, with the same set of controls as
// ours (a title, a strip of twelve month tabs over a framed page holding the
// calendar, a year spin box, a weekday line edit and their captions), at the
// same places and in the same fonts, wired the same way: tab -> month,
// spin box -> year, calendar -> weekday box.

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QSpinBox;
class QTabBar;

class StockCalendarWindow : public QWidget {
 public:
  StockCalendarWindow();

  QTabBar* tabs = nullptr;
  QCalendarWidget* calendar = nullptr;
  QSpinBox* year = nullptr;
  QLineEdit* weekday = nullptr;
  // The calendar's inner view: the part that paints the days.
  QWidget* grid = nullptr;
};
