// Reading the CSV file of the CSV project import.
#include "common/norm/csv_project_file.h"

#include <gtest/gtest.h>

namespace {

using common::norm::CsvProjectFile;

// Quotes do not protect a separator here: "x;y";z counts as three fields and so fits the
// three-column header. An empty line counts as one column, and V and T records are not rows. A
// wrong column count keeps the rows read before it, so the box about no valid record is added only
// when there are none.
TEST(CsvProjectFile, LinesAreClassifiedAndOddFilesRefused) {
  const std::string abort = "\r\nDer Vorgang wird abgebrochen.";
  const std::string none = "Keinen gültigen Datensatz in der CSV-Datei gefunden !" + abort;
  const struct {
    const char* name;
    std::string bytes;
    std::size_t columns;
    std::size_t rows;
    common::StringList boxes;
  } cases[] = {
      {"names only", "a;b;c\r\n", 3, 0, {none}},
      {"short row", "a;b;c\r\n1;2;3\r\n1;2\r\n", 3, 1,
       {"Die Spaltenzahl des Headers (3) ist ungleich der der Datensätze (2) !" + abort}},
      {"empty line", "a;b;c\r\n\r\n", 3, 0,
       {"Die Spaltenzahl des Headers (3) ist ungleich der der Datensätze (1) !" + abort, none}},
      {"V and T records", "A;B;C\r\nV;17.03.2025;Meier;UTF-8;4711;Titel;12\r\nT;Kopftext;0\r\n1;2;3", 3, 1, {}},
      {"quoted separator", "a;b;c\r\n\"x;y\";z\n", 3, 1, {}},
      {"too many columns", std::string(100, ';') + "\r\n", 0, 0, {"Die CSV-Datei hat mehr als 99 Spalten." + abort}},
      {"line too long", "a\r\n" + std::string(2001, 'x') + "\r\n", 0, 0,
       {"Zeile 2 der CSV-Datei ist zu lang." + abort}},
      {"binary", std::string("\0\xff\r;\n\x1a", 6), 2, 0,
       {"Die Spaltenzahl des Headers (2) ist ungleich der der Datensätze (1) !" + abort, none}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvProjectFile file = common::norm::readCsvProjectFile(c.bytes, false);
    EXPECT_EQ(file.columns.size(), c.columns);
    EXPECT_EQ(file.rows.size(), c.rows);
    EXPECT_EQ(common::norm::csvProjectFileBoxes(file), c.boxes);
  }
  // Two V records in one file: UTF-8 sets one flag, ASCII the other, and neither clears what the
  // other has set.
  const CsvProjectFile head =
      common::norm::readCsvProjectFile("a;b;c;d;e;f;g\r\nV;1;2;UTF-8;4;5;6\r\nV;1;2;ASCII;4;5;6\r\n", false);
  EXPECT_TRUE(head.utf8);
  EXPECT_TRUE(head.oem);
  EXPECT_TRUE(head.rows.empty());
  // Column names are returned in upper case, however the header spells them.
  EXPECT_EQ(common::norm::readCsvProjectFile("pos;Menge\r\n", false).columns, (common::StringList{"POS", "MENGE"}));
  const bool cancelled = true;
  // The same bytes hold a valid header and row, so the stop comes from the flag alone.
  EXPECT_EQ(common::norm::readCsvProjectFile("a\r\n1\r\n", cancelled).stop, CsvProjectFile::Stop::Cancelled);
}

}  // namespace
