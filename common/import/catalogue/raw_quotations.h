// The raw-material quotations of the catalogue readers in ROHSTOFF.DBF (open in the context's N_Server) and
// the context's raw-material list rebuilt from it. Failed writes end the run with a file error.
#pragma once

#include <string>

#include "common/import/run/import_run.h"

namespace common::import {

// Books the basis of a raw-material kind: each record of that kind is asked about ("Rohstoff"; all of them,
// or up to the first Yes when untilYes) and Yes overwrites its ROHBASIS; a kind no record has is appended.
void bookQuotation(ImportRun& run, const std::string& kind, const std::string& basis, bool untilYes);

// Commits ROHSTOFF.DBF and, when that succeeds, rebuilds the context's raw-material list (kind and basis)
// from records 1 to 4; rows without a record stay empty.
void reloadQuotations(ImportRun& run);

}  // namespace common::import
