/*
 * Holds the rules of the DATANORM page in stages: RDB1 opens the text options and CHK1, ticking
 * CHK1 fills the suppliers and opens the bill-of-material options, and a supplier beyond the first
 * entry opens CHK18, CHK20 and CHK23. Going back a stage locks and clears what depended on it. The
 * text code is checked on each edit before the window gets it, and report() collects the result.
 */
#include "converter/pages/datanorm_page_model.h"

#include <algorithm>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace converter {
namespace {

std::vector<std::string> datanormControls() {
  std::vector<std::string> names = {"RDB1", "SLE2", "CHK1"};
  for (int n : {7, 8, 9, 10, 12, 15, 18, 19, 20, 21, 22, 23, 26}) names.push_back("CHK" + std::to_string(n));
  names.insert(names.end(), {"CMB2", "FI1"});
  return names;
}

constexpr const char* kDefaultCode = "10";

const std::string kDependentOptionsNote =
    "wenn 'Präfix QOR' oder 'kein VUZE-Artikel' für GH-Verknüpfung erstellen markiert ist, muss auch über die "
    "VUZE/GH-Nummer verknüpft werden.";

}  // namespace

// Returns the message for a faulty code, or an empty text. "72" breaks both rules and gives both
// lines, "12" only the second; an empty code passes, and a single digit is held to the first rule
// alone.
std::string datanormTextCodeFault(std::string_view code) {
  std::string message;
  if (!code.empty() && common::val(code.substr(0, 1)) > 6) {
    message = "die erste Ziffer darf nur 0 bis 6 enthalten\r\n";
  }
  if (code.size() == 2 && common::val(code.substr(1, 1)) > 1) message += "die zweite Ziffer darf nur 0 oder 1 enthalten";
  return message;
}

DatanormPageModel::DatanormPageModel(PageOwner& owner, common::Context& context)
    : PageModel(owner, context, {}, datanormControls(), 1) {
  setText("SLE2", kDefaultCode);
  setEnabled("CHK21", true);
  setTicked("CHK21", true);
  RESETALL(true, true);
}

// Works on the range without CHK21, which keeps its own state. 1 to 26 becomes 1 to 20 and 22 to
// 26; 1 to 20 leaves the second range empty (22 to 20).
void DatanormPageModel::clearOptions(int first, int last, bool enable, bool clear) {
  clearControl(first, std::min(last, 20), "CHK", enable, clear);
  clearControl(std::max(first, 22), last, "CHK", enable, clear);
}

void DatanormPageModel::SETRDB() { setEnabled("RDB1", true); }

void DatanormPageModel::RESETALL(bool lock, bool clear) {
  if (lock) {
    clearControl(1, 1, "RDB", false, clear);
    clearOptions(1, 26, false, clear);
    setEnabled("CMB2", false);
    setFactor("1,000");
    setTicked("FI1", false);
    return;
  }
  setEnabled("RDB1", true);
  clearOptions(1, 20, true, false);
  setEnabled("CMB2", true);
  // The range above has just opened CHK18 and CHK20 too. They are closed again here and come back
  // only with a linked supplier, by the test that follows.
  clearControl(18, 18, "CHK", false, true);
  clearControl(20, 20, "CHK", false, true);
  if (ticked("CHK12") && supplierEntry() > 1) setSupplierOptions(true);
  if (m_context.switches.billOfMaterial) {
    setEnabled("CHK26", true);
  } else {
    setEnabled("CHK1", false);
    setEnabled("CMB2", false);
  }
}

void DatanormPageModel::BUTTONCLICK(const std::string& name) {
  // The tick has already changed when the click arrives, so this is the new state.
  const bool now = ticked(name);
  if (name == "RDB1") {
    m_owner.SPERROK();
    clearOptions(1, 26, false, true);
    setEnabled("CMB2", false);
    setEnabled("CHK15", true);
    setEnabled("SLE2", true);
    setWritable("SLE2", true);
    setEnabled("CHK1", true);
    setTicked("FI1", true);
  } else if (name == "CHK1") {
    clickBillOfMaterial();
  } else if (name == "CHK12") {
    // CHK18, CHK20 and CHK23 need the link that CHK12 stands for, so unticking it is undone while
    // one of them is ticked.
    if (!now && (ticked("CHK18") || ticked("CHK20") || ticked("CHK23"))) {
      m_context.prompter().information("Hinweis", kDependentOptionsNote);
      setTicked("CHK12", true);
    }
  } else if (name == "CHK15") {
    // Replaces whatever code was typed: "11" while CHK15 is ticked, "10" after. CHK22 is available
    // only without CHK15.
    setText("SLE2", now ? "11" : kDefaultCode);
    if (now) setTicked("CHK22", false);
    setEnabled("CHK22", !now);
  } else if (name == "CHK18" && now) {
    setTicked("CHK20", false);
  } else if (name == "CHK19") {
    setFactor(now ? m_context.settings.BZFAKT : "1,000");
  } else if ((name == "CHK20" || name == "CHK23") && now) {
    // CHK20 and CHK23 exclude each other: ticking one unticks the other.
    setTicked(name == "CHK20" ? "CHK23" : "CHK20", false);
  }
}

void DatanormPageModel::clickBillOfMaterial() {
  if (!ticked("CHK1")) {
    // The range starts at 2 so that CHK1, the box just clicked, stays open.
    clearOptions(2, 26, false, true);
    setEnabled("CMB2", false);
    setEnabled("CHK15", true);
    emptySuppliers();
    return;
  }
  fillSuppliers();
  setTicked("FI1", false);
  clearOptions(2, 26, true, false);
  setEnabled("CMB2", true);
  // CHK12 is fixed as ticked at this point.
  setEnabled("CHK12", false);
  setTicked("CHK12", true);
  clearControl(18, 18, "CHK", false, true);
  // Covers CHK20, CHK22 and CHK23, since clearOptions skips 21. With CHK18 they had been opened by
  // the wide range above; the supplier choice reopens all but CHK22.
  clearOptions(20, 23, false, true);
  setTicked("CHK26", true);
}

void DatanormPageModel::setSupplierOptions(bool enable) {
  for (const char* option : {"CHK18", "CHK20", "CHK23"}) {
    if (!enable) setTicked(option, false);
    setEnabled(option, enable);
  }
}

// Entry 0 or 1 locks and unticks the three options; from entry 2 on they are open.
void DatanormPageModel::LISTBOXSELECT() { setSupplierOptions(supplierEntry() > 1); }

void DatanormPageModel::EDITCHANGE(const std::string& name) {
  if (name != "SLE2") return;
  const std::string fault = datanormTextCodeFault(text("SLE2"));
  if (!fault.empty()) {
    m_context.prompter().information("Fehler", fault);
    // The default goes in before the call below, so the window never gets a rejected code: after
    // "72" it is told "10".
    setText("SLE2", kDefaultCode);
  }
  m_owner.SETDATATEXTKENNUNG(text("SLE2"));
}

common::exports::PageReport DatanormPageModel::report() const {
  common::exports::PageReport report = controlsReport();
  if (ticked("RDB1")) {
    // With a bill of material the record kinds gain a "J" and the article kinds are set; without
    // RDB1 none of these fields is touched here.
    const bool bill = ticked("CHK1");
    report.version = "DATA4";
    report.recordKinds = bill ? "TABZCJ" : "TABZC";
    if (bill) report.articleKinds = "ABZ";
  }
  report.articlePool = supplierText();
  report.articlePoolIndex = supplierEntry();
  report.factor = factorText();
  report.textCode = text("SLE2");
  return report;
}

}  // namespace converter
