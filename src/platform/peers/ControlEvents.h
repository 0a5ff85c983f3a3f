#pragma once
// Platform-internal: the way back from a windowed control's Qt peer to the
// control. The peers sit below the controls: a control makes its peer and
// hands it a receiver of these events, which the peer calls for the keys
// and the focus; a peer never reaches into a control itself. A peer with
// more to tell (paint, mouse, its own changes) has an events interface of
// its own beside this one.

#include <memory>

#include "platform/Keys.h"

class ControlEvents {
 public:
  virtual ~ControlEvents() = default;

  // For every key; a receiver that sets key or ch to 0 consumes it.
  virtual void KeyDown(TKey& key, TShift shift) = 0;
  virtual void KeyUp(TKey& key, TShift shift) = 0;
  virtual void KeyPress(char16_t& ch) = 0;
  // The widget gained or lost the focus.
  virtual void Enter() = 0;
  virtual void Exit() = 0;
};

// Where a peer holds its receivers. The control sets them as it is made and
// cuts them as its destruction starts, so a widget event during teardown
// never reaches a half-destroyed control; a peer whose events are cut
// behaves as a plain widget.
struct ControlLink {
  virtual ~ControlLink() = default;
  // Drops every receiver the peer holds; a peer with events of its own
  // drops those too.
  virtual void CutEvents() { events.reset(); }

  std::unique_ptr<ControlEvents> events;
};
