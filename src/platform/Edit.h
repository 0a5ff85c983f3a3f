#pragma once
// A single-line text box.

#include <string>

#include "platform/CustomEdit.h"

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner);

  // UTF-8. Writing replaces the shown text; a failure of the change handler
  // is reported, as for a typed change.
  void SetText(const std::string& text);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // The height follows the font: its cell height plus room for the frame
  // and a margin, 2 + 2 pixels above and below (21 for an 11 px font).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void FontChanged() override;
  void Loaded() override;

 private:
  int FittedHeight() const;

  bool readOnly_ = false;
  bool autoSize_ = true;
};
