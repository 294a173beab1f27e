// TAB1_PAGE4, the page "CSV" of NORM_WND (form "TAB1_PAGE4"): its controls over the Qt-free CsvPageModel
// (converter/pages/csv_page_model.h), which holds every rule. GUI thread only.
#pragma once

#include "converter/pages/format_page.h"

namespace converter {

class TAB1_PAGE4 : public FormatPage {
  Q_OBJECT

 public:
  // INIT and POSTINIT: the controls, the separator ";", "Hinweise in Leistungstexten übernehmen" ticked, all
  // else locked.
  TAB1_PAGE4(QWidget* parent, PageOwner& owner, common::Context& context);

 private:
  void buildControls();
};

}  // namespace converter
