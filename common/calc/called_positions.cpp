/*
 * Works out how often a position calls other positions, from its lines in MATERIAL. One
 * GETREKURLPOS returns the called positions as a sorted list; the other computes the call quantity
 * for one of them and stores it in the current line. Both walk from the current record without
 * seeking the position, so the caller must stand on its first line to cover them all. The records
 * are restored after the walk.
 */
#include "common/calc/called_positions.h"

#include <algorithm>
#include <cstdint>

#include "common/strings/number_text.h"
#include "common/files/record_locks.h"
#include "common/strings/rounding.h"
#include "common/strings/sort_exact.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

constexpr long kPositionWidth = 14;  // LPOSNR

// A number longer than LPOSNR names no position: cut to the width it would name another one.
bool fitsPositionField(std::string_view number) { return static_cast<long>(len(rtrim(number))) <= kPositionWidth; }

// Calls visit for every line from the current one while LPOSNR equals position, skipping deleted lines.
template <typename Visit>
void walkLines(dbf::Table& lines, const std::string& position, Visit visit) {
  const dbf::Table::ReadScope scope(lines);
  while (!lines.eof() && fieldText(lines, "LPOSNR") == position) {
    if (!lines.deleted()) visit(lines);
    // Deleted lines are passed over without ending the walk; a failed skip ends it.
    if (!lines.skip(1)) break;
  }
}

// Remembers the records of the catalogue and the bill lines and goes back to them when it dies.
class KeepRecords {
 public:
  KeepRecords(dbf::Table* catalogue, dbf::Table& lines)
      : m_catalogue(catalogue),
        m_catalogueRecno(catalogue ? catalogue->recno() : 0),
        m_lines(lines),
        m_linesRecno(lines.recno()) {}
  ~KeepRecords() {
    if (m_catalogue) m_catalogue->goTo(m_catalogueRecno);
    m_lines.goTo(m_linesRecno);
  }
  // A copy would move the pointers back a second time, at the end of its own life.
  KeepRecords(const KeepRecords&) = delete;
  KeepRecords& operator=(const KeepRecords&) = delete;

 private:
  dbf::Table* m_catalogue;
  std::uint32_t m_catalogueRecno;
  dbf::Table& m_lines;
  std::uint32_t m_linesRecno;
};

dbf::Table* openCatalogue(Context& context) {
  return SERVER_OK(context.tables.H_Server) ? context.tables.H_Server.get() : nullptr;
}

}  // namespace

std::vector<CalledPosition> GETREKURLPOS(Prompter&, Context& context, std::string_view positionNumber) {
  std::vector<CalledPosition> list;
  if (!SERVER_OK(context.tables.M_Server) || !fitsPositionField(positionNumber)) return list;
  dbf::Table& lines = *context.tables.M_Server;
  const KeepRecords keep(openCatalogue(context), lines);
  walkLines(lines, padr(positionNumber, kPositionWidth), [&](const dbf::Table& line) {
    const std::string called = fieldText(line, "LPOSNR_REK");
    const double quantity = fieldNumber(line, "MENGE");
    const double callQuantity = fieldNumber(line, "MENGE_REK");
    // Lines are grouped by the stored LPOSNR_REK. Lines where it is blank form a group of their
    // own, which stays in the list.
    const auto entry = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.position == called; });
    if (entry == list.end()) {
      list.push_back({called, quantity, callQuantity, alltrim(fieldText(line, "KNOTIZ"))});
    } else {
      // The largest value counts, not the sum: lines with 4 and 6 of the same called position give
      // 6. The note remains that of the first line.
      entry->quantity = std::max(entry->quantity, quantity);
      entry->callQuantity = std::max(entry->callQuantity, callQuantity);
    }
  });
  ASORTEXACT(list, [](const CalledPosition& a, const CalledPosition& b) { return a.position < b.position; });
  return list;
}

void GETREKURLPOS(Prompter& owner, Context& context, std::string_view positionNumber, std::string_view calledPosition) {
  if (!SERVER_OK(context.tables.M_Server) || !fitsPositionField(positionNumber)) return;
  dbf::Table& lines = *context.tables.M_Server;
  const std::string called = alltrim(calledPosition);
  double largestQuantity = 0;
  double divisor = 0;
  {
    // The inner block ends the life of keep before the lock below, so that the lock and the write
    // meet the line the caller stood on and not the end of the walk.
    const KeepRecords keep(openCatalogue(context), lines);
    walkLines(lines, padr(positionNumber, kPositionWidth), [&](const dbf::Table& line) {
      // Both sides are trimmed, so the padding of the argument does not matter. The return skips
      // just this line.
      if (alltrim(fieldText(line, "LPOSNR_REK")) != called) return;
      largestQuantity = std::max(largestQuantity, fieldNumber(line, "MENGE"));
      divisor = std::max(divisor, fieldNumber(line, "MENGE_REK"));
    });
    // The divisor is also raised to the largest MENGE among the called position's own lines. If it
    // has none, the stored call quantities decide alone.
    if (fitsPositionField(called) && seekKey(&lines, called)) {
      walkLines(lines, padr(calledPosition, kPositionWidth),
                [&](const dbf::Table& line) { divisor = std::max(divisor, fieldNumber(line, "MENGE")); });
    }
  }

  // Without the lock nothing is computed or stored, and the line stays as it was.
  if (!LOCK(owner, context.waiter(), &lines, "R")) return;
  // If the largest quantity here is 6 and the divisor 2, the position is called 3.00 times. A
  // divisor of 0 gives 0 instead of a division by zero.
  const double callQuantity = divisor != 0 ? round(largestQuantity / divisor, 2) : 0;
  const double stored = fieldNumber(lines, "MENGE_REK");
  // A value is written only where none is stored or the stored one agrees at two decimals. A
  // differing value is left alone and reported to the user.
  if (stored == 0 || round(stored, 2) == callQuantity) {
    if (!lines.putNumber("MENGE_REK", callQuantity).isOk() || !lines.commit().isOk()) {
      owner.error("GetRekurLPos", "Die Aufrufmenge >" + numberText(callQuantity, 2) + "< der Position " +
                                      alltrim(positionNumber) + "\r\nkonnte nicht gespeichert werden !");
    }
  } else {
    owner.information("GetRekurLPos", "Die ermittelte Aufrufmenge >" + numberText(callQuantity, 2) +
                                          "<\r\nist ungleich zur gespeicherten >" + numberText(stored, 2));
  }
  lines.unlock();
}

}  // namespace common::calc
