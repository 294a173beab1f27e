// GHKZ_ANPASSEN: removes the supplier entry "RIRE" from the supplier-code table GHKZ.DBF, keeping a copy of
// the old table as GHKZ1.DBF beside it.
#pragma once

#include <filesystem>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/prompter.h"

namespace common::catalog {

// path is data folder + "GHKZ" (without extension). Does nothing when no record has KZ "RIRE". Otherwise
// copies the table to path + "1.DBF", creates a new GHKZ.DBF with its first record (KZ "DXL"; StartGH
// becomes "1") and appends the other suppliers of the old table in their order, without "DXL " and "RIRE";
// the ones after the removed entry move up one position (POS). The tables are opened exclusively.
// A table that cannot be opened is reported by OPEN_SERVER; when the new table cannot be made or filled,
// the old one is put back from the copy, so no supplier is lost. GUI thread.
void GHKZ_ANPASSEN(Prompter& owner, Context& context, const CreationSettings& settings,
                   const std::filesystem::path& path);

}  // namespace common::catalog
