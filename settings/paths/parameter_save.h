// Save and the standard values of the settings window's lower group (PSHSAVE, PSHSTANDARD without the
// window): the data-path switch with its optional copy of the whole data folder, the parameter save with its
// number forms, and the standard values of the yearly edition. GUI thread only; messages go through the
// prompter.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/context.h"

namespace settings {

// The lower group's fields but the data path, as the window holds them.
struct ParameterFields {
  std::array<std::string, 4> quotations;  // SLE100 ... SLE103
  std::string quotationPage;              // SLE30
  std::string lohn1, lohn2, pk1, pk2;     // SLE104, SLE110, SLE106, SLE111
  std::string bzfakt;                     // SLE112
  std::string zu1, zu2, mwst;             // SLE105, SLE113, SLE107
  std::string decimals;                   // SLE108
  std::array<std::string, 8> word;        // SLE21 ... SLE28
  std::string currency;                   // SLE109
  int supplierEntry = 0;                  // the selected entry of CMB1 from 1; 0 when none is selected
};

// A number field's stored form: the number of its trimmed text (none counts as 0) with the decimal comma and
// the given decimals; a number too wide for the field's fixed width is written whole.
std::string fixedNumber(std::string_view text, int decimals);

// The parameter save: every field brought into its stored form (in place, for the window to show), then
// URLRohWWW, TRohNotiz, WordParam, LohnParam, MatZuParam, MWST, Nachkomma, Waehrung, StartGH and
// LastSession written in one go. Returns the decimals saved (0 to 4), from now on the program's decimals.
int saveParameters(common::Context& context, ParameterFields& fields, std::chrono::system_clock::time_point now);

// Whether Save switches the data path: the field's trimmed text differs from the path in effect. An emptied
// field and the path in effect without its closing "/" count as unchanged.
bool dataPathChanged(std::string_view field, std::string_view inEffect);

// The copy of the whole old data folder into the new one; false when any file did not arrive.
using DataCopy = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

// The whole-tree copy with the copy program's switches, its files shown on the context's progress.
bool copyDataFolder(common::Context& context, const std::filesystem::path& from, const std::filesystem::path& to);

// The data-path switch to the field's trimmed text (with a closing "/" added): the question "Wechsel des
// Zielpfads", with copyData the copy on Yes. No, a copy that failed (after its "Fehler" box), or a path that
// does not exist (told by usableDataPath: without copyData instead of the question, with it after the copy)
// keeps the old path. InstallPath (the path in effect afterwards), LastSession and PfadWechsel "TRUE" are written in
// every case. The context's data folder is the path in effect afterwards. Returns the old path.
std::string switchDataPath(common::Context& context, std::string_view field, bool copyData,
                           std::chrono::system_clock::time_point now, const DataCopy& copy);

// The standard values of the current yearly edition: the eight wage, surcharge and VAT fields from
// STDPARAM.DAT of the data folder (a missing key gives an empty field), or after the notice "Hinweis" the
// values built in; the quotations from the bases ("0" for a row without one), the quotation page, Word
// values, decimals and currency built in, the first supplier. The notice about the programs to be chosen
// by hand follows when the spreadsheet or the text program is not set. Nothing is stored.
ParameterFields standardValues(common::Context& context);

}  // namespace settings
