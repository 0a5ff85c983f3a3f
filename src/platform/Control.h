#pragma once
// A visible control: position, size, visibility, font and colour, backed by
// one Qt widget that the platform creates and owns.

#include <functional>
#include <memory>

#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Keys.h"

class TControl;
class TWinControl;
// Platform-internal (peers/ControlWidgets.h): the widget behind a control.
struct TControlWidget;

// What a control asks of the control that holds it. A windowed control is
// such a parent; a control knows its parent only through this, so the base
// of the controls knows nothing of the kinds built on it.
class TControlParent {
 public:
  virtual TWinControl* AsWinControl() = 0;
  // Where the children's widgets go.
  virtual const TControlWidget& WidgetForChildren() const = 0;
  virtual const TFont& FontForChildren() const = 0;
  // The child comes and goes in the parent's list of controls.
  virtual void InsertControl(TControl& control) = 0;
  virtual void RemoveControl(TControl& control) = 0;

 protected:
  ~TControlParent() = default;
  // For the parent: its font changed, or it is going and the child stays.
  static void NotifyParentFont(TControl& child, const TFont& font);
  static void Orphan(TControl& child);
};

using TKeyEvent = std::function<void(TObject* sender, TKey& key, TShift shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char16_t& key)>;

class TControl : public TComponent {
 public:
  ~TControl() override;

  TWinControl* Parent() const { return parent_ ? parent_->AsWinControl() : nullptr; }
  virtual void SetParent(TControlParent* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool showHint) { showHint_ = showHint; }
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

  void Invalidate();  // asks for a repaint
  void Repaint();     // repaints now

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

 protected:
  // The derived control creates its widget and hands it over here.
  TControl(TComponent* owner, const TControlWidget& widget);

  virtual void Click();
  virtual void DblClick();
  // Brings the widget's look up to date after a font or colour change.
  virtual void FontChanged();
  virtual void ColorChanged();
  // The parent's font changed; followed while ParentFont is set.
  void ParentFontChanged(const TFont& font);

 private:
  friend class TControlParent;
  // The way to the widget inside the platform (WidgetOf).
  friend const TControlWidget& WidgetPart(const TControl& control) { return *control.widget_; }
  std::unique_ptr<TControlWidget> widget_;
  TControlParent* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool showHint_ = false;
  bool parentShowHint_ = true;
};
