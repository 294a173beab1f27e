// The GAEB page TAB1_PAGE3 without its widgets: twelve variants, the formats GAEB 90 (buttons 6 to 9),
// GAEB 2000 (11 to 14) and GAEB DA XML (21 to 24) each in the phases DA81, DA83, DA84 and DA86, and the text,
// quantity, number, heading, nesting, note and sorting options, with the rules by which a click, the window's
// reset and its offer enable, tick and clear them, and the page's report. The blank-suppression switch the
// GAEB writers read (ConverterState::suppressBlanks) is TRUE exactly while "Leerzeichen unterdrücken
// ( Schachtelung )" (CHK14) is ticked. GUI thread only.
#pragma once

#include "converter/pages/page_model.h"

namespace converter {

class GaebPageModel : public PageModel {
 public:
  // The page as created (POSTINIT): CHK16 and CHK21 ticked, all else locked, the switch off. The switch
  // outlives the page.
  GaebPageModel(PageOwner& owner, common::Context& context, bool& blankSuppression);

  void RESETALL(bool lock, bool clear) override;
  void SETRDB() override;

 protected:
  void BUTTONCLICK(const std::string& name) override;
  common::exports::PageReport report() const override;

 private:
  bool& m_blankSuppression;
};

}  // namespace converter
