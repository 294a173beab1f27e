// PRUEFDB_STRUC: whether a table of a folder still has the structure the catalogue gives for its name.
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/field.h"

namespace common::catalog {

// True when the two field lists are equal field by field in order: name and type letter without regard to
// case, length and decimals exactly.
bool sameStructure(const dbf::Structure& actual, const dbf::Structure& expected);

// Compares folder + name + ".DBF" (name upper case, without extension; the file found without regard to case)
// with comparedStructure(name). The table is opened shared with the driver GETDRIVER reports and closed again.
// True when the structures are equal, and also when the table cannot be opened (after the box
// "Datei-Öffnungsfehler PruefDB_Struc"), so that a table held by another program is left alone. False when
// they differ, and after the box "Struktur <name> nicht bekannt!" for a name without catalogue structure.
// In the check-only forms (the converter's and the basic edition's, which change nothing in the data folder)
// the driver is read without a read-error box, and a table that cannot be opened counts as changed: without a
// box of its own in the converter's form, after the box "Fehler" / folder + name + "konnte nicht geöffnet
// werden!" in the basic edition's. GUI thread.
enum class StructureTest { Repairing, CheckOnly, CheckOnlyTellingUnopened };
bool PRUEFDB_STRUC(Prompter& owner, const Context& context, const std::filesystem::path& folder,
                   const std::string& name, StructureTest form = StructureTest::Repairing);

}  // namespace common::catalog
