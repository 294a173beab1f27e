// The catalogue of every index file the programs build. Each index file holds one tag named like the file
// ("INPOS" -> INPOS.CDX or INPOS.NTX after the default driver); every tag indexes all records ascending,
// without condition, equal keys allowed. Key expressions are field names joined by "+" (blanks around "+"
// mean nothing); the key is the fields at full width.
//
// Plain constant data; safe from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/tables/global_tables.h"

namespace common::catalog {

// One tag of one table.
struct IndexTag {
  std::string_view table;  // the table file in its folder, "QOR.DBF"
  std::string_view tag;    // the tag = the index file's name without extension
  std::string_view key;    // the key expression
};

// The standard tags of the catalogue tables, in the order the re-index builds them; the start-up check
// rebuilds each one whose file is missing. VORLAUF, ROHSTOFF, ARTGRUP and GHKZ have no index.
extern const std::array<IndexTag, 11> kStandardTags;

// The tags some windows build on demand in the data folder, mostly only when the file is missing. INREFNUM
// and INGRUPPE are standard tags as well. INMANUM's file carries "." + the last three letters of the
// default driver's name as extension.
extern const std::array<IndexTag, 8> kOnDemandTags;

// Temporary and working tags of imports and work tables. A tag name may appear with more than one key:
// IREFIN (the ZVEHNORM and the ELDANORM readers' duplicate checks), INREF (the supplier article-master
// build writes it with "GH_KZ"; the next re-index writes the standard key again), INART / InART.
// Not listed, having no fixed name or key: INTEMP of TEMP.DBF (the sort field of a reorganisation) and
// the index the data-service set-up builds on a new pre-text table, named like its table file, key VT_ID.
extern const std::array<IndexTag, 19> kWorkTags;

// The key of a standard tag by its name (compared exactly); empty for a name that is none.
std::string_view standardKey(std::string_view tag);

// One table of the re-index, in its order: which global table object holds it during the run, which of
// the standard tags it builds and which on-demand file it erases afterwards.
struct ReindexTable {
  std::string_view name;       // "QOR": what a table-set argument names it by
  std::string_view file;       // "QOR.DBF"
  TableObject GlobalTables::*server;
  std::size_t firstTag;        // its tags: kStandardTags[firstTag] .. [firstTag + tagCount - 1]
  std::size_t tagCount;
  std::string_view erased;     // the on-demand tag whose file goes afterwards; empty for none
  std::string_view tableSet;   // "RIRE" or "ELDA"
};
extern const std::array<ReindexTable, 8> kReindexTables;

}  // namespace common::catalog
