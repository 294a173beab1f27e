// The book values of a catalogue position (construction minutes AE and net material MAT of QOR.DBF, as the
// printed catalogue gives them) against the values the position window computed from the bill of material,
// and the maintainer's take-over of the computed values into the catalogue. GUI thread; the catalogue
// table belongs to the caller. Other programs may hold the record: the take-over waits for its lock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/prompter.h"
#include "common/window/wait.h"
#include "dbf/table.h"

namespace common {

struct BookValueTexts {
  std::string minutes;   // AE as a trimmed number text with the decimal comma ("12,50")
  std::string material;  // MAT likewise
};

// AE and MAT of the catalogue's current record, each with its field's decimals; "0,00" for a field that
// cannot be read.
BookValueTexts readBookValues(const dbf::Table& catalogue);

// The computed minutes as decimal minutes. The position window may show them as a duration "hh:mm:ss";
// that form is converted with TIMEKONVERT ("00:12:30" gives "12,50"). Any text without ":" is taken as it
// is. Nothing for a text with ":" of another form, which has no minutes value.
std::optional<std::string> decimalMinutes(std::string_view computed);

// True when the numeric value of a book text differs from that of its computed text.
bool bookValuesDiffer(const BookValueTexts& book, std::string_view minutes, std::string_view material);

// Writes minutes into AE and material into MAT of the catalogue's current record under a record lock
// (LOCK "R", with its retries and question), then releases the lock. False when the lock was not had
// (nothing written, no message) or when a value could not be written: the record is then left as it was
// and an error box "Buchwerte" says so.
bool writeBookValues(Prompter& owner, Waiter& waiter, dbf::Table& catalogue, double minutes, double material);

}  // namespace common
