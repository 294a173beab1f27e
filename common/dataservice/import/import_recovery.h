// The start-up's repair of a data-service run that ended mid-way (killed, crashed, the machine went down):
// its marker (import_run_marker.h), held by no live run, names what the run had taken apart. Called by the
// viewer and the converter before the catalogue is used. GUI thread only.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common::dataservice {

// A marker that no live run holds: the full import's safety copy goes back into the data folder (tables
// and memo files replacing what the run left), the standard index files are rebuilt (REINDEX) and the copy
// folder goes, with the box "QOR-Autoload" / "Der letzte Daten-Import wurde nicht beendet." CR LF "Die
// Datenbanken wurden aus " folder " wiederhergestellt."; or the article-master run's tables set aside as
// name + "X" go back to their names, with the box "Der letzte Aufbau des VUZE-Artikelstamms wurde nicht
// beendet." CR LF "Die Artikel-Datenbanken wurden wiederhergestellt.". Then the marker goes. When something
// cannot be put back, the box "Fehler" says where the data lie and marker and copy stay for the next start.
// A marker that names nothing goes. Returns whether such a marker was there. hooks.copyFile replaces the
// file copy (tests break it).
bool recoverCutOffImport(Prompter& owner, Context& context, const platform::CopyHooks& hooks = {});

// The name a table file of the article-master run is set aside under: its name + "X" ("ELDANORM.DBFX").
std::filesystem::path setAsideName(const std::filesystem::path& file);

// Renames the set-aside file back to file, never replacing anything. False after the box "Fehler" / "Die
// Datei " file " konnte nicht wiederhergestellt werden !" CR LF "Ihre Daten liegen in " the set-aside name
// ".".
bool putBackSetAside(Prompter& owner, const std::filesystem::path& file);

}  // namespace common::dataservice
