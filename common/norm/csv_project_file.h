// The CSV file of the CSV project import, as read: line 1 names the columns, "V" records of seven cells may
// name the character set, "T" records of three cells are skipped, every other line is a data row with as
// many cells as line 1. Split at every ";" (no quoting). Cells stay bytes as in the file; the import run
// converts them. Layout in csv_project_format.md. Pure; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/strings/string_list.h"

namespace common::norm {

inline constexpr std::size_t kCsvHeaderLimit = 1000;
inline constexpr std::size_t kCsvLineLimit = 2000;
inline constexpr std::size_t kCsvMaxColumns = 99;

struct CsvProjectFile {
  enum class Stop {
    End,           // every line was read
    Cancelled,     // the cancel flag was set before a line
    ColumnCount,   // a data row with another number of cells than line 1
    TooManyColumns,
    LineTooLong,   // line stopLine is longer than its limit
  };
  StringList columns{};          // line 1, upper case
  std::vector<StringList> rows{};  // the data rows before any refused line
  bool oem = false;              // a "V" record named "ASCII"
  bool utf8 = false;             // a "V" record named "UTF-8"
  Stop stop = Stop::End;
  std::size_t refusedCells = 0;  // Stop::ColumnCount: the cells of the refused row
  std::size_t stopLine = 0;      // Stop::LineTooLong: the line's number (1-based)
};

// Reads the bytes of a file; a line ends at LF, a CR before it is dropped. Nothing is listed for a file
// of more than 99 columns or with a line over its limit (1000 characters for line 1, 2000 for the others).
// cancel is tested before each line.
CsvProjectFile readCsvProjectFile(std::string_view bytes, const bool& cancel);

// The texts of the "CSV-Datei" boxes after reading, in order: too many columns or a line too long alone;
// else the refused row, then "Keinen gültigen Datensatz" when no column or no data row was read.
StringList csvProjectFileBoxes(const CsvProjectFile& file);

}  // namespace common::norm
