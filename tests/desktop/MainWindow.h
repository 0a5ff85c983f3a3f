#pragma once
// The real main window, built from its stored layout on a pinned day with
// pinned weekday names, and where its parts are in the window's pixels.

#include <QApplication>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <memory>

#include "../PinnedDay.h"
#include "Unit1.h"
#include "platform/Dates.h"
#include "platform/Locale.h"
#include "platform/peers/ControlWidgets.h"

class MainWindow {
 public:
  // 15 March 2024, a Friday: the 1st sits in column 5 of week row 1.
  MainWindow() {
    PinDayAndNames(2024, 3, 15);
    form = std::make_unique<TForm1>(nullptr);
  }
  ~MainWindow() {
    form.reset();
    UnpinDayAndNames();
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  QWidget* Window() const { return WidgetOf(*form); }

  // Shows the window and waits until it is active, so the focus works.
  bool ShowActive() const {
    Window()->show();
    QApplication::setActiveWindow(Window());
    Window()->activateWindow();
    return QTest::qWaitForWindowActive(Window());
  }

  QRect Of(const TControl& control) const {
    QWidget* w = WidgetOf(control);
    return QRect(w->mapTo(Window(), QPoint(0, 0)), w->size());
  }
  QRect Cell(int col, int row) const {
    const TCalendar& c = *form->Calendar1;
    const TRect r = c.CellRect(col, row);
    const int border = c.BorderWidth();
    return QRect(WidgetOf(c)->mapTo(Window(), QPoint(border + r.Left, border + r.Top)),
                 QSize(r.Right - r.Left, r.Bottom - r.Top));
  }
  QRect Tab(int index) const {
    const TRect r = form->TabControl1->TabRect(index);
    return QRect(WidgetOf(*form->TabControl1)->mapTo(Window(), QPoint(r.Left, r.Top)),
                 QSize(r.Right - r.Left, r.Bottom - r.Top));
  }

  std::unique_ptr<TForm1> form;
};
