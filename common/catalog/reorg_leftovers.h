// What an interrupted reorganisation leaves in its folder, and how it is dealt with.
//
// REORG builds the new table in the work folder REORG.TMP and gives the old files second names TEMP.DBF,
// TEMP.FPT / TEMP.DBT while it runs; the table's own name always carries a complete table. When the new
// table is complete and checked, the marker file FERTIG is written into the work folder and the new files
// are renamed over the old ones. A run that was ended before that leaves the work folder without marker
// and the TEMP files; a run ended during the renames leaves the work folder with marker and some files.
//
// Not safe while a reorganisation runs in the folder; one caller per folder at a time. No Qt.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace common::catalog {

inline constexpr const char* kReorgWorkFolder = "REORG.TMP";
inline constexpr const char* kReorgDoneMarker = "FERTIG";

// Tidies what an interrupted reorganisation left in folder, erasing no data: a work folder with the marker
// has its remaining files renamed into folder (finishing the swap); a work folder without it and every
// TEMP.DBF, TEMP.FPT, TEMP.DBT are kept under dated names (REORG_20261217_154500, TEMP_20261217_154500.DBF,
// with "_2", "_3" ... when the name is taken). A leftover sort index INTEMP is erased. Returns one line per
// file or folder dealt with, naming where it is now; empty when nothing was left over.
std::vector<std::string> tidyReorganisationLeftovers(const std::filesystem::path& folder);

// tidyReorganisationLeftovers, and one box "Hinweis" naming what was kept when anything was left over.
void reportReorganisationLeftovers(Prompter& owner, const std::filesystem::path& folder);

}  // namespace common::catalog
