// K_RIRE0196: the import of a ZVEHNORM 01/96 catalogue file (130-byte blocks, common/norm/norm0196_format.md)
// into the catalogue tables of the context's data folder: quotations into ROHSTOFF.DBF, positions and their
// texts into QOR.DBF, bill lines into MATERIAL.DBF, construction times into BAUZEIT.DBF, references into
// REFERENZ.DBF, the header into VORLAUF.DBF.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/import/run/import_host.h"

namespace common::import {

// Reads the file in the import run frame (common/import/run/import_run.h), reporting through host and the
// context's prompter. True when the run read every whole block or reached the end mark; false when the file
// does not open or holds fewer than two blocks, after an abort and after a file error (a block the block
// reader refuses is one). The tables of the kinds the header announces are held exclusively during the run
// and keep what was written; the regular index files are not kept up (the caller re-indexes afterwards) and
// the work index IREFIN is left in the data folder. Sets the context's catalogue identifier (Katalog) and
// currency (Waehrung) and saves them in the settings.
bool K_RIRE0196(Context& context, ImportHost& host, const std::filesystem::path& file);

}  // namespace common::import
