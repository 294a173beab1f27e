// The position window as the text windows see it (a child registry and UPDATE, counted), and a registered
// child window that counts its PSHCANCEL.
#pragma once

#include <QWidget>

#include "ui/child_registry.h"

namespace testing_support {

class TextOwnerStub : public QWidget, public ui::ChildRegistry {
  Q_OBJECT

 public:
  int updates = 0;

 public slots:
  void UPDATE() { ++updates; }
};

class CancelCountingChild : public QWidget {
  Q_OBJECT

 public:
  int cancels = 0;

 public slots:
  void PSHCANCEL() { ++cancels; }
};

}  // namespace testing_support
