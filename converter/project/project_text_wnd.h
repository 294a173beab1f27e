// The converter's form of the text window INFO_WND: the head of an imported project template (number,
// title, date and text lines, common/export/project/project_choice.h) in a modeless window of its own, without
// the display check boxes, design size 656 × 258. Not registered with its owner and nothing sent to it; the
// geometry is stored under "INFO_WND" as the viewer's text window stores it. GUI thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/windows/info_wnd.h"

namespace converter {

class ProjectTextWindow : public ui::INFO_WND {
  Q_OBJECT

 public:
  ProjectTextWindow(QWidget* owner, common::Context& context);

  // Caption and text of the head; always true.
  bool SETUP(const std::vector<std::pair<std::string, std::string>>& head);
  Q_INVOKABLE void PSHCANCEL() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void placeControls();
};

}  // namespace converter
