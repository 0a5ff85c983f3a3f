/*
 * Translates Qt's keys, modifiers and mouse buttons into the TKey and TShift values that the
 * receivers of key and mouse events are given.
 */
#include "platform/peers/WinControlHost.h"

TKey KeyFromQt(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the Shift itself still arrives through ShiftFromQt.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
  }
  const int key = event.key();
  // Qt numbers these keys by their ASCII codes, so the A key gives 65 with or without Shift.
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return static_cast<TKey>(key);
  // Zero means no code: WinControlHost then skips KeyDown and KeyUp, though a single typed
  // character still reaches KeyPress.
  return 0;
}

TShift ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShift shift = TShift::None;
  if (modifiers & Qt::ShiftModifier) shift = shift | TShift::Shift;
  if (modifiers & Qt::AltModifier) shift = shift | TShift::Alt;
  if (modifiers & Qt::ControlModifier) shift = shift | TShift::Ctrl;
  if (buttons & Qt::LeftButton) shift = shift | TShift::Left;
  if (buttons & Qt::RightButton) shift = shift | TShift::Right;
  if (buttons & Qt::MiddleButton) shift = shift | TShift::Middle;
  return shift;
}
