// The article page TAB1_PAGE5 without its widgets: the article list of a supplier as text or CSV, its price
// file (DATPREIS) and the article-group file, the list's extra columns and price options and the supplier,
// with the rules by which a click, a supplier choice, the window's reset and its offer enable, tick and clear
// them, and the page's report. Nothing is offered while the context's material-output switch is off.
// Reads StartGH. GUI thread only.
#pragma once

#include "converter/pages/page_model.h"

namespace converter {

class ArticlePageModel : public PageModel {
 public:
  // The page as created (POSTINIT): everything locked, no supplier.
  ArticlePageModel(PageOwner& owner, common::Context& context);

  void RESETALL(bool lock, bool clear) override;
  void SETRDB() override;

 protected:
  void BUTTONCLICK(const std::string& name) override;
  common::exports::PageReport report() const override;

 private:
  // The options of the list outputs (all but the raw-material amount), or of the price file.
  void openOptions(bool priceFile);
};

}  // namespace converter
