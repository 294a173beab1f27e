/*
 * Turns the parameter dialog's inputs into changes of the main window's options, the context's
 * settings and the registry, without touching a control. PARA_SETUP gathers the starting values,
 * and the other calls each handle one user action. A supplier choice has two stages: PARA_SUPPLIER
 * changes the running program, and PARA_CLOSE later makes the choice permanent or takes it back.
 * For that the caller must keep the storedSupplier that PARA_SETUP returned and hand it to
 * PARA_CLOSE.
 */
#include "basic/parameters/para_values.h"

#include "common/catalog/work_tables.h"
#include "common/settings/registry.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace basic {
namespace {

// Case and outer blanks do not matter, so " true " is on; "0", "1" and an empty text are all off.
bool isOn(const std::string& text) { return common::upper(common::alltrim(text)) == "TRUE"; }

// The entry's number as the settings hold it ("1" for the first).
std::string entryNumber(int entry) { return std::to_string(entry + 1); }

// A field's number with the decimals setting's decimals; an empty field stays empty.
std::string amountText(const common::Context& context, std::string_view field) {
  const std::string text = common::alltrim(field);
  if (text.empty()) return {};
  return common::numberText(common::val(text), context.settings.Nachkomma);
}

// A stored amount as the fields show every number: with the decimal comma and the decimals it was written
// with ("55.00" shows "55,00"); a text without a digit as stored.
std::string shownAmount(const std::string& stored) {
  if (stored.find_first_of("0123456789") == std::string::npos) return stored;
  // The decimals come from the stored text, not from the decimals setting: "55.5" shows "55,5"
  // even when the setting is 2.
  return common::numberText(common::val(stored), common::placesOf(stored));
}

}  // namespace

ParaValues PARA_SETUP(common::Context& context) {
  // A value that comes back as blanks is trimmed to an empty text by the lambda below.
  const auto buffer = [](std::size_t length) { return std::string(length, ' '); };
  const common::ValueList read =
      common::GETREGISTRY(context, "", {{"Lohn", buffer(20)}, {"MatZu", buffer(20)}, {"Kalk", buffer(10)},
                                        {"PRGUpdate", buffer(10)}, {"RegPara", buffer(10)}});
  const auto value = [&read](std::size_t at) { return common::alltrim(read.at(at).second); };
  ParaValues values;
  values.lohn = shownAmount(value(0));
  values.matZu = shownAmount(value(1));
  const common::RawMaterials& raw = context.settings.rawMaterials;
  for (std::size_t n = 0; n < values.quotations.size(); ++n) {
    values.kinds[n] = raw.basis[n].kind;
    values.books[n] = common::R_NULL(raw.basis[n].basis);
    values.quotations[n] = common::R_NULL(raw.quotations[n].quotation);
  }
  // Entries 2 to 4 of the list read above are Kalk, PRGUpdate and RegPara, in the order of
  // kParaSwitches. A new registry value must not shift them.
  for (std::size_t n = 0; n < values.switches.size(); ++n) values.switches[n] = isOn(value(2 + n));
  values.decimals = std::to_string(context.settings.Nachkomma);
  // With the bill of material off, the supplier list stays empty and selected stays -1, which
  // makes PARA_CLOSE return without a question.
  if (context.switches.billOfMaterial) {
    for (const common::SupplierRow& row : common::HOL_GHKZ_RECORDS(context)) values.suppliers.push_back(row.text);
    values.storedSupplier = context.settings.StartGH;
    if (!values.suppliers.empty()) {
      // StartGH counts from 1 and the index from 0: with five suppliers "3" selects index 2, while
      // "0" and "9" select index 0.
      values.selected = static_cast<int>(
          common::startSupplierIndex(common::StartSupplier{values.storedSupplier}, values.suppliers.size()));
    }
  }
  return values;
}

bool PARA_SWITCH(common::Context& context, KapOptions& options, const ParaSwitch& box, bool ticked) {
  // Compares addresses, so box must be the element of kParaSwitches itself; a copy with the same
  // texts would not set options.kalk.
  if (&box == &kParaSwitches[0]) options.kalk = ticked;
  common::SAVEREG_EINZELWERT(context, "HKCU", "", box.value, ticked ? "TRUE" : "0");
  return box.renders;
}

// Wage, surcharge and quotations are taken over before the question is asked. The answer decides
// only whether the joined quotations also go to TRohNotiz, in the settings and in the registry.
std::pair<std::string, std::string> PARA_SAVE(common::Context& context, KapOptions& options,
                                              std::string_view lohn, std::string_view matZu,
                                              const std::array<std::string, 4>& quotations, bool changed) {
  options.lohn = amountText(context, lohn);
  options.matZu = amountText(context, matZu);
  common::RawMaterials& raw = context.settings.rawMaterials;
  for (std::size_t n = 0; n < quotations.size(); ++n) raw.quotations[n].quotation = common::val(quotations[n]);
  common::SAVEREGISTRY(context, "HKCU", "", {{"Lohn", options.lohn}, {"MatZu", options.matZu}});
  // Without a changed quotation the && stops here and no question appears.
  const bool takeAll =
      changed && context.prompter().question(
                     "Hinweis",
                     "Sie haben Einträge geändert.\r\nDer Lohn und der Materialzuschlag gilt nur für QOR-Rozez,\r\n"
                     "die Rohstoff-Tagesnotizen gelten für die gesamte QOR-Viewer-Familie.\r\n"
                     "Möchten Sie alle Änderungen übernehmen ?");
  if (takeAll) {
    std::string notes;
    for (std::size_t n = 0; n < raw.quotations.size(); ++n) {
      notes += (n > 0 ? ";" : "") + common::R_NULL(raw.quotations[n].quotation);
    }
    context.settings.TRohNotiz = notes;
    common::SAVEREG_EINZELWERT(context, "HKCU", "", "TRohNotiz", notes);
  }
  return {options.lohn, options.matZu};
}

bool PARA_DECIMALS(common::Context& context, std::string_view field) {
  // An emptied field counts as 0: replacing 2 by 3 through deleting and typing makes the table
  // anew twice, first with 0 decimals and then with 3.
  const int decimals = static_cast<int>(common::val(field));
  if (decimals == context.settings.Nachkomma) return false;
  context.settings.Nachkomma = decimals;
  common::Prompter& prompter = context.prompter();
  // The order matters: the table is closed before its file is made anew, and P_Server then takes
  // the newly opened one.
  common::CLOSE_SERVER(prompter, context.tables.P_Server);
  common::catalog::CreationSettings creation;
  creation.decimals = decimals;
  common::catalog::CREATETEMP(prompter, context, creation);
  context.tables.P_Server = common::OPEN_SERVER(prompter, context, context.folders.temp / "P_TEMP.DBF", false);
  return true;
}

// Entry 2 becomes StartGH "3". The registry is left alone until PARA_CLOSE; a negative entry or
// the supplier already in use changes nothing.
bool PARA_SUPPLIER(common::Context& context, KapOptions& options, int entry, const std::string& text) {
  if (entry < 0 || entryNumber(entry) == context.settings.StartGH) return false;
  context.settings.StartGH = entryNumber(entry);
  options.startGHKZ = common::left(text, 4);
  return true;
}

int PARA_CLOSE(common::Context& context, KapOptions& options, const std::vector<std::string>& suppliers,
               int selected, const std::string& storedSupplier) {
  if (suppliers.empty() || selected < 0) return selected;
  // Read from the registry, because PARA_SUPPLIER has already put the new choice into
  // context.settings.StartGH and a comparison with that would find no difference.
  const std::string stored = common::GETREG_EINZELWERT(context, "HKCU", "", "StartGH");
  if (entryNumber(selected) == stored) return selected;
  const bool standard = context.prompter().question(
      "Anfrage", "Möchten Sie den aktuell gewählten Großhändler als Standard im QOR-Viewer/-Rozez abspeichern ?");
  if (standard) {
    context.settings.StartGH = entryNumber(selected);
    options.startGHKZ = common::left(suppliers[static_cast<std::size_t>(selected)], 4);
    common::SAVEREGISTRY(context, "HKCU", "",
                         {{"StartGH", context.settings.StartGH}, {"StartGHKZ", options.startGHKZ}});
    return selected;
  }
  // A storedSupplier of "0" goes back to StartGH as "0", while the code and the returned entry are
  // those of the first supplier.
  const int back =
      static_cast<int>(common::startSupplierIndex(common::StartSupplier{storedSupplier}, suppliers.size()));
  context.settings.StartGH = storedSupplier;
  options.startGHKZ = common::left(suppliers[static_cast<std::size_t>(back)], 4);
  return back;
}

}  // namespace basic
