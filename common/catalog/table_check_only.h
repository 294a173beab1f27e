// DAT_PRUEF in its check-only form, the converter's start-up check: the data folder is only looked at.
// Nothing is created, reorganised, filled or re-indexed; the check stops at the first problem.
#pragma once

#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::catalog {

struct CheckOnly {
  bool tellUnopened = false;  // the basic edition's form: a table that does not open is told ("Fehler")
};

// The catalogue tables the check-only form looks at when it is given none, in this order (11 names).
const std::vector<std::string>& checkedCatalogueTables();

// For each table of the data folder in order: a missing file gives the box "Datenbank-Überprüfung", a
// structure other than the catalogue's (PRUEFDB_STRUC in its check-only form; a table that does not open
// counts as changed) the box "Datenbank-Strukturprüfung"; either ends the check with false. True when all
// are present and current. GUI thread.
bool DAT_PRUEF(Prompter& owner, const Context& context, CheckOnly form,
               const std::vector<std::string>& tableNames = {});

}  // namespace common::catalog
