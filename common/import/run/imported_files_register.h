// The register of imported norm files, VORLAUF.DBF of the data folder, as its window shows and edits it:
// which entries may be deleted, the deletion with its question, and the counts of the main tables shown
// beside it. GUI thread only (questions and boxes go to the owner).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common {

// The first two entries of the register are never deleted from the register window.
inline bool registerEntryDeletable(uint32_t recno) { return recno > 2; }

// Asks "Wichtige Anfrage für Satz <recno>" whether the entry may go; Yes marks record recno of the table
// (open exclusively, read-write) deleted and packs the table, so the following entries move up by one.
// True when the entry was removed; false on No, and after the box "Fehler" when the table could not be
// changed (it is then as before, or without the entry but not packed).
bool deleteRegisterEntry(Prompter& owner, dbf::Table& table, uint32_t recno);

// The record counts of QOR.DBF, BAUZEIT.DBF, REFERENZ.DBF and ELDANORM.DBF of the data folder, in this
// order, each table opened exclusively and closed again. Nothing for a table that does not open (the open
// has told the user why).
std::vector<std::optional<uint32_t>> registerTableCounts(Prompter& owner, const Context& context);

}  // namespace common
