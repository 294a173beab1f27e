// TAB1_PAGE3, the page "GAEB" of NORM_WND (form "TAB1_PAGE3"): its controls over the Qt-free GaebPageModel
// (converter/pages/gaeb_page_model.h), which holds every rule. GUI thread only.
#pragma once

#include "converter/pages/format_page.h"

namespace converter {

class TAB1_PAGE3 : public FormatPage {
  Q_OBJECT

 public:
  // INIT and POSTINIT: the controls, "Projekt sortieren und kumulieren" and "Hinweise in Leistungstexten
  // übernehmen" ticked, all else locked; blankSuppression (the window's switch) off.
  TAB1_PAGE3(QWidget* parent, PageOwner& owner, common::Context& context, bool& blankSuppression);

 private:
  void buildControls();
};

}  // namespace converter
