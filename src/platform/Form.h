#pragma once
// A top-level window, built from a stored layout. Whoever runs the program
// learns of the window's closing through ClosedSignal.

#include <string>
#include <string_view>

#include "platform/Handlers.h"
#include "platform/LayoutReader.h"
#include "platform/Signal.h"
#include "platform/WinControl.h"

class TForm : public TWinControl, public THandlerSource {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Outer bounds on the screen, frame included: the client area is smaller
  // by whatever frame the window manager adds.
  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const;
  int ClientHeight() const;

  void Show();
  void Close();
  bool Showing() const;

  // The handler of that name, as the layout binds events by name; throws
  // EReadError when the form has none.
  TNotifyEvent MethodAddress(std::string_view name) const override;

  // Raised when the window has closed.
  TSignal<>& ClosedSignal() { return closed_; }

  TNotifyEvent OnCreate;

 protected:
  // The derived form names its handlers and fields before loading.
  void RegisterMethod(std::string name, TNotifyEvent method);
  template <class T>
  void RegisterField(std::string name, T*& field) {
    fields_[std::move(name)] = [&field](TComponent* component) {
      field = dynamic_cast<T*>(component);
      return field != nullptr;
    };
  }

  // Builds the form from its layout (see TLayoutReader), its handlers
  // bounded by nesting, lets captions name their fields (FieldCaptions.h)
  // and orders its tabs; then OnCreate runs (DoCreate).
  void CreateFromLayout(std::string_view layout, std::string_view className, const TClassRegistry& classes,
                        THandlerNesting& nesting);

  // Runs OnCreate; a failure in it is reported and construction carries on.
  virtual void DoCreate();

 private:
  friend class FormReceiver;
  void Closed();
  void FitFrame();
  void FitClientInsideFrame();
  void FocusFirstControl();

  std::string caption_;
  std::map<std::string, TNotifyEvent, std::less<>> methods_;
  TFieldBinders fields_;
  TSignal<> closed_;
  // What the frame takes, last seen: in device pixels where the window is
  // placed in them (under X11 at a scale), else device-independent.
  int frameWidth_ = 0, frameHeight_ = 0;
  bool shownOnce_ = false;
};
