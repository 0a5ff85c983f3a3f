#pragma once
// Platform-internal: the widget behind a spin edit: the line edit itself,
// with the two buttons (SpinButton) as its children over its right end. It
// filters typed characters through the field's receiver (SpinEditEvents),
// turns Ctrl+letter into the letter's control code, and steps for the
// buttons.

#include <memory>

#include "platform/peers/CustomEditHost.h"
#include "platform/peers/SpinButton.h"

// What a spin edit's peer asks of the field beside a text field's events.
class SpinEditEvents {
 public:
  virtual ~SpinEditEvents() = default;

  // Whether a typed character may reach the text.
  virtual bool IsValidChar(char16_t ch) const = 0;
  // One step of a button; a failure comes back out.
  virtual void Step(SpinButton::Direction direction) = 0;
};

class SpinEditHost : public CustomEditHost {
 public:
  SpinEditHost();

  // Set by the field as it is made, cut with the other events.
  std::unique_ptr<SpinEditEvents> spinEvents;
  void CutEvents() override {
    spinEvents.reset();
    CustomEditHost::CutEvents();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // One step of a clicked or held button. A failure is reported here, once,
  // after the button's hold has ended: the error box then finds the mouse
  // free and no repeat running behind it.
  bool ButtonStep(SpinButton& button, SpinButton::Direction direction) noexcept;

  SpinButton* up_ = nullptr;
  SpinButton* down_ = nullptr;
};
