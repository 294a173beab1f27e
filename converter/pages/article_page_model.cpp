/*
 * Holds the rules of the article page as enabled and ticked states kept under control names. A
 * click on an output locks and clears the options, then opens those that output takes; report()
 * turns the ticked output into a version name and adds the supplier.
 */
#include "converter/pages/article_page_model.h"

#include "common/strings/text.h"

namespace converter {

ArticlePageModel::ArticlePageModel(PageOwner& owner, common::Context& context)
    : PageModel(owner, context, {},
                {"RDB1", "RDB2", "RDB3", "RDB4", "CMB2", "CHK10", "CHK11", "CHK14", "CHK15", "CHK19", "CHK20", "CHK21"},
                4) {
  RESETALL(true, true);
}

// Opens the outputs without changing their ticks, and does nothing while the switch is off.
void ArticlePageModel::SETRDB() {
  if (m_context.switches.billOfMaterial) clearControl(1, 4, "RDB", true, false);
}

void ArticlePageModel::openOptions(bool priceFile) {
  if (priceFile) {
    clearControl(14, 15, "CHK", true, false);
    return;
  }
  // CHK20 is left out of the range on purpose: it depends on CHK19, whose click opens it.
  clearControl(10, 19, "CHK", true, false);
  setEnabled("CHK21", true);
}

void ArticlePageModel::RESETALL(bool lock, bool clear) {
  // clear counts only together with lock; unlocking keeps the ticks.
  if (lock) {
    clearControl(1, 4, "RDB", false, clear);
    clearControl(10, 21, "CHK", false, clear);
    setEnabled("CMB2", false);
    return;
  }
  if (m_context.switches.billOfMaterial) {
    clearControl(1, 4, "RDB", true, false);
    setEnabled("CMB2", true);
  }
  openOptions(ticked("RDB3"));
}

void ArticlePageModel::BUTTONCLICK(const std::string& name) {
  if (common::startsWith(name, "RDB")) {
    m_owner.SPERROK();
    clearControl(10, 21, "CHK", false, true);
    setEnabled("CMB2", false);
    const bool materialOutput = m_context.switches.billOfMaterial;
    if (materialOutput) fillSuppliers();
    // The article-group file takes no options, so these and the supplier list stay locked.
    if (name == "RDB4") return;
    const bool priceFile = name == "RDB3";
    openOptions(priceFile);
    // Starts the price file with one price ticked, as the rule for CHK14 and CHK15 below demands.
    if (priceFile) setTicked("CHK14", true);
    setEnabled("CMB2", materialOutput);
  } else if (name == "CHK14" || name == "CHK15") {
    if (!ticked("CHK14") && !ticked("CHK15")) {
      m_context.prompter().information("Fehler", "Bei einer Preisdatei muss mindestens einer der Preise markiert sein.");
      // CHK15 is the one ticked again, whichever of the two was just cleared.
      setTicked("CHK15", true);
    }
  } else if (name == "CHK19") {
    const bool now = ticked("CHK19");
    if (!now) setTicked("CHK20", false);
    setEnabled("CHK20", now);
  }
}

common::exports::PageReport ArticlePageModel::report() const {
  common::exports::PageReport report = controlsReport();
  if (ticked("RDB1")) report.version = "ANSI_TXT_ART";
  else if (ticked("RDB2")) report.version = "ANSI_CSV_ART";
  else if (ticked("RDB3")) report.version = "DATPREIS";
  else if (ticked("RDB4")) report.version = "WARENGRUPPE";
  report.articlePool = supplierText();
  report.articlePoolIndex = supplierEntry();
  return report;
}

}  // namespace converter
