#include "common/project/entry_run.h"

#include <vector>

#include "common/files/record_locks.h"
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
  if (positions.empty()) return result;
  // One file lock for the whole run: the lines are written together when it is released, and the boxes for
  // refused lines wait until then.
  bool stored = lockBatch(owner, waiter, &project);
  if (stored) {
    for (const EntryPosition& position : positions) {
      ++(appendBatchLine(project, position, 1, pricing) ? result.written : result.failed);
    }
    stored = project.unlock().isOk();
  }
  if (!stored) {
    owner.information("Projektdaten", "Daten konnten nicht gespeichert werden !");
    return {0, static_cast<std::uint32_t>(positions.size())};
  }
  for (std::uint32_t i = 0; i < result.failed; ++i) {
    owner.information("Projektdaten", "Daten konnten nicht gespeichert werden !");
  }
  return result;
}

}  // namespace common::project
