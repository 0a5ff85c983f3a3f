#pragma once
// A strip of tabs above a page area that holds other controls. The user
// picks a tab with the mouse or, while the strip has the focus, with the
// arrow keys; the strip itself only reports the choice.

#include <optional>
#include <string>
#include <vector>

#include "platform/Rect.h"
#include "platform/Signal.h"
#include "platform/TabLayout.h"
#include "platform/WinControl.h"

class TTabControl : public TWinControl {
 public:
  explicit TTabControl(TComponent* owner);

  const std::vector<std::string>& Tabs() const { return tabs_; }
  // A selection that the new tabs no longer cover becomes -1.
  void SetTabs(std::vector<std::string> tabs);
  void AddTab(std::string label);

  // What assistive technology calls tab index: its label unless the program
  // gave a fuller name (a label may be abbreviated to fit).
  std::string TabAccessibleName(int index) const;
  // Fuller names by tab, from the first; a tab past their end, or with an
  // empty one, is called by its label. New tabs (SetTabs) drop them.
  void SetTabAccessibleNames(std::vector<std::string> names) { tabAccessibleNames_ = std::move(names); }

  // Wrap the tabs onto as many rows as the width needs.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multiLine);

  // The selected tab counted from 0, or -1 for none. Writing it selects
  // silently; an index outside the tabs is ignored.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);

  // Where tab index is drawn, in the strip's own pixels; empty when there is
  // no such tab.
  TRect TabRect(int index) const;
  // The tab under a point of the strip, or -1.
  int IndexOfTabAt(int x, int y) const;
  int RowCount() const;
  // The page area inside its frame, below the tabs.
  TRect DisplayRect() const;

  // The user's choice of tab index, as a click on it makes it: selects and
  // reports, unless it is already selected or there is no such tab.
  void SelectByUser(int index);

  // Raised after the user has selected another tab; TabIndex is the new one.
  TNotifyEvent OnChange;
  // Raised after every change of TabIndex, written or chosen (before
  // OnChange), for observers that follow the selection, such as assistive
  // technology.
  TSignal<> TabIndexChanged;
  // Raised when a key that moves the selection could not (the first or the
  // last tab was selected), for observers that tell the user nothing moved.
  TSignal<> MoveRefused;

 protected:
  virtual void Change();
  void KeyDown(TKey& key, TShift shift) override;

 private:
  friend class TabControlReceiver;
  // Where the tabs go at the widget's current width. Measuring every label
  // is too dear for every hit test and paint, so the result is kept until
  // what it depends on changes; the width is compared on use, since Qt
  // delays the resize of a hidden widget.
  const TTabArrangement& Arrangement() const;
  void Rearrange() { arrangement_.reset(); }
  int PageTop() const;
  void Select(int index);

  std::vector<std::string> tabs_;
  std::vector<std::string> tabAccessibleNames_;
  bool multiLine_ = false;
  int tabIndex_ = -1;

  struct Arranged {
    int width;
    TTabArrangement tabs;
  };
  mutable std::optional<Arranged> arrangement_;
};
