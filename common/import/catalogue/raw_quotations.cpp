/*
 * Books raw-material quotations in the table open in N_Server and copies them into the settings
 * list the position import reads. Booking walks the records one by one and asks before it
 * overwrites a basis; the reload commits the table and takes its first records over by place. The
 * reload belongs after the bookings, since it reads back what the table then holds.
 */
#include "common/import/catalogue/raw_quotations.h"

#include <algorithm>

#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::import {

void bookQuotation(ImportRun& run, const std::string& kind, const std::string& basis, bool untilYes) {
  dbf::Table& materials = *run.context().tables.N_Server;
  bool found = false;
  const uint32_t count = materials.recordCount();
  for (uint32_t n = 1; n <= count; ++n) {
    std::string stored, storedBasis;
    if (!run.written(materials.goTo(n)) || !run.written(materials.getString("ROHART", stored))) return;
    if (rtrim(stored) != kind) continue;
    found = true;
    if (!run.written(materials.getString("ROHBASIS", storedBasis))) return;
    if (!run.prompter().question("Rohstoff", "Die globale Rohstoffnotierung für " + kind +
                                                 " ist bereits vorhanden.\r\nAls Basis ist " + MLE_NULL(storedBasis) +
                                                 " eingetragen.\r\nSoll dieser Wert mit " + basis +
                                                 " überschrieben werden ?")) {
      continue;
    }
    // A No moves on to the next record of the kind in either mode. As found is already set by
    // then, a refused basis is not appended as a new record.
    if (!run.written(materials.putString("ROHBASIS", basis)) || untilYes) return;
  }
  if (!found) {
    run.written(materials.appendBlank()) && run.written(materials.putString("ROHART", kind)) &&
        run.written(materials.putString("ROHBASIS", basis));
  }
}

void reloadQuotations(ImportRun& run) {
  dbf::Table& materials = *run.context().tables.N_Server;
  if (run.ended() || !materials.commit()) return;  // the list stays as it was
  RawMaterials& list = run.context().settings.rawMaterials;
  list.basis = {};
  // The place in the list is the record number less one, so record 3 fills basis[2] whatever kind
  // it holds.
  for (uint32_t n = 1; n <= std::min<uint32_t>(materials.recordCount(), 4); ++n) {
    std::string stored, storedBasis;
    if (!run.written(materials.goTo(n)) || !run.written(materials.getString("ROHART", stored)) ||
        !run.written(materials.getString("ROHBASIS", storedBasis))) {
      return;
    }
    list.basis[n - 1] = {rtrim(stored), alltrim(storedBasis)};
  }
}

}  // namespace common::import
