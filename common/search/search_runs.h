// The two runs of the full-text searches (SUCHPOS, SUCHMAT) in the two forms the programs have: the position
// run compares the terms with every catalogue position's number and texts; the article run compares them with
// one supplier's articles and lists the positions whose bills of material use a matching article.
//
// The viewer's form (SearchEdition::Viewer) appends its hits to the result table (S_TEMP.DBF: LPOS, SUCH,
// VPTEXT, RECNO); the pre-text is tested with the hints of its bold blocks; the article run follows the bill
// lines that name the article by its GTIN as well as those of its reference in REFERENZ.DBF; missing index
// files are built under INDEX's progress box. The basic edition's form (SearchEdition::Basic) hands every hit
// to listHit as its list row; the pre-text is tested as VORTEXTSUCHE gives it by default; the article run
// follows the article's first reference only; index files are built without progress; after the position run
// the process-wide catalogue object (H_Server) stands on the record it stood on before.
//
// The runs read through table objects of their own, opened shared on the data folder's files, so the
// process-wide objects (H_Server, A_Server, C_Server, M_Server) and their orders stay as the windows left
// them while the event loop runs. The article run builds the index files INREFNUM and INMATNUM when they are
// missing.
//
// Progress: started over the records of the scanned table; every 10 records the position moves (at most a
// few times a second, so window events run) and the cancel flag is tested (context.cancel or the
// progress's own); a cancelled run keeps the hits so far. GUI thread; other programs may share the tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/search/search_matcher.h"
#include "dbf/table.h"

namespace common::search {

enum class SearchEdition { Viewer, Basic };

// A hit as the basic edition's list shows it (UTF-8): the position number, the short text, the text and the
// catalogue's record number.
struct ListedHit {
  std::string number;
  std::string shortText;
  std::string text;
  std::uint32_t recno = 0;
};

struct SearchRun {
  Prompter& owner;
  Context& context;
  Progress& progress;
  dbf::Table* result = nullptr;  // Viewer: the open result table; the run appends to it
  std::function<void(std::uint32_t)> hitsSoFar = {};  // told after every hit
  SearchEdition edition = SearchEdition::Viewer;
  std::function<void(const ListedHit&)> listHit = {};  // Basic: told every hit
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
