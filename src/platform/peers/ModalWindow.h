#pragma once
// Platform-internal: whether a modal window other than the widget's own is
// open. Qt then keeps the keyboard and mouse from the widget; whatever
// reaches it by another way (a timer of a held button, a write from
// assistive technology) asks this and holds back as well.

class QWidget;

bool BlockedByModal(const QWidget* widget);
