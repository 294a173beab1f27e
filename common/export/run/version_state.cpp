/*
 * A page's report is first copied into the state, and only then are the box visibility and the
 * start number decided, since those decisions query the state's buttons and options. The page
 * itself is not part of the report, so state.page must be set beforehand. SATZART works separately
 * on the two kinds texts that a report overwrites.
 */
#include "common/export/run/version_state.h"

#include <algorithm>

#include "common/strings/text.h"

namespace common::exports {
namespace {

bool projectNumberHasTwoDots(const ConverterState& state) {
  if (state.APROJEKT.size() < 4) return false;
  const std::string& number = state.APROJEKT[3].first;
  // "24.01.005" qualifies, "24.01" does not.
  return std::count(number.begin(), number.end(), '.') == 2;
}

}  // namespace

VersionOutcome SETVERSIONOK(ConverterState& state, const PageReport& report, std::string_view startField,
                            bool serviceMode) {
  state.LBUTTON = report.buttons;
  state.LCHECKBOX = report.options;
  state.CCMB2TEXT = report.articlePool;
  state.NCMB2ITEM = report.articlePoolIndex;
  ConverterDisplays& shown = state.displays;
  shown.formatVersion = report.version;
  shown.recordKinds = report.recordKinds;
  shown.articleKinds = report.articleKinds;
  shown.nextStep = report.guidance;
  state.CBAUFAKTOR = report.factor;
  state.CDATATXTK = alltrim(report.textCode);
  state.LOK = true;

  VersionOutcome outcome;
  const bool rire2000 = state.page == FormatPage::RireEldanorm && state.button(1);
  outcome.htmlBoxShown = serviceMode && rire2000;
  outcome.extraInfoBoxShown = rire2000 && state.checkBox(1) && state.checkBox(10);

  const bool articles = state.page == FormatPage::Articles;
  outcome.startNumber = std::string(startField);
  // The first matching branch wins. A GAEB version without a project falls through to the general
  // rules, and an empty field gives "001" before options 14 and 15 are looked at.
  if (startsWith(report.version, "GAEB") && !state.APROJEKT.empty()) {
    outcome.askStartNumber = !projectNumberHasTwoDots(state);
  } else if (articles && state.button(4)) {
    outcome.startNumber = "WRG";
  } else if (startField.empty()) {
    outcome.startNumber = "001";
  } else if (articles && state.button(3)) {
    const bool prices = state.checkBox(14);
    const bool texts = state.checkBox(15);
    if (prices && texts) outcome.startNumber = "003";
    else if (prices) outcome.startNumber = "001";
    else if (texts) outcome.startNumber = "002";
  }
  if (!outcome.askStartNumber) outcome.startNumber.clear();
  return outcome;
}

void SATZART(ConverterState& state, std::string_view letter, std::string_view target) {
  std::string& shown = target == "Z" ? state.displays.recordKinds : state.displays.articleKinds;
  // The search is for the whole of letter as a substring, so an empty letter also changes nothing.
  if (shown.find(letter) != std::string::npos) return;
  shown = alltrim(shown) + std::string(letter);
}

}  // namespace common::exports
