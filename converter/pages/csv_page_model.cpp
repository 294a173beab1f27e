/*
 * Holds the rules of the CSV page: a click on an output opens the options and the separator as
 * that output needs them, and report() names the ticked output. CHK21 lies outside the ranges used
 * here (10 to 15), so neither resets nor output clicks change it after the constructor.
 */
#include "converter/pages/csv_page_model.h"

namespace converter {

CsvPageModel::CsvPageModel(PageOwner& owner, common::Context& context)
    : PageModel(owner, context, {},
                {"RDB1", "RDB2", "RDB3", "SLE3", "CHK10", "CHK11", "CHK12", "CHK13", "CHK14", "CHK15", "CHK21"}, 3) {
  setText("SLE3", ";");
  setEnabled("CHK21", true);
  setTicked("CHK21", true);
  RESETALL(true, true);
}

void CsvPageModel::lockSeparator(bool locked) {
  setEnabled("SLE3", !locked);
  setWritable("SLE3", !locked);
}

void CsvPageModel::SETRDB() { clearControl(1, 3, "RDB", true, false); }

void CsvPageModel::RESETALL(bool lock, bool clear) {
  if (!lock) {
    clearControl(1, 3, "RDB", true, false);
    return;
  }
  // The outputs lose their tick even when clear is false; clear decides only about the options.
  clearControl(1, 3, "RDB", false, true);
  clearControl(10, 15, "CHK", false, clear);
  lockSeparator(true);
}

void CsvPageModel::BUTTONCLICK(const std::string& name) {
  if (name == "RDB1") {
    m_owner.SPERROK();
    clearControl(10, 15, "CHK", false, true);
    lockSeparator(true);
    // CHK10 and CHK15 stay locked, as does the separator; the two settings then preset the rate
    // choices.
    clearControl(11, 14, "CHK", true, false);
    if (m_context.settings.ToggleLohn) setTicked("CHK13", true);
    if (m_context.settings.ToggleMat) setTicked("CHK14", true);
  } else if (name == "RDB2" || name == "RDB3") {
    m_owner.SPERROK();
    clearControl(10, 12, "CHK", true, false);
    lockSeparator(false);
  } else if (name == "CHK10") {
    const bool now = ticked("CHK10");
    // CHK15 depends on CHK10: it is open only while CHK10 is ticked and loses its tick with it.
    if (!now) setTicked("CHK15", false);
    setEnabled("CHK15", now);
  }
}

common::exports::PageReport CsvPageModel::report() const {
  common::exports::PageReport report = controlsReport();
  if (ticked("RDB1")) report.version = "ANSI_CSV_LPos";
  else if (ticked("RDB2")) report.version = "CSV-Suchbaum";
  else if (ticked("RDB3")) report.version = "WRG-Suchbaum";
  report.factor = text("SLE3");
  return report;
}

}  // namespace converter
