#include "viewer/shell/shell_window.h"

namespace viewer {

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(common::Context& context, QWidget* parent)
    : QMainWindow(parent), m_context(context) {
  setObjectName("STANDARDSHELLWINDOW");
  setWindowTitle("QOR-Viewer");
  setMinimumSize(820, 450);
}

}  // namespace viewer
