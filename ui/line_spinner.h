// The spinner that moves a row of a list: its up arrow (and the Up key) lowers the row number, so the row
// moves up the list as the arrow points.
#pragma once

#include <QSpinBox>

namespace ui {

class LineSpinner final : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

  void stepBy(int steps) override { QSpinBox::stepBy(-steps); }

 protected:
  StepEnabled stepEnabled() const override {
    StepEnabled enabled = StepNone;
    if (value() > minimum()) enabled |= StepUpEnabled;
    if (value() < maximum()) enabled |= StepDownEnabled;
    return isReadOnly() ? StepNone : enabled;
  }
};

}  // namespace ui
