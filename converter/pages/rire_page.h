// TAB1_PAGE1, the page "RIRE-ELDA-NORM" of NORM_WND (form "Tab1_Page1"): its controls over the Qt-free
// RirePageModel (converter/pages/rire_page_model.h), which holds every rule. GUI thread only.
#pragma once

#include "converter/pages/format_page.h"

namespace converter {

class TAB1_PAGE1 : public FormatPage {
  Q_OBJECT

 public:
  // INIT and POSTINIT: the controls, "Hinweise in Leistungstexten übernehmen" ticked, all else locked.
  TAB1_PAGE1(QWidget* parent, PageOwner& owner, common::Context& context, PageModel::Today today);

 private:
  void buildControls();
};

}  // namespace converter
