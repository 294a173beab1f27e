// The spinner that moves a project line: its up arrow (and the Up key) lowers the line number, so a line
// moves up the list as the arrow points.
#pragma once

#include <QSpinBox>

namespace viewer {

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

}  // namespace viewer
