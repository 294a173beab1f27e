/*
 * Measures how much room the captions of a form need and enlarges the whole form to suit.
 * formControls picks the widgets the window places by geometry, captionScale turns their needs
 * into one factor across and one down, and scaleForm applies both to controls and window.
 * Measuring has to come before scaling, because the factors relate to the present sizes.
 */
#include "ui/form_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/caption_width.h"

namespace ui {
namespace {

// A control the window places by its geometry: every widget up to the window lies in a parent without a
// layout.
bool placedByForm(const QWidget& window, const QWidget& control) {
  for (const QWidget* up = &control; up != &window; up = up->parentWidget()) {
    const QWidget* parent = up->parentWidget();
    // A layout anywhere on the way up would undo a geometry set here, and a child that is a window
    // of its own has its own form.
    if (!parent || parent->layout() || up->isWindow()) return false;
  }
  return true;
}

std::vector<QWidget*> formControls(const QWidget& window) {
  std::vector<QWidget*> controls;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (placedByForm(window, *control)) controls.push_back(control);
  }
  return controls;
}

bool captioned(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return !label->text().isEmpty();
  // A push button with only a picture has no caption to measure, while check boxes and radio
  // buttons count even without text.
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) return !button->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(&control) != nullptr;
}

int scaled(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

}  // namespace

FormScale captionScale(const QWidget& window) {
  FormScale scale;
  const std::vector<QWidget*> controls = formControls(window);
  for (const QWidget* control : controls) {
    // Controls without an extent are skipped, as their size is the divisor below.
    if (!captioned(*control) || control->width() <= 0 || control->height() <= 0) continue;
    scale.x = std::max(scale.x, static_cast<double>(captionWidth(*control)) / control->width());
  }
  // The second pass needs the final scale.x, since a wrapping label breaks by its new width. If an
  // 80 wide control needs 100, scale.x is 1.25 and a label 200 wide is measured at 250.
  for (const QWidget* control : controls) {
    if (!captioned(*control) || control->width() <= 0 || control->height() <= 0) continue;
    const auto* label = qobject_cast<const QLabel*>(control);
    const int needed = label && label->wordWrap() ? label->heightForWidth(scaled(control->width(), scale.x))
                                                  : control->sizeHint().height();
    scale.y = std::max(scale.y, static_cast<double>(needed) / control->height());
  }
  return scale;
}

FormScale fitFormToCaptions(QWidget& window) {
  const FormScale scale = captionScale(window);
  scaleForm(window, scale);
  return scale;
}

void scaleForm(QWidget& window, FormScale scale) {
  if (scale.x == 1.0 && scale.y == 1.0) return;
  for (QWidget* control : formControls(window)) {
    const QRect place = control->geometry();
    control->setGeometry(scaled(place.x(), scale.x), scaled(place.y(), scale.y), scaled(place.width(), scale.x),
                         scaled(place.height(), scale.y));
  }
  const QSize size(scaled(window.width(), scale.x), scaled(window.height(), scale.y));
  if (window.minimumSize() == window.maximumSize()) {
    // With minimum equal to maximum a plain resize would have no effect, so both limits move
    // together.
    window.setFixedSize(size);
  } else {
    // A minimum above the new size would hold the window larger than asked.
    window.setMinimumSize(window.minimumSize().boundedTo(size));
    window.resize(size);
  }
}

}  // namespace ui
