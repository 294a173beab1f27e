// The packed copy of the evaluated bill of material that the link editor shows on "Sortieren und packen":
// the duplicate test that offers it, the copy TEMP.DBF of P_TEMP.DBF in the temp folder (in evaluation
// order, or sorted stable by one field), the merge of the lines that carry the same article number, its
// packing and its report. The catalogue tables are not touched. GUI thread only; the copy belongs to the
// caller's table object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "common/tables/global_tables.h"

namespace common::texts {

inline constexpr const char* kLinkCopyFile = "TEMP.DBF";

// DOPPELARTIKEL over the trimmed article numbers of the list's rows, in order: TRUE when a number repeats
// one of at least two numbers collected before it; FALSE as soon as a number has exactly 13 characters.
bool DOPPELARTIKEL(const std::vector<std::string>& articleNumbers);

enum class LinkOrder {
  Evaluation,      // "unsortiert ": a byte copy of P_TEMP.DBF
  CalledPosition,  // "markiert =Leistungen": by M_LPREK
  ArticleNumber,   // by C_ART_NUM
};

// Closes copy when it is open, then copies or sorts P_TEMP.DBF (P_Server, committed first) into TEMP.DBF of
// the temp folder and opens that exclusively into copy. False without a message when the copy or sort
// failed, after OPEN_SERVER's box when the copy does not open.
bool makeLinkCopy(Prompter& owner, Context& context, LinkOrder order, TableObject& copy);

// One line merged into an earlier one with the same number: its number (trimmed), quantity and record.
struct MergedLine {
  std::string number;
  double quantity = 0;
  std::uint32_t recno = 0;
};

// Adds M_MENGE, EL_PREIS and E_AE60S of every later record with the same trimmed C_ART_NUM (empty numbers
// are equal) to the first one and marks the later one deleted. Returns the merged lines in order.
std::vector<MergedLine> mergeLinkCopy(dbf::Table& copy);

// Packs the copy ("Stückliste konnte nicht gepackt werden." when that fails), closes it and opens it again
// shared. False when it does not open again (OPEN_SERVER told the user).
bool packLinkCopy(Prompter& owner, Context& context, TableObject& copy);

// The box "kumulierte Artikel" listing the merged lines; nothing when there are none.
void reportMergedLines(Prompter& owner, const std::vector<MergedLine>& merged);

// Closes the copy and erases TEMP.DBF from the temp folder when it is there.
void dropLinkCopy(Prompter& owner, Context& context, TableObject& copy);

}  // namespace common::texts
