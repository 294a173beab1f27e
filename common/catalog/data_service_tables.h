// The data service's set-up tables (ZUGRIFF, GHNAME, ZUPARAM) and field-mapping tables (STRUK_L, STRUK_K),
// all in the structure folder: the data folder's "Struktur" subfolder. Tables are created with the
// context's default driver. Failures are shown on owner; every function runs on the GUI thread and keeps no
// table open on return.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/field.h"

namespace common::catalog {

// data folder + "Struktur/" (an existing folder of that name in any letter case).
std::filesystem::path structureFolder(const Context& context);

// The structure DAT_CREATECONNECT chooses for a file name (upper case, with extension): the first of VORTEXT,
// ZUGRIFF, GHNAME, ZUPARAM that it contains. Nothing when it contains none.
std::optional<dbf::Structure> connectStructure(const std::string& upperFileName);

// Creates file (full path with extension) as a new empty table, its name part upper-cased, replacing a
// closed table of that name. A pre-text table also gets its index file (named like the table, key VT_ID);
// the index build does not change the result. A name containing none of the four names: the box "ist nicht
// definiert", nothing created, FALSE; a failed creation: the box "konnte nicht erzeugt werden", FALSE.
bool DAT_CREATECONNECT(Prompter& owner, const Context& context, const std::filesystem::path& file);

// The nine packages of the data service, in order.
struct PackageRow {
  const char* dateiDe;
  const char* datei;
  const char* metapaket;
  const char* tpDatei;
  const char* steuerKz;
};
extern const PackageRow kZuparamRows[9];

// Appends the nine package rows to the structure folder's ZUPARAM.DBF (meant for the table that
// DAT_CREATECONNECT has just created; old records are not looked at), under the file lock. Clears the
// cancel flag. FALSE when the table cannot be opened, the file lock is not had (the user gave up) or an
// append fails; rows appended before a failed append stay.
bool ZUPARAM(Prompter& owner, Context& context);

// Creates the structure folder's STRUK_L.DBF (longPositions) or STRUK_K.DBF and, when STRUK_L1.DBF
// (STRUK_K1.DBF) exists there, takes over all its records, fields matched by name. FALSE with an error box
// when the table cannot be created, or when the sorted copy exists but cannot be taken over; the new table
// is then removed again, so that no empty mapping table passes for a real one and the next check creates it
// anew.
bool CREATESTRUKTUR(Prompter& owner, const Context& context, bool longPositions);

}  // namespace common::catalog
