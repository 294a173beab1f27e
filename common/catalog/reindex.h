// Re-indexing the catalogue tables: the one way to bring the standard index files back in line with their
// tables (after imports, reorganisations, emptied tables, or when the data update left the marker
// "reindex.dat"). The tables and tags are kReindexTables / kStandardTags (common/catalog/index_catalogue.h).
// GUI thread only. The run opens its tables shared and takes no lock; callers that must be alone with the
// tables run the busy-table test first (DBF_INDEX does).
#pragma once

#include <filesystem>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace common::catalog {

// REINDEX. tableSet selects the tables: a table's name ("QOR", "VORTEXT", "MATERIAL", "BAUZEIT",
// "REFERENZ", "GRUPPEN", "ELDANORM", "Z_DATEN"), its set ("RIRE" or "ELDA"), or empty for all; tag
// selects the tags of a selected table (empty: all). Both compare exactly. folder: empty means the data
// folder.
//
// With ask, the question "Datenbank-Indizierung" comes first (No: FALSE, nothing done). Then every global
// table object is closed, each selected table is opened shared into its global table object, its selected
// tags are built with INDEX (showProgress: one progress run per tag), the table is closed, and for
// MATERIAL, REFERENZ and ELDANORM the on-demand index file INMATNUM / INNUM / INMETA is erased (silently).
// The "ELDA" set and the run over all tables (no tag selected) also rebuild INHEREAN of HERSTEAN.DBF when
// that file is there (rebuildOnDemandIndexes; a failure counts one).
// A table that does not open (OPEN_SERVER tells why) and every tag that is not built count one failure
// each; the run goes on. At the end all global table objects are closed again; failures give the box
// "Problem !" with their number and FALSE. Otherwise TRUE, after the notice "bin fix und fertig mit dem
// Indizieren" when tableSet is "RIRE", "ELDA" or empty and showProgress is on.
bool REINDEX(Prompter& owner, Context& context, bool ask = true, std::string_view tableSet = {},
             std::string_view tag = {}, const std::filesystem::path& folder = {}, bool showProgress = true);

// The on-demand index files (kOnDemandTags) of table (its file name, "HERSTEAN.DBF", compared without
// regard to case) that lie in folder (empty: the data folder), built anew from the table, opened for this;
// after a reorganisation their record numbers are stale. Standard tags are REINDEX's. False when the table
// does not open or a build fails (each tells the user).
bool rebuildOnDemandIndexes(Prompter& owner, Context& context, std::string_view table,
                            const std::filesystem::path& folder = {});

// The menu command "Indizieren der Datenbanken" (DBF_INDEX): FALSE when the busy-table test finds a table
// of the data folder in use (it tells the user; ownerCaption names the asking window in its box);
// otherwise REINDEX with the question for "RIRE", then for "ELDA" whatever the first answer was, and TRUE.
bool DBF_INDEX(Prompter& owner, Context& context, std::string_view ownerCaption);

// The start-up's look for the marker "reindex.dat" in the data folder: when it is there, REINDEX of all
// tables without question, then the marker is erased whatever the result; a marker that cannot be erased
// gives the notice "Reindex.Dat konnte nicht gelöscht werden." (and the re-index runs again next time).
// Returns whether the marker was there.
bool reindexOnMarker(Prompter& owner, Context& context);

}  // namespace common::catalog
