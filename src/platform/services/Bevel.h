#pragma once
// Platform-internal: the one bevel of the platform's controls, a frame one
// pixel wide just inside box, light along the top and left and dark along
// the bottom and right (the dark sides own the corners they share). Raised
// with light above dark, sunken the other way round.

#include <QColor>
#include <QPainter>
#include <QRect>

void PaintBevel(QPainter& painter, const QRect& box, const QColor& light, const QColor& dark);
