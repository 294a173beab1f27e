// The CSV page TAB1_PAGE4 without its widgets: the positions CSV, the search-tree CSV and the search tree's
// article-group file, their data, character-set, rate, text and note options and the search tree's field
// separator (SLE3, reported as the factor value), with the rules by which a click, the window's reset and
// its offer enable, tick and clear them, and the page's report. An edit of the separator reaches the window
// with the next click. Reads ToggleLohn and ToggleMat from the context. GUI thread only.
#pragma once

#include "converter/pages/page_model.h"

namespace converter {

class CsvPageModel : public PageModel {
 public:
  // The page as created (POSTINIT): the separator ";", "Hinweise in Leistungstexten übernehmen" ticked, all
  // else locked.
  CsvPageModel(PageOwner& owner, common::Context& context);

  void RESETALL(bool lock, bool clear) override;
  void SETRDB() override;

 protected:
  void BUTTONCLICK(const std::string& name) override;
  common::exports::PageReport report() const override;

 private:
  void lockSeparator(bool locked);
};

}  // namespace converter
