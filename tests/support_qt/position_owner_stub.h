// The position window as the calculation windows see it: a child registry and the operations they call,
// each counted or recorded.
#pragma once

#include <QStringList>
#include <QWidget>

#include "ui/child_registry.h"

namespace testing_support {

class PositionOwnerStub : public QWidget, public ui::ChildRegistry {
  Q_OBJECT

 public:
  int calculationReleased = 0;
  int ruleChanged = 0;
  int chapterReleased = 0;
  QStringList numbers;  // every LPOSANSLE in order

 public slots:
  void PSHKALKENABLE() { ++calculationReleased; }
  void BEZUGANAUS() { ++ruleChanged; }
  void PSHKAPENABLE() { ++chapterReleased; }
  void LPOSANSLE(const QString& number) { numbers << number; }
};

}  // namespace testing_support
