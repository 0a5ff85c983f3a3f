#pragma once
// A top-level window. Closing the application's main form ends the program.

#include <string>

#include "platform/WinControl.h"

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Outer bounds, frame included, on the screen.
  void SetBounds(int left, int top, int width, int height) override;

  void Show();
  void Close();
  bool Showing() const;

  TNotifyEvent OnCreate;

 protected:
  // Runs OnCreate; a failure in it is reported and construction carries on.
  virtual void DoCreate();

 private:
  friend class FormHost;
  void Closed();
  std::string caption_;
};
