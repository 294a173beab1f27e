// The main window of QOR_VIEWER. For now the empty frame that the shell is built into.
#pragma once

#include <QMainWindow>

#include "common/context.h"

namespace viewer {

class STANDARDSHELLWINDOW : public QMainWindow {
  Q_OBJECT

 public:
  explicit STANDARDSHELLWINDOW(common::Context& context, QWidget* parent = nullptr);

 private:
  common::Context& m_context;
};

}  // namespace viewer
