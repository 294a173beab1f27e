/*
 * Builds a fixed-size form whose label is too small for its caption, has it scaled, and checks
 * that its parts grew by common factors and that a second pass changes nothing.
 */
#include "ui/form_fit.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/caption_width.h"

namespace {

TEST(FormFit, AFormGrowsAsAWholeUntilEveryCaptionFits) {
  QWidget window;
  window.setFixedSize(300, 120);
  auto* label = new QLabel(QStringLiteral("Rohstoffgewicht des Artikels in Gramm"), &window);
  // 60 by 12 pixels are too few for this caption, which forces the scaling.
  label->setGeometry(10, 10, 60, 12);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(80, 10, 100, 20);
  auto* group = new QGroupBox(QStringLiteral("Preise"), &window);
  group->setGeometry(10, 40, 200, 70);
  auto* inGroup = new QPushButton(QStringLiteral("OK"), group);
  inGroup->setGeometry(10, 20, 60, 30);
  // A layout places its own controls: they neither count nor move.
  auto* laidOut = new QWidget(&window);
  laidOut->setGeometry(220, 40, 70, 70);
  auto* inLayout = new QLabel(QStringLiteral("eine Beschriftung, die kein Formular kennt"), laidOut);
  (new QVBoxLayout(laidOut))->addWidget(inLayout);

  const ui::FormScale scale = ui::fitFormToCaptions(window);
  EXPECT_GT(scale.x, 1.0);
  EXPECT_GE(label->width(), ui::captionWidth(*label));
  EXPECT_GE(label->height(), label->sizeHint().height());
  // With a factor of 1.5, for example, x goes from 80 to 120 and the window's width from 300 to
  // 450.
  EXPECT_EQ(edit->x(), static_cast<int>(std::lround(80 * scale.x))) << "the form keeps its proportions";
  EXPECT_EQ(inGroup->width(), static_cast<int>(std::lround(60 * scale.x)));
  EXPECT_EQ(window.width(), static_cast<int>(std::lround(300 * scale.x)));
  // Both limits have to move together with the size, or the window would be held at its old 300 by
  // 120.
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed form stays fixed";

  const QRect fitted = label->geometry();
  const ui::FormScale again = ui::fitFormToCaptions(window);
  // Exactly 1.0 is required: any larger factor would make the form grow with each call.
  EXPECT_EQ(again.x, 1.0);
  EXPECT_EQ(again.y, 1.0);
  EXPECT_EQ(label->geometry(), fitted) << "a form whose captions fit stays as it is";
}

}  // namespace
