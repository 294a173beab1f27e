/*
 * Decides which GAEB variants and options can be used and names the chosen variant in the report.
 * The page starts locked; SETRDB() or an unlocking RESETALL() opens the variants, and a click on
 * one opens the options it allows. Number ranges may span gaps, as clearControl() skips names the
 * page does not have. RESETALL() and BUTTONCLICK() both end by copying CHK14 into the window's
 * switch, because either may change that tick.
 */
#include "converter/pages/gaeb_page_model.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace converter {
namespace {

// The variants by button number: format columns GAEB 90, GAEB 2000, GAEB DA XML, phase rows DA81 to DA86.
constexpr int kGaeb90 = 6;
constexpr int kGaeb2000 = 11;
constexpr int kGaebXml = 21;
// The index is the offset from a column's first button: 23 is kGaebXml + 2, so DA84.
constexpr const char* kPhases[] = {"DA81", "DA83", "DA84", "DA86"};

std::vector<std::string> gaebControls() {
  std::vector<std::string> names;
  for (int first : {kGaeb90, kGaeb2000, kGaebXml}) {
    for (int phase = 0; phase < 4; ++phase) names.push_back("RDB" + std::to_string(first + phase));
  }
  for (int n : {10, 11, 12, 13, 14, 15, 16, 21}) names.push_back("CHK" + std::to_string(n));
  return names;
}

// Reads the digits after the prefix: "RDB23" with prefix 3 leaves "23".
int number(const std::string& name, std::size_t prefix) { return static_cast<int>(common::val(name.substr(prefix))); }

}  // namespace

GaebPageModel::GaebPageModel(PageOwner& owner, common::Context& context, bool& blankSuppression)
    : PageModel(owner, context, {}, gaebControls(), common::exports::kPageOptions),
      m_blankSuppression(blankSuppression) {
  for (const char* always : {"CHK16", "CHK21"}) {
    setEnabled(always, true);
    setTicked(always, true);
  }
  // Covers CHK10 to CHK15 only, so the two ticks above survive; it also sets the switch to off.
  RESETALL(true, true);
}

void GaebPageModel::SETRDB() { clearControl(kGaeb90, kGaebXml + 3, "RDB", true, false); }

// Unlocking keeps the ticks but opens only CHK15 among the locked options; CHK10 to CHK14 wait for
// a click on a variant.
void GaebPageModel::RESETALL(bool lock, bool clear) {
  if (lock) {
    clearControl(kGaeb90, kGaebXml + 3, "RDB", false, clear);
    clearControl(10, 15, "CHK", false, clear);
  } else {
    clearControl(kGaeb90, kGaebXml + 3, "RDB", true, false);
    setEnabled("CHK15", true);
  }
  m_blankSuppression = ticked("CHK14");
}

void GaebPageModel::BUTTONCLICK(const std::string& name) {
  if (common::startsWith(name, "RDB")) {
    m_owner.SPERROK();
    // Opens all six options first, then narrows them, so nothing stays locked from the previous
    // variant. GAEB 90 keeps CHK11 and CHK15; button 23 loses CHK10 and CHK12. Options still
    // allowed keep their ticks.
    clearControl(10, 15, "CHK", true, false);
    const int button = number(name, 3);
    if (button < kGaeb2000) {
      clearControl(10, 10, "CHK", false, true);
      clearControl(12, 14, "CHK", false, true);
    } else if (button == kGaebXml + 2) {
      clearControl(10, 10, "CHK", false, true);
      clearControl(12, 12, "CHK", false, true);
    }
  }
  m_blankSuppression = ticked("CHK14");
}

common::exports::PageReport GaebPageModel::report() const {
  common::exports::PageReport report = controlsReport();
  const std::pair<int, const char*> formats[] = {{kGaeb90, "GAEB 90-"}, {kGaeb2000, "GAEB 2000-"}, {kGaebXml, "GAEB XML-"}};
  for (const auto& [first, format] : formats) {
    for (int phase = 0; phase < 4; ++phase) {
      // With RDB23 pressed the version is "GAEB XML-DA84"; with none pressed it stays as
      // controlsReport() left it.
      if (ticked("RDB" + std::to_string(first + phase))) report.version = std::string(format) + kPhases[phase];
    }
  }
  return report;
}

}  // namespace converter
