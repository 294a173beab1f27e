// TAB1_PAGE2, the page "DATANORM" of NORM_WND (form "Tab1_Page2"): its controls over the Qt-free
// DatanormPageModel (converter/pages/datanorm_page_model.h), which holds every rule. GUI thread only.
#pragma once

#include "converter/pages/format_page.h"

namespace converter {

class TAB1_PAGE2 : public FormatPage {
  Q_OBJECT

 public:
  // INIT and POSTINIT: the controls, the text code "10", "Hinweise in Leistungstexten übernehmen" ticked,
  // all else locked.
  TAB1_PAGE2(QWidget* parent, PageOwner& owner, common::Context& context);

 private:
  void buildControls();
};

}  // namespace converter
