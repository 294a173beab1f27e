// TAB1_PAGE5, the page "nur ARTIKEL" of NORM_WND (form "TAB1_PAGE5"): its controls over the Qt-free
// ArticlePageModel (converter/pages/article_page_model.h), which holds every rule. GUI thread only.
#pragma once

#include "converter/pages/format_page.h"

namespace converter {

class TAB1_PAGE5 : public FormatPage {
  Q_OBJECT

 public:
  // INIT and POSTINIT: the controls, all locked.
  TAB1_PAGE5(QWidget* parent, PageOwner& owner, common::Context& context);

 private:
  void buildControls();
};

}  // namespace converter
