// GHKZGENERIEREN: the four-character supplier code (GH_KZ) of a data-service supplier, taken from GHKZ.DBF of
// the data folder (KZ code, GH name, POS record number) by the supplier's name, or made from the name and
// recorded there. GUI thread only; GHKZ.DBF is opened exclusively and closed again before the return.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace common::dataservice {

// The code for the supplier called name (the supplier list's NAME), padded with blanks to 4 characters.
// current (_CGHKZ) comes back unchanged when it equals the name in upper case. A name GHKZ.DBF records
// (trimmed GH) gives its KZ; otherwise the code is the name's first four characters, or, when another row
// holds that code, its first three and the first character in which the name differs from that row's name
// ("X" for none), or, when that code is taken too, its first three and the first of "1" … "9", "A" … "Z"
// that no row holds; the new code is recorded in a new row (KZ, GH the name in upper case, POS the record
// number). When GHKZ.DBF does not open (OPEN_SERVER's box) the name's first four characters are the code,
// not recorded; a record that cannot be written is told ("Fehler" / "Datei … konnte nicht geschrieben
// werden !") and the new code is still given.
std::string GHKZGENERIEREN(Prompter& owner, const Context& context, std::string_view name,
                           std::string_view current);

}  // namespace common::dataservice
