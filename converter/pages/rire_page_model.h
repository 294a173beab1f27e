// The RIRE-ELDANORM page TAB1_PAGE1 without its widgets: the four ZVEHNORM/ELDANORM variants (2000 A,
// 01/96, 10/94, 1987), the bill of material, the article supplier and the text, link, time and price
// options, with the rules by which a click, a supplier choice, the window's reset and its offer enable,
// tick and clear them, and the page's report. Reads the service mode, StartGH, the construction-time factor
// BZFAKT, the catalogue's position-number length and the material-output switch from the context.
// GUI thread only.
#pragma once

#include "converter/pages/page_model.h"

namespace converter {

class RirePageModel : public PageModel {
 public:
  // The page as created (POSTINIT): "Hinweise in Leistungstexten übernehmen" ticked, all else locked.
  RirePageModel(PageOwner& owner, common::Context& context, Today today);

  void RESETALL(bool lock, bool clear) override;
  void SETRDB() override;

 protected:
  void BUTTONCLICK(const std::string& name) override;
  void LISTBOXSELECT() override;
  common::exports::PageReport report() const override;

 private:
  // The end-of-method notice of the 10/94 and 1987 variants.
  void SPERRMITTEILUNG(const std::string& name);
  void clickVariant(const std::string& name);
  void clickBillOfMaterial();
  void clickLinkByNumber();
  void releaseTimeLink();
  // The highest variant the date offers outside the service mode: all four up to 30.06.2017, then two.
  int offeredByDate() const;
};

}  // namespace converter
