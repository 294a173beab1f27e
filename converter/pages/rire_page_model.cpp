/*
 * Holds the rules of the RIRE page as changes to named controls, without touching a widget. A
 * click arrives in BUTTONCLICK, which handles the simple options itself and passes variants, the
 * bill of material and the number link to their own methods. The choices build on each other: a
 * variant clears the options and opens CHK1, CHK1 opens the supplier list, and the supplier entry
 * decides on CHK18, CHK20 and CHK24. report() finally turns the ticks into version and record
 * codes. CHK21 stands apart and is skipped by the ranges that lock or clear.
 */
#include "converter/pages/rire_page_model.h"

namespace converter {
namespace {

// Yields 25 names: four variants, CHK1, eighteen options from CHK7 to CHK25 without CHK15, the
// supplier list and the arrow. The number ranges used below also run over numbers that have no
// control here, such as CHK2 to CHK6.
std::vector<std::string> rireControls() {
  std::vector<std::string> names = {"RDB1", "RDB2", "RDB3", "RDB4", "CHK1"};
  for (int n = 7; n <= 25; ++n) {
    if (n != 15) names.push_back("CHK" + std::to_string(n));
  }
  names.insert(names.end(), {"CMB2", "FI1"});
  return names;
}

const std::string kDependentOptionsNote =
    "wenn 'Präfix QOR' oder 'kein/nur VUZE-Artikel' für GH-Verknüpfung erstellen markiert ist, muss auch über "
    "die VUZE/GH-Nummer verknüpft werden.";

}  // namespace

// The tick on CHK21 survives the RESETALL that follows, because the locking ranges there stop at
// 20 and resume at 22.
RirePageModel::RirePageModel(PageOwner& owner, common::Context& context, Today today)
    : PageModel(owner, context, std::move(today), rireControls(), 4) {
  setEnabled("CHK21", true);
  setTicked("CHK21", true);
  RESETALL(true, true);
}

int RirePageModel::offeredByDate() const { return m_today() > common::Date::fromYmd(2017, 6, 30) ? 2 : 4; }

void RirePageModel::SETRDB() {
  const int offered = m_context.settings.maintainerMode ? 4 : offeredByDate();
  clearControl(1, offered, "RDB", true, false);
  // Must follow clearControl, which has just enabled the whole range and would open RDB4 again. A
  // position number longer than eight characters rules out the 1987 variant, even in maintainer
  // mode.
  if (m_context.edition.POSNR_LAENGE > 8) setEnabled("RDB4", false);
}

// With lock set, everything but CHK21 is locked, and unticked only if clear is set too. Without
// lock the page is opened again around the ticks it still has, and clear has no effect.
void RirePageModel::RESETALL(bool lock, bool clear) {
  if (lock) {
    clearControl(1, 4, "RDB", false, clear);
    clearControl(1, 20, "CHK", false, clear);
    clearControl(22, 25, "CHK", false, clear);
    setEnabled("CMB2", false);
    setFactor("1,000");
    setTicked("FI1", false);
    return;
  }
  clearControl(1, offeredByDate(), "RDB", true, false);
  // The range opens more than the current choices allow, so the steps below take back what depends
  // on the supplier or the bill of material. CHK22, CHK23 and CHK25 lie outside it and are opened
  // one by one.
  clearControl(1, 21, "CHK", true, false);
  setEnabled("CMB2", true);
  if (ticked("RDB1")) {
    setEnabled("CHK23", true);
    setEnabled("CHK25", true);
  }
  for (const char* supplierOption : {"CHK18", "CHK20", "CHK24"}) {
    setTicked(supplierOption, false);
    // These three need both the link by number and a supplier entry above 1. They are unticked
    // first, so none stays ticked while locked.
    setEnabled(supplierOption, ticked("CHK12") && supplierEntry() > 1);
  }
  // A ticked CHK22 shows that the time link was in use before the lock, so it becomes changeable
  // again. Unticked, it stays locked until clickLinkByNumber opens it.
  if (ticked("CHK22")) setEnabled("CHK22", true);
  if (!m_context.switches.billOfMaterial) {
    setEnabled("CHK1", false);
    setEnabled("CMB2", false);
  }
}

void RirePageModel::SPERRMITTEILUNG(const std::string& name) {
  const std::string method = name == "RDB3" ? "ZVEHNORM 10/94 -Eldanorm 05/90" : "RIRE-QOR 1987";
  m_context.prompter().information("Hinweis",
                                   "Die Methode " + method + " wird zum Ende des Ausgabezeitraums 2016/17 eingestellt !");
}

// Reads the tick as it stands after the click, so now is true when the option has just been
// switched on. The notice for the two expiring variants comes first and does not stop the choice.
void RirePageModel::BUTTONCLICK(const std::string& name) {
  if (!m_context.settings.maintainerMode && (name == "RDB3" || name == "RDB4")) SPERRMITTEILUNG(name);
  const bool now = ticked(name);
  if (name.rfind("RDB", 0) == 0) {
    clickVariant(name);
  } else if (name == "CHK1") {
    clickBillOfMaterial();
  } else if (name == "CHK11") {
    // CHK11 puts list and net prices into one file, which leaves CHK8, the choice between the two,
    // without a purpose. It is unticked and locked until CHK11 goes off.
    if (now) setTicked("CHK8", false);
    setEnabled("CHK8", !now);
  } else if (name == "CHK12") {
    clickLinkByNumber();
  } else if (name == "CHK18") {
    if (now) setTicked("CHK12", true);
    else if (!ticked("CHK20")) releaseTimeLink();
  } else if (name == "CHK19") {
    setFactor(now ? m_context.settings.BZFAKT : "1,000");
  } else if (name == "CHK20" || name == "CHK24") {
    if (now) {
      setTicked("CHK12", true);
      // CHK20 and CHK24 exclude each other. When one is unticked the other is already off, so only
      // CHK18 is left to ask about before the time link is released.
      setTicked(name == "CHK20" ? "CHK24" : "CHK20", false);
    } else if (!ticked("CHK18")) {
      releaseTimeLink();
    }
  } else if ((name == "CHK23" || name == "CHK25") && now) {
    setTicked(name == "CHK23" ? "CHK25" : "CHK23", false);
    const std::string version = name == "CHK23" ? "2000C vom Januar 2017" : "2000 D vom August 2018";
    const std::string imported = name == "CHK23" ? "(Import der Rohstoff-Korrekturwerte)"
                                                 : "(Import der Stundenverrechnung-Kennung/Beträge)";
    m_context.prompter().information("Hinweis", "Prüfen Sie, ob Ihre Software die ZVEHNORM-Version " + version +
                                                    " verarbeiten kann.\r\n" + imported +
                                                    "\r\nEs kann sonst zu Problemen in der Import-Schnittstelle "
                                                    "kommen.");
  }
}

// Clears the tick as well as locking, since RESETALL would take a tick left behind as a sign to
// open CHK22 again.
void RirePageModel::releaseTimeLink() {
  setTicked("CHK22", false);
  setEnabled("CHK22", false);
}

// Every change of variant starts from cleared options, so no tick from the previous variant
// reaches the report. Only CHK21 is kept.
void RirePageModel::clickVariant(const std::string& name) {
  m_owner.SPERROK();
  clearControl(1, 20, "CHK", false, true);
  clearControl(22, 25, "CHK", false, true);
  setEnabled("CMB2", false);
  setTicked("FI1", false);
  // The 1987 variant has neither a bill of material nor options, so all of them stay locked and
  // the arrow stays off.
  if (name == "RDB4") return;
  setEnabled("CHK1", true);
  setTicked("FI1", true);
  if (name == "RDB1") {
    for (const char* option : {"CHK13", "CHK14", "CHK17", "CHK23", "CHK25"}) setEnabled(option, true);
  }
}

void RirePageModel::clickBillOfMaterial() {
  if (!ticked("CHK1")) {
    // These ranges spare CHK13, CHK14, CHK17, CHK23 and CHK25, which clickVariant opens for RDB1
    // even without a bill of material.
    clearControl(2, 12, "CHK", false, true);
    clearControl(15, 16, "CHK", false, true);
    clearControl(18, 20, "CHK", false, true);
    clearControl(22, 22, "CHK", false, true);
    setEnabled("CMB2", false);
    emptySuppliers();
    return;
  }
  setTicked("FI1", false);
  fillSuppliers();
  setTicked("CHK12", true);
  if (ticked("RDB1")) {
    clearControl(2, 20, "CHK", true, false);
    setEnabled("CHK23", true);
    setEnabled("CHK25", true);
  } else {
    // For the older variants CHK9 to CHK11, CHK13, CHK14 and CHK17 are left out and stay locked,
    // as clickVariant set them.
    clearControl(2, 8, "CHK", true, false);
    setEnabled("CHK12", true);
    clearControl(15, 16, "CHK", true, false);
    clearControl(18, 20, "CHK", true, false);
  }
  setEnabled("CMB2", true);
  // The ranges above have just opened CHK18 and CHK20 as well. Both are closed again here, because
  // only a supplier choice in LISTBOXSELECT may open them.
  clearControl(18, 18, "CHK", false, true);
  clearControl(20, 20, "CHK", false, true);
}

void RirePageModel::clickLinkByNumber() {
  const bool now = ticked("CHK12");
  // The time link by number is offered only with the 01/96 variant and only while CHK12 is ticked.
  if (ticked("RDB2") && now) {
    setEnabled("CHK22", true);
  } else {
    releaseTimeLink();
  }
  // CHK18, CHK20 and CHK24 depend on the link by number. While one of them is ticked, unticking
  // CHK12 brings the note and the tick is put back.
  if (!now && (ticked("CHK18") || ticked("CHK20") || ticked("CHK24"))) {
    m_context.prompter().information("Hinweis", kDependentOptionsNote);
    setTicked("CHK12", true);
  }
}

// Without RDB1 or RDB2 a supplier choice changes nothing. An entry of 1 or below unticks and locks
// the three dependent options; a higher one opens them but leaves their ticks alone.
void RirePageModel::LISTBOXSELECT() {
  if (!ticked("RDB1") && !ticked("RDB2")) return;
  const bool wholesaler = supplierEntry() > 1;
  for (const char* option : {"CHK18", "CHK20", "CHK24"}) {
    if (!wholesaler) setTicked(option, false);
    setEnabled(option, wholesaler);
  }
}

// Example: RDB1 with CHK1, CHK23 and CHK10 ticked gives version "2000C", record kinds "CIMPT" and
// article kinds "IHPTZ". Without CHK10 the T drops out, and without CHK1 the record kinds are
// "IPT" and the article kinds are not set here.
common::exports::PageReport RirePageModel::report() const {
  common::exports::PageReport report = controlsReport();
  const bool bill = ticked("CHK1");
  if (ticked("RDB1")) {
    report.version = std::string("2000") + (ticked("CHK25") ? "D" : ticked("CHK23") ? "C" : "A");
    report.recordKinds = bill ? "CIMPT" : "IPT";
    if (bill) report.articleKinds = ticked("CHK10") ? "IHPTZ" : "IHPZ";
  } else if (ticked("RDB2") || ticked("RDB3")) {
    report.version = ticked("RDB2") ? "0196" : "1094";
    report.recordKinds = bill ? "NHTMEC" : "NHT";
    if (bill) report.articleKinds = "ABZ";
  } else if (ticked("RDB4")) {
    report.version = "QOR87";
    report.recordKinds = "PT";
  }
  report.articlePool = supplierText();
  report.articlePoolIndex = supplierEntry();
  report.factor = factorText();
  return report;
}

}  // namespace converter
