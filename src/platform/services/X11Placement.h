#pragma once
// Platform-internal: where a top-level window goes under X11, in device
// pixels. Qt places a window in device-independent pixels times the scale,
// rounded, so at a scale of 2 no odd device position can be reached; and
// every later resize sends Qt's rounded position again. A window placed in
// device pixels is therefore moved and resized by asking the X server
// directly, for no more than what changes.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Under X11 at a device pixel ratio other than 1 (elsewhere Qt's own
// placement is exact, or, under Wayland, the compositor's).
bool PlacedInDevicePixels(const QWidget& window);

// The window's position (its frame's, with a window manager) and its client
// size; before the window is shown, Qt's estimate, which the X server gets
// exactly at the first show (ConfigurePlace).
void MoveInDevicePixels(QWidget& window, QPoint device);
// The exact place, asked of the X server (with a window manager, the
// frame's top-left corner: the window's gravity is north-west).
void ConfigurePlace(QWidget& window, QPoint device);
void ResizeInDevicePixels(QWidget& window, QSize device);

// A device-independent size in device pixels, rounded as Qt rounds it.
QSize ToDevicePixels(QSize logical, double ratio);

// What the window manager's frame takes on each side, in device pixels
// (_NET_FRAME_EXTENTS); Qt's rounded frame times the ratio where it names
// none, nothing without a window manager.
QMargins DeviceFrameExtents(const QWidget& window);

// The outer rectangle moved just enough to lie inside the available area,
// top-left corner first where it cannot lie inside at all.
QPoint InsideTheArea(QRect outer, QRect available);

// The available area of the window's screen, in device pixels.
QRect AvailableDeviceArea(const QWidget& window);
