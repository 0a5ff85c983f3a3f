#include "platform/FieldCaptions.h"

#include <cstdlib>
#include <limits>

#include "platform/CustomEdit.h"
#include "platform/Label.h"

namespace {

// Where a caption must stand to name a field, in the layout's pixels. The
// stored layouts keep within these bounds; a caption further off names
// nothing, rather than a field it merely happens to be near.
//
// Just above: the field's top at most kAboveGap below the caption's bottom,
// the two left edges at most kAboveAlign apart.
constexpr int kAboveGap = 8;
constexpr int kAboveAlign = 4;
// Just before: the field's left edge at most kBeforeGap after the caption's
// right edge, the two vertical centres at most kBeforeAlign apart.
constexpr int kBeforeGap = 16;
constexpr int kBeforeAlign = 4;

bool IsTextField(const TControl* control) { return dynamic_cast<const TCustomEdit*>(control) != nullptr; }

// How far field lies from where label would caption it: just above it at
// the same left edge, or just before it on the same line; -1 for neither.
int CaptionDistance(const TLabel& label, const TControl& field) {
  const int below = field.Top() - (label.Top() + label.Height());
  if (below >= 0 && below <= kAboveGap && std::abs(field.Left() - label.Left()) <= kAboveAlign) return below;
  const int after = field.Left() - (label.Left() + label.Width());
  const int middle = (field.Top() + field.Height() / 2) - (label.Top() + label.Height() / 2);
  if (after >= 0 && after <= kBeforeGap && std::abs(middle) <= kBeforeAlign) return after;
  return -1;
}

}  // namespace

void LabelFieldsByPlace(TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    if (auto* container = dynamic_cast<TWinControl*>(parent.Controls(i))) LabelFieldsByPlace(*container);
    auto* label = dynamic_cast<TLabel*>(parent.Controls(i));
    if (!label || label->FocusControl()) continue;
    TWinControl* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (int j = 0; j < parent.ControlCount(); ++j) {
      TControl* field = parent.Controls(j);
      const int distance = IsTextField(field) ? CaptionDistance(*label, *field) : -1;
      if (distance >= 0 && distance < best) {
        best = distance;
        nearest = static_cast<TWinControl*>(field);
      }
    }
    if (nearest) label->SetFocusControl(nearest);
  }
}
