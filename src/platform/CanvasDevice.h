#pragma once
// Platform-internal: what a TCanvas draws on.

#include <QPainter>
#include <QPalette>

#include "platform/Canvas.h"

struct TCanvas::Device {
  QPainter& painter;
  QPalette palette;  // system colours resolve against it
};
