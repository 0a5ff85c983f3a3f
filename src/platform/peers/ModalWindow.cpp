/*
 * Compares Qt's active modal window with the widget's own top-level window; a null widget counts
 * as blocked by any modal.
 */
#include "platform/peers/ModalWindow.h"

#include <QApplication>
#include <QWidget>

bool BlockedByModal(const QWidget* widget) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && (!widget || modal != widget->window());
}
