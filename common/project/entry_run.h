// The range and chapter runs of the quick entry: from the catalogue's current position on, one project
// line with quantity 1 for every position inside the bounds, priced as a single line is
// (common/project/entry_line.h). GUI thread; the tables belong to the caller. No progress and no cancel:
// a run over a chapter takes a moment only.
#pragma once

#include <cstdint>
#include <string>

#include "common/project/entry_line.h"

namespace common::project {

// The bounds of a run. A range takes the positions whose number, cut to each bound's length, lies
// between the bounds (runBound of the typed texts); a chapter run those whose first two characters are
// the chapter.
struct RunBounds {
  bool chapterRun = false;
  std::string lower;    // range: runBound of the from-text
  std::string upper;    // range: runBound of the to-text
  std::string chapter;  // chapter run: the two digits
};

// True when the position number (trimmed) lies inside the bounds.
bool insideRun(const RunBounds& bounds, const std::string& number);

struct RunResult {
  std::uint32_t written = 0;  // lines appended
  std::uint32_t failed = 0;   // lines refused
};

// Walks the catalogue from its current record in its controlling order (the record order when it has
// none) while the position lies inside the bounds, appending one line each (appendEntryLine's row) in one
// batch of the project table: one file lock, the rows written when it is released. Each refused line is told
// with appendEntryLine's box after that; when the lock is not had or the rows cannot be written, the box
// comes once and every line counts as refused. The catalogue ends on the first position outside the bounds,
// or at the end.
RunResult runEntry(Prompter& owner, Waiter& waiter, dbf::Table& project, dbf::Table& catalogue,
                   const RunBounds& bounds, const LinePricing& pricing);

}  // namespace common::project
