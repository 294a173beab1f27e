// The column map of the CSV project import (.STU file): which CSV column fills which field of the chosen
// table. One line per linked column, "column;field" with two-digit numbers (the field number as the row
// holds it), CR LF after each; positions, not names. GUI thread for the functions with a Prompter.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "common/strings/string_list.h"

namespace common::import {

// One CSV column: its name in the file's first line and the field it is linked to (empty: none).
struct CsvColumn {
  std::string name;
  std::string fieldNumber;  // as written: "06", or "6" from a hand-written map
  std::string fieldName;
};
using ColumnMap = std::vector<CsvColumn>;  // row k is column k + 1

// The two-digit column number of row k (0-based) as the map and the lists write it ("01").
std::string csvColumnNumber(std::size_t k);

// The file text of the links: a line per linked column in column order.
std::string columnMapText(const ColumnMap& map);

// Applies the lines of a map file to map, up to the end or the first empty line (a line is at most 100
// characters; longer ones are cut): a line "c;f" links column c to field f of fields (1-based) when both
// exist; other lines are passed over. Columns the file does not name keep their links. The lines applied.
std::size_t applyColumnMap(ColumnMap& map, std::string_view bytes, const StringList& fields);

// PSHSAVESTRUC's file steps: creates file and writes the text in one write. The boxes "Strukturdatei" (not
// created) or "Struktur schreiben" (written / not written). True when written.
bool writeColumnMap(Prompter& owner, Context& context, const std::filesystem::path& file, const ColumnMap& map);

// PSHOPENSTRUC's file steps: a name not ending in ".STU" gives the error box "Falsche Datei " + the
// upper-cased name; a file that does not open BIN_OPEN's box. Otherwise the lines applied.
std::optional<std::size_t> readColumnMap(Prompter& owner, const std::filesystem::path& file, ColumnMap& map,
                                         const StringList& fields);

}  // namespace common::import
