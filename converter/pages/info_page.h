// TAB1_PAGE0, the page "INFO" of NORM_WND (form "Tab1_Page0"): the eight texts of the steps of a
// conversion, nothing else. GUI thread only.
#pragma once

#include <QWidget>

namespace converter {

class TAB1_PAGE0 : public QWidget {
  Q_OBJECT

 public:
  explicit TAB1_PAGE0(QWidget* parent);
};

}  // namespace converter
