/*
 * Reads, compares and stores the two book values of the catalogue's current record. Computed
 * minutes go through decimalMinutes before bookValuesDiffer compares them as numbers;
 * writeBookValues treats both fields as one unit and expects the caller to have positioned the
 * table.
 */
#include "common/domain/book_values.h"

#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/files/record_locks.h"
#include "common/strings/text.h"

namespace common {
namespace {

std::string numberField(const dbf::Table& catalogue, std::string_view name) {
  const int index = catalogue.fieldIndex(name);
  double value = 0;
  if (index < 0 || !catalogue.getNumber(static_cast<std::size_t>(index), value)) return numberText(0, 2);
  return numberText(value, catalogue.structure()[static_cast<std::size_t>(index)].decimals);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "hh:mm:ss" with two digits each: the only duration TIMEKONVERT reads by its fixed character positions.
bool isDuration(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  // The positions between the two colons; only digits are checked, not ranges, so "99:99:99"
  // passes too.
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!isDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

BookValueTexts readBookValues(const dbf::Table& catalogue) {
  return {numberField(catalogue, "AE"), numberField(catalogue, "MAT")};
}

std::optional<std::string> decimalMinutes(std::string_view computed) {
  const std::string text = alltrim(computed);
  if (text.find(':') == std::string::npos) return text;
  if (!isDuration(text)) return std::nullopt;
  return TIMEKONVERT(text);
}

bool bookValuesDiffer(const BookValueTexts& book, std::string_view minutes, std::string_view material) {
  // Compared as numbers, so "12,5" and "12,50" count as equal.
  return val(book.material) != val(material) || val(book.minutes) != val(minutes);
}

bool writeBookValues(Prompter& owner, Waiter& waiter, dbf::Table& catalogue, double minutes, double material) {
  if (!LOCK(owner, waiter, &catalogue, "R")) return false;
  double oldMinutes = 0;
  // The old minutes are read first so that they can be put back if MAT fails; if that read fails,
  // nothing is written.
  bool written = catalogue.getNumber("AE", oldMinutes).isOk() && catalogue.putNumber("AE", minutes).isOk();
  if (written && !catalogue.putNumber("MAT", material).isOk()) {
    (void)catalogue.putNumber("AE", oldMinutes);
    written = false;
  }
  // unlock stands first so that it runs even when written is already false; the other way round,
  // && would skip it and leave the record locked.
  written = catalogue.unlock().isOk() && written;
  if (!written) owner.error("Buchwerte", "Die Buch-Werte konnten nicht gespeichert werden.");
  return written;
}

}  // namespace common
