/*
 * Collects the settings, folders and supplier list into one PfadValues that the window can show
 * without further lookups. The registry is read first, because nearly every later line takes its
 * text from the global settings that this fills. The tables and conversions above the loader tie
 * check boxes and radio buttons to those settings, for reading as well as for writing.
 */
#include "settings/paths/pfad_values.h"

#include "common/settings/settings_load.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "settings/startup/settings_startup.h"

namespace settings {

// The position in this table is also the index into PfadValues::switches and into the window's
// captions and check boxes, so a new order has to be made in all of them.
const std::array<SwitchBox, 7> kSwitchBoxes = {{{"CHK1", "StartWnd"},
                                                {"CHK2", "NullWert"},
                                                {"CHK4", "RohBezug"},
                                                {"CHK5", "NoRoLiPr"},
                                                {"CHK8", "WndMove"},
                                                {"CHK9", "QORVText"},
                                                {"CHK10", "Visual"}}};

// Returning a reference lets loading read and a click write through the same mapping. CHK10 has no
// test of its own: any name not listed ends at Visual.
bool& switchOf(common::Context& context, std::string_view control) {
  common::GlobalSettings& s = context.settings;
  if (control == "CHK1") return s.StartWnd;
  if (control == "CHK2") return s.NullWert;
  if (control == "CHK4") return s.RohBezug;
  if (control == "CHK5") return s.NoRoLiPr;
  if (control == "CHK8") return s.WndMove;
  if (control == "CHK9") return context.switches.preText;
  return s.Visual;
}

namespace {
constexpr std::array<const char*, 6> kOfficeVersions = {"97", "03", "07", "10", "13", "16"};
}

int officeRadio(std::string_view version) {
  // Starts at 1 because "97" gets the same answer as an unknown version, the 1 below. "10" is
  // found at index 3 and gives radio 4.
  for (std::size_t i = 1; i < kOfficeVersions.size(); ++i) {
    if (version == kOfficeVersions[i]) return static_cast<int>(i) + 1;
  }
  return 1;
}

// A number outside 1 to 6 gives "97", the counterpart of officeRadio's fallback.
std::string officeVersionOfRadio(int radio) {
  return radio >= 1 && radio <= 6 ? kOfficeVersions[static_cast<std::size_t>(radio) - 1] : kOfficeVersions[0];
}

PfadValues loadPfadValues(common::Context& context, int shownDecimals) {
  using common::alltrim;
  PfadValues v;
  v.caption = std::string(kProgramName) + " * Version " + context.profile.version +
              " * aktueller Daten-Pfad = " + context.folders.data.string();
  common::REGDATENAUSLESEN(context);
  common::GlobalSettings& s = context.settings;
  v.office = s.OfficeVers;

  v.dataPath = alltrim(context.folders.data.string());
  v.textProgram = alltrim(s.TextProg);
  v.excelProgram = alltrim(s.ExcelPrgPath);
  v.tempPath = alltrim(context.folders.temp.string());
  v.tableProgram = alltrim(s.TabellenProg);
  // The default goes into the global settings and not just into the shown text, so later readers
  // of the settings get it too. StartGH is treated the same way below.
  if (s.URLRohWWW.empty()) s.URLRohWWW = common::kDefaultURLRohWWW;
  v.quotationPage = alltrim(s.URLRohWWW);

  for (std::size_t n = 0; n < v.raw.size(); ++n) {
    const common::RawMaterials& raw = s.rawMaterials;
    // A row without a kind leaves its quotation field disabled.
    v.raw[n] = {raw.basis[n].kind, raw.basis[n].basis, common::numberText(raw.quotations[n].quotation, shownDecimals),
                !raw.basis[n].kind.empty()};
  }
  const common::WordParameters& w = s.word;
  v.word = {alltrim(w.format), alltrim(w.font),  alltrim(w.fontSize), alltrim(w.top),
            alltrim(w.bottom), alltrim(w.left), alltrim(w.right),    alltrim(w.tabs)};

  if (s.StartGH.empty()) s.StartGH = "1";
  v.lohn1 = alltrim(s.LOHN1);
  v.lohn2 = alltrim(s.LOHN2);
  v.zu1 = alltrim(s.ZU1);
  v.zu2 = alltrim(s.ZU2);
  v.pk1 = alltrim(s.PK1);
  v.pk2 = alltrim(s.PK2);
  v.mwst = alltrim(s.MWST);
  v.decimals = std::to_string(s.Nachkomma);
  v.bzfakt = s.BZFAKT.empty() ? "1,000" : alltrim(s.BZFAKT);
  v.currency = s.Waehrung;

  for (std::size_t i = 0; i < kSwitchBoxes.size(); ++i) v.switches[i] = switchOf(context, kSwitchBoxes[i].control);
  v.officeRadio = officeRadio(s.OfficeVers);

  v.suppliers = common::HOL_GHKZ_RECORDS(context);
  // The index is asked for only when there are rows; otherwise -1 stays, which a combo box takes
  // as no selection.
  if (!v.suppliers.empty()) {
    v.selectedSupplier = static_cast<int>(common::startSupplierIndex({s.StartGH}, v.suppliers.size()));
  }
  return v;
}

}  // namespace settings
