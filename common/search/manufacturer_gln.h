// The manufacturer GLN table HERSTEAN.DBF: one row per pair of GLN prefix (the first seven characters of an
// article's GTIN) and manufacturer name, rebuilt from the article master ELDANORM.DBF; the search and sort
// of its rows in memory, and the list "ListeGTIN.txt" of the publisher's articles under one GLN (format
// page manufacturer_gln_format.md). GUI thread: the table steps show messages and use the global table
// objects I_Server (HERSTEAN) and A_Server (ELDANORM), each closed again before the step returns.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::search {

struct ManufacturerRow {
  std::string gln;   // ILN trimmed
  std::string name;  // HERST trimmed
  bool operator==(const ManufacturerRow&) const = default;
};

// True when ELDANORM.DBF opens and holds records; else false after the table layer's box or "Daten" /
// "Es wurden noch keine Artikel-Daten eingelesen !".
bool articlesAvailable(Prompter& owner, Context& context);

// UPDATE: HERSTEAN.DBF (created when missing, with its index INHEREAN "ILN+HERST") read in index order.
// Nothing when it does not open, or after "Daten" / "Es wurden noch keine Hersteller-Daten eingelesen !"
// when it is empty.
std::optional<std::vector<ManufacturerRow>> readManufacturers(Prompter& owner, Context& context);

// PSHNEU: HERSTEAN.DBF opened exclusively, emptied after the question "Anfrage" (asked only when it holds
// records) and filled from every article with a GLN prefix and a name, each pair once (case and blanks
// count). added is told the count after each new row; no events run and nothing cancels the walk.
enum class ManufacturerRebuild { Done, NotStarted, ZapFailed };
ManufacturerRebuild rebuildManufacturers(Prompter& owner, Context& context, const std::function<void(long)>& added);

// The input rule of the search edit: in GLN mode a last character that is not a digit is removed.
std::string filterGlnInput(const std::string& text, bool byName);
// The search is possible from 7 characters (GLN) / 3 characters (name), blanks around not counted.
bool manufacturerSearchPossible(const std::string& text, bool byName);
// The text searched for: trailing blanks removed, in GLN mode its first seven characters.
std::string manufacturerSearchText(const std::string& text, bool byName);
// The first row whose name equals the text without regard to case, or whose GLN equals it.
std::optional<std::size_t> findManufacturer(const std::vector<ManufacturerRow>& rows, const std::string& searched,
                                            bool byName);
// Sorts by GLN or by the name in capitals.
void sortManufacturers(std::vector<ManufacturerRow>& rows, bool byName, bool descending);

// PSHLISTE: "ListeGTIN.txt" in the temp folder with every article of supplier "DXL " whose GTIN begins
// with gln. Nothing after the message of the step that stopped it.
std::optional<std::filesystem::path> writeGtinList(Prompter& owner, Context& context, const std::string& gln,
                                                   const std::string& name, const std::tm& now);

}  // namespace common::search
