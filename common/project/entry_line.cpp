/*
 * Builds the project row for a catalogue position and appends it. A caller takes the position with
 * readEntryPosition and passes it on with a quantity and the pricing; chooseLineRates gives the
 * wage rate and surcharge, and writeLine fills the fields and works out the unit price.
 * appendEntryLine takes and releases the file lock itself, while appendBatchLine relies on a batch
 * lock that the caller holds and releases. In both, a row that could not be filled is marked
 * deleted.
 */
#include "common/project/entry_line.h"

#include "common/calc/line_price.h"
#include "common/calc/own_calculation.h"
#include "common/files/record_locks.h"
#include "common/project/project_rows.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace common::project {
namespace {

constexpr double kLargestQuantity = 9999.999;
constexpr double kSmallestQuantity = -999.999;

// Writes the fields of the line into the locked new record; false at the first value that does not fit.
bool writeLine(dbf::Table& project, const EntryPosition& position, double quantity, const LinePricing& pricing) {
  const LineRates rates =
      chooseLineRates(pricing.settings, HOLELOHNMONTGRP(pricing.wageRows, position.lposnr, position.lohngr),
                      pricing.choice);
  // The chain stops at the first refused value, which leaves the row half filled; fillLine deals
  // with that.
  if (!project.putString("LPOSNR", position.lposnr) || !project.putString("INFO", position.info) ||
      !project.putNumber("MENGE", quantity) || !project.putNumber("LOHNSTD", rates.rate) ||
      !project.putNumber("MATPROZ", rates.surcharge) || !project.putNumber("AE60", position.ae) ||
      !project.putNumber("MAT", position.mat)) {
    return false;
  }
  // The price is made of the values as the row holds them, each rounded to its field.
  double minutes = 0, rate = 0, material = 0, surcharge = 0;
  // Read back after writing, so that anyone who recalculates EP from the row's fields starts from
  // the same rounded numbers.
  if (!project.getNumber("AE60", minutes) || !project.getNumber("LOHNSTD", rate) ||
      !project.getNumber("MAT", material) || !project.getNumber("MATPROZ", surcharge)) {
    return false;
  }
  // position.grund enters the price only; the row has no field written for it, so EP cannot be
  // derived from the row alone.
  const double price = calc::lineUnitPrice(minutes, rate, position.grund + material, surcharge);
  if (!project.putNumber("EP", price)) return false;
  // Tables without the marker fields are accepted: the row is then complete without them.
  if (hasLineMarkers(project) && (!project.putString("PLOHN", pricing.choice.wage2 ? "2" : "1") ||
                                  !project.putString("PPROZ", pricing.choice.surcharge2 ? "2" : "1"))) {
    return false;
  }
  return project.putNumber("RECNO", position.recno).isOk();
}

// A half-written line would be priced wrong: it goes again.
bool fillLine(dbf::Table& project, const EntryPosition& position, double quantity, const LinePricing& pricing) {
  if (writeLine(project, position, quantity, pricing)) return true;
  // The record cannot be taken back once appended, so it stays in the table marked deleted, and
  // the walk of PSHSTCKL, for one, passes over it.
  project.deleteRecord();
  return false;
}

}  // namespace

EntryPosition readEntryPosition(const dbf::Table& catalogue) {
  // Behind the last record there is no record to point to, so recno becomes 0.
  return {fieldText(catalogue, "LPOSNR"),   fieldText(catalogue, "INFO"),  fieldText(catalogue, "LOHNGR"),
          fieldNumber(catalogue, "AE"),     fieldNumber(catalogue, "MAT"), fieldNumber(catalogue, "GRUND"),
          catalogue.eof() ? 0 : catalogue.recno()};
}

LineRates chooseLineRates(const GlobalSettings& settings, const std::optional<WageParameterRow>& row,
                          LineChoice choice) {
  // The two boxes work independently: with only wage2 ticked, the line takes wage variant 2 and
  // surcharge variant 1.
  return {val(calc::wageVariant(settings, row, choice.wage2 ? 2 : 1).second),
          val(calc::surchargeVariant(settings, row, choice.surcharge2 ? 2 : 1))};
}

// Both bounds are themselves allowed, and so are 0 and negative quantities down to the lower one.
std::optional<double> checkedQuantity(Prompter& owner, std::string_view typed) {
  const double quantity = val(typed);
  if (quantity > kLargestQuantity) {
    owner.information("Projektdaten", "Menge kann max. 9999.999 sein !");
    return std::nullopt;
  }
  if (quantity < kSmallestQuantity) {
    owner.information("Eingabewert", "Der eingegebene Wert ist nicht erfassbar.");
    return std::nullopt;
  }
  return quantity;
}

bool appendEntryLine(Prompter& owner, Waiter& waiter, dbf::Table& project, const EntryPosition& position,
                     double quantity, const LinePricing& pricing) {
  bool written = false;
  // Appended under the file lock, the line reaches the file with its fields when the lock goes.
  if (LOCK(owner, waiter, &project, "F")) {
    written = project.appendBlank() && fillLine(project, position, quantity, pricing);
    // unlock() stands first so that it runs even when the line failed; the other way round, &&
    // would skip it and the file would stay locked. A failed unlock also counts as not written.
    written = project.unlock() && written;
  }
  if (!written) owner.information("Projektdaten", "Daten konnten nicht gespeichert werden !");
  return written;
}

bool appendBatchLine(dbf::Table& project, const EntryPosition& position, double quantity,
                     const LinePricing& pricing) {
  // No unlock and no box here: runEntry counts the refusals, releases the lock once for all lines
  // and tells the user afterwards.
  return project.appendBlank() && project.lockRecord() && fillLine(project, position, quantity, pricing);
}

}  // namespace common::project
