// The run of the CSV project import (PSHOK of CSVIN_WND): every data row of the file becomes a new record
// at the end of a project table, each linked column converted by the type of its field; a log
// "Prot_CSV_IMP.txt" in the temp folder tells row by row what was taken; a row with a cell its field
// refuses is not taken. Nothing is looked up or computed; a quantity of 0 becomes 1. The table is opened
// shared into D_Server and closed again.
// GUI thread only; other programs may use the table meanwhile: the rows are written in batches of a few
// thousand under the table's file lock (each record locked too), the lock given up between batches; when the
// lock cannot be had the rows are appended one by one. The log is written in blocks.
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/import/csv/column_map.h"
#include "common/prompter.h"
#include "common/strings/string_list.h"
#include "dbf/table.h"

namespace common::import {

inline constexpr std::string_view kCsvImportLogName = "Prot_CSV_IMP.txt";

struct CsvImportRun {
  std::filesystem::path table;    // the project table
  std::filesystem::path csvFile;  // the file read, named in the log
  const ColumnMap& columns;
  const std::vector<StringList>& rows;
  bool oem = false;   // text cells are OEM (code page 850); wins over utf8
  bool utf8 = false;  // text cells are UTF-8
  std::tm now{};      // date and time of the log head
  // Appends a blank record (when empty: in a batch the table's own append, else ADD_REC); the run then
  // locks it.
  std::function<bool(Prompter&, Context&, dbf::Table&)> addRecord{};
};

struct CsvImportOutcome {
  bool finished = false;  // the summary was written and "FERTIG !" shown
  std::size_t taken = 0;  // rows written to the table
};

std::filesystem::path csvImportLogPath(const Context& context);

// A cell converted for a field of that type and put into the record: C and M trimmed and converted to the
// table's character set (OEM or UTF-8 when asked, else taken as ANSI), N as common::readAmount reads it
// (decimal comma, thousands points before it; an empty cell 0), D as a German date (no date: empty), L true
// for "T", "TRUE", "JA", "OK" (upper-cased, not trimmed). Other types are left out. False, the field left
// as it was, for an N cell that is no number and a value the field cannot hold (a text wider than its C
// field, a number too wide).
bool putCsvCell(dbf::Table& table, std::size_t field, std::string_view cell, bool oem, bool utf8);

// The whole run with its boxes: "Fehler" when the log cannot be created or written, the box of OPEN_SERVER
// when the table does not open, "FERTIG !" at the end. Rows written before a failure stay.
CsvImportOutcome runCsvProjectImport(Prompter& owner, Context& context, const CsvImportRun& run);

}  // namespace common::import
