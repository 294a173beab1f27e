// The DATANORM page TAB1_PAGE2 without its widgets: the one variant DATANORM 4, its text code (two digits),
// the text, bill-of-material, link, time and price options and the article supplier, with the rules by
// which a click, a supplier choice, an edit of the code, the window's reset and its offer enable, tick and
// clear them, and the page's report. "Hinweise in Leistungstexten übernehmen" (CHK21) is ticked at creation
// and lies outside every clearing range, as on the RIRE and CSV pages. Reads StartGH, the construction-time
// factor BZFAKT and the material-output switch from the context. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "converter/pages/page_model.h"

namespace converter {

// The message a DATANORM text code earns: a first digit above 6 and a second digit above 1 each add their
// line; empty for a sound code (an empty one too).
std::string datanormTextCodeFault(std::string_view code);

class DatanormPageModel : public PageModel {
 public:
  // The page as created (POSTINIT): the code "10", CHK21 ticked, all else locked.
  DatanormPageModel(PageOwner& owner, common::Context& context);

  void RESETALL(bool lock, bool clear) override;
  void SETRDB() override;

 protected:
  void BUTTONCLICK(const std::string& name) override;
  void LISTBOXSELECT() override;
  void EDITCHANGE(const std::string& name) override;
  common::exports::PageReport report() const override;

 private:
  // CLEARCONTROL over the option boxes first..last, CHK21 left out.
  void clearOptions(int first, int last, bool enable, bool clear);
  void clickBillOfMaterial();
  void setSupplierOptions(bool enable);
};

}  // namespace converter
