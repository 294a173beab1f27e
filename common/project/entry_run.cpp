#include "common/project/entry_run.h"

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
  RunResult result;
  while (!catalogue.eof() && insideRun(bounds, alltrim(fieldText(catalogue, "LPOSNR")))) {
    ++(appendEntryLine(owner, waiter, project, catalogue, 1, pricing) ? result.written : result.failed);
    if (!catalogue.skip(1)) break;
  }
  return result;
}

}  // namespace common::project
