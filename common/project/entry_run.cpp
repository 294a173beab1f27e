#include "common/project/entry_run.h"

#include <vector>

#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace common::project {

bool insideRun(const RunBounds& bounds, const std::string& number) {
  if (bounds.chapterRun) return left(number, 2) == bounds.chapter;
  return left(number, static_cast<long>(len(bounds.lower))) >= bounds.lower &&
         left(number, static_cast<long>(len(bounds.upper))) <= bounds.upper;
}

RunResult runEntry(Prompter& owner, Waiter& waiter, dbf::Table& project, dbf::Table& catalogue,
                   const RunBounds& bounds, const LinePricing& pricing) {
  // The positions are read first, in one read scope of the catalogue, which must not wait for a question
  // the appends may ask.
  std::vector<EntryPosition> positions;
  {
    const dbf::Table::ReadScope scope(catalogue);
    while (!catalogue.eof() && insideRun(bounds, alltrim(fieldText(catalogue, "LPOSNR")))) {
      positions.push_back(readEntryPosition(catalogue));
      if (!catalogue.skip(1)) break;
    }
  }
  RunResult result;
  for (const EntryPosition& position : positions) {
    ++(appendEntryLine(owner, waiter, project, position, 1, pricing) ? result.written : result.failed);
  }
  return result;
}

}  // namespace common::project
