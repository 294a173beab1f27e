// The two runs of the full-text search window (SUCHPOS, SUCHMAT): the position run compares the terms with
// every catalogue position's number and texts; the article run compares them with one supplier's articles
// and lists the positions whose bills of material use a matching article (MATERIAL.DBF lines that name it
// by its GTIN, and lines of its reference in REFERENZ.DBF). Hits are appended to the result table (S_TEMP.DBF: LPOS, SUCH, VPTEXT, RECNO).
//
// The runs read through table objects of their own, opened shared on the data folder's files, so the
// process-wide objects (H_Server, A_Server, C_Server, M_Server) and their orders and records stay as the
// windows left them while the event loop runs. The article run builds the index files INREFNUM and
// INMATNUM when they are missing (with the progress box of INDEX).
//
// Progress: started over the records of the scanned table; every 10 records the position moves (at most a
// few times a second, so window events run) and the cancel flag is tested (context.cancel or the
// progress's own); a cancelled run keeps the hits so far. GUI thread; other programs may share the tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/context.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/search/search_matcher.h"
#include "dbf/table.h"

namespace common::search {

struct SearchRun {
  Prompter& owner;
  Context& context;
  Progress& progress;
  dbf::Table& result;  // the open result table; the run appends to it
  std::function<void(std::uint32_t)> hitsSoFar = {};  // told after every hit
};

struct SearchOutcome {
  std::uint32_t hits = 0;
  bool cancelled = false;
  bool opened = true;  // false when a table the run reads did not open (OPEN_SERVER told the user)
};

// The position run over QOR.DBF in position-number order (INPOS).
SearchOutcome SUCHPOS(const SearchRun& run, const SearchOptions& options);

// The article run over the articles of supplier (trimmed, upper-cased code) in ELDANORM.DBF.
SearchOutcome SUCHMAT(const SearchRun& run, const SearchOptions& options, std::string_view supplier);

}  // namespace common::search
