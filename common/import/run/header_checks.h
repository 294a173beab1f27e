// The checks of the import dialog that the readers call: the record-error question TB, the character check
// ZEICHENPRUEF, the six header checks (each logs "Vorlaufsatz, " / "Kundenkontrollsatz, " + message through
// SCHREIBPROT, shows it in a box of that caption, and returns true: a faulty header is reported, never
// refused) and the clean-up PRUEF of a fixed-column field. Texts are UTF-8. GUI thread only.
#pragma once

#include <string>

#include "common/context.h"
#include "common/import/run/import_host.h"
#include "common/strings/string_list.h"

namespace common::import {

// Logs text (one error) and asks "Fehler in Satz " + record; false when the user answers Yes (abort).
bool TB(ImportHost& host, Prompter& prompter, long record, const std::string& text);

// While box 118 is ticked: one log line per character not allowed in a text record.
void ZEICHENPRUEF(ImportHost& host, const std::string& text, long record);

// Header checks of ZVEHNORM 2000, ELDANORM 2000, DATANORM 4 (eight fixed fields, the date as YYYYMMDD) and
// DATANORM 5: elements as split, element 1 first; a missing element counts as empty.
bool PRUEFZV2000(ImportHost& host, Prompter& prompter, const StringList& elements);
bool PRUEFEV2000(ImportHost& host, Prompter& prompter, const StringList& elements);
bool PRUEFDV4(ImportHost& host, Prompter& prompter, const StringList& elements);
bool PRUEFDV5(ImportHost& host, Prompter& prompter, const StringList& elements);

// Header checks of ZVEHNORM / ELDANORM 01/96: header and customer control record (130-character blocks).
bool PRUEFZVK96(ImportHost& host, Prompter& prompter, const std::string& header, const std::string& control);
bool PRUEFEVK96(ImportHost& host, Prompter& prompter, const std::string& header, const std::string& control);

// PRUEF: a field (ANSI bytes) of only NUL characters becomes "0"s (type 'N') or blanks of its length, after
// the question "Fehler in Datei !" when mandatory (Yes sets the cancel flag); otherwise a character field is
// converted from OEM when oem. The result is ANSI bytes.
std::string PRUEF(Context& context, const std::string& field, bool mandatory, char type, bool oem, long record);

}  // namespace common::import
