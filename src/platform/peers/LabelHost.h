#pragma once
// Platform-internal: the widget behind a label. A label of Qt's, so that
// assistive technology finds the caption (its text) and the control it names
// (its buddy); it paints the caption itself, with no background, in the
// colour the label gives it. The label has nothing to decide while it is
// painted, so it hands its peer what the paint needs instead of receiving
// events.

#include <QLabel>

#include "platform/Colors.h"

class LabelHost : public QLabel {
 public:
  LabelHost() { setTextFormat(Qt::PlainText); }

  // The caption's colour while the label is enabled: its font's.
  void SetTextColor(TColor color) { textColor_ = color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor textColor_ = clWindowText;
};
