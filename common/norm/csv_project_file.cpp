/*
 * Splits the bytes of a CSV project file into column names and data rows in one pass, and turns
 * the way reading ended into message texts. The reader records its outcome in stop, and
 * csvProjectFileBoxes() works from that and from the lists that were kept.
 */
#include "common/norm/csv_project_file.h"

#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::norm {
namespace {

constexpr std::size_t kHeadFields = 7;
constexpr std::size_t kTextFields = 3;
constexpr const char* kAbort = "\r\nDer Vorgang wird abgebrochen.";

// The next line from pos on, without its line end; pos moves past it.
std::string_view nextLine(std::string_view bytes, std::size_t& pos) {
  const std::size_t start = pos;
  // A CR is dropped only in front of an LF, so a last line without LF keeps its CR. The test
  // against start keeps an empty line from reaching back into the previous one.
  std::size_t end = bytes.find('\n', start);
  pos = end == std::string_view::npos ? bytes.size() : end + 1;
  if (end == std::string_view::npos) end = bytes.size();
  else if (end > start && bytes[end - 1] == '\r') --end;
  return bytes.substr(start, end - start);
}

}  // namespace

// cancel is a reference and is read again for each line, so a flag set during reading takes
// effect.
CsvProjectFile readCsvProjectFile(std::string_view bytes, const bool& cancel) {
  CsvProjectFile file;
  std::size_t pos = 0;
  for (std::size_t number = 1; pos < bytes.size(); ++number) {
    if (cancel) {
      file.stop = CsvProjectFile::Stop::Cancelled;
      break;
    }
    const std::string_view line = nextLine(bytes, pos);
    if (line.size() > (number == 1 ? kCsvHeaderLimit : kCsvLineLimit)) {
      // The fresh object discards the columns and rows gathered so far, unlike a cancel or a wrong
      // cell count, which keep them.
      file = {.stop = CsvProjectFile::Stop::LineTooLong, .stopLine = number};
      break;
    }
    if (number == 1) {
      // Upper case of the ANSI letters, bytes kept.
      file.columns = STRING2ARRAY(platform::fromUtf8(upper(platform::toUtf8(line, platform::CodePage::Windows1252)),
                                                     platform::CodePage::Windows1252));
      if (file.columns.size() > kCsvMaxColumns) {
        file = {.stop = CsvProjectFile::Stop::TooManyColumns};
        break;
      }
      continue;
    }
    StringList cells = STRING2ARRAY(line);
    // Tested before the cell count, so a seven-cell line starting with "V" is never a data row,
    // even under a seven-column header. The flags add up over several such records, and both can
    // be set.
    if (cells.size() == kHeadFields && cells[0] == "V") {
      file.oem = file.oem || cells[3] == "ASCII";
      file.utf8 = file.utf8 || cells[3] == "UTF-8";
    } else if (cells.size() == kTextFields && cells[0] == "T") {
      continue;
    } else if (cells.size() != file.columns.size()) {
      file.stop = CsvProjectFile::Stop::ColumnCount;
      file.refusedCells = cells.size();
      break;
    } else {
      file.rows.push_back(std::move(cells));
    }
  }
  return file;
}

StringList csvProjectFileBoxes(const CsvProjectFile& file) {
  switch (file.stop) {
    case CsvProjectFile::Stop::TooManyColumns:
      return {std::string("Die CSV-Datei hat mehr als 99 Spalten.") + kAbort};
    case CsvProjectFile::Stop::LineTooLong:
      return {"Zeile " + std::to_string(file.stopLine) + " der CSV-Datei ist zu lang." + kAbort};
    default:
      break;
  }
  StringList boxes;
  if (file.stop == CsvProjectFile::Stop::ColumnCount) {
    boxes.push_back("Die Spaltenzahl des Headers (" + std::to_string(file.columns.size()) +
                    ") ist ungleich der der Datensätze (" + std::to_string(file.refusedCells) + ") !" + kAbort);
  }
  // Also reached after a refused row, so a file whose first data row is refused gives two boxes.
  if (file.columns.empty() || file.rows.empty()) {
    boxes.push_back(std::string("Keinen gültigen Datensatz in der CSV-Datei gefunden !") + kAbort);
  }
  return boxes;
}

}  // namespace common::norm
