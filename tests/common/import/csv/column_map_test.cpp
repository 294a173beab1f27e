// The column map file of the CSV project import.
#include "common/import/csv/column_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/strings/text.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::import::ColumnMap;

// The order matters, because a field's number is its place counted from 1: MENGE is 06 and INFO is
// 08.
const common::StringList kProjectFields = {"LPOSNR", "LOHNSTD", "MATPROZ", "MAT", "AE60",
                                           "MENGE",  "EP",      "INFO",    "PLOHN", "PPROZ"};

ColumnMap columns(std::size_t count) { return ColumnMap(count); }

// The left number is the column's index plus 1, so index 2 becomes 03. Unlinked columns get no
// line, and a map without links gives an empty text.
TEST(ColumnMap, LinksAreWrittenAsTwoDigitPairs) {
  ColumnMap map = columns(5);
  map[0] = {"Pos", "01", "LPOSNR"};
  map[2] = {"Anzahl", "06", "MENGE"};
  map[3] = {"Text", "08", "INFO"};
  EXPECT_EQ(common::import::columnMapText(map), "01;01\r\n03;06\r\n04;08\r\n");
  EXPECT_EQ(common::import::columnMapText(columns(3)), "");
  // The field number is written as it is stored and not padded again, unlike the column number.
  map[3].fieldNumber = "6";
  EXPECT_EQ(common::import::columnMapText(map), "01;01\r\n03;06\r\n04;6\r\n");
}

// Lines that do not fit are passed over and the rest still applies, but an empty line ends the
// reading: of the links before and after it just the first counts. With 5 fields, 06 and 08 point
// past the list. The last line needs no line end.
TEST(ColumnMap, ReadingAppliesTheLinesThatFit) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t fields;
    std::size_t applied;
  } cases[] = {
      {"three links", "01;01\r\n03;06\r\n04;08\r\n", 10, 3},
      {"empty file", "", 10, 0},
      {"fields above the table's count", "01;01\r\n03;06\r\n04;08\r\n", 5, 1},
      {"empty line in the middle", "01;01\r\n\r\n03;06\r\n", 10, 1},
      {"junk and a column outside the file", "x\r\n09;01\r\n;;\r\n\x01\xff;2\r\n03;06", 10, 1},
      {"LF alone", "01;01\n03;06\n", 10, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColumnMap map = columns(4);
    const common::StringList fields(kProjectFields.begin(), kProjectFields.begin() + static_cast<long>(c.fields));
    EXPECT_EQ(common::import::applyColumnMap(map, c.bytes, fields), c.applied);
  }

  // Hand links of other columns stay; a hand-written number stays as written.
  ColumnMap map = columns(4);
  // Column 2 already holds MENGE, and the file links column 3 to the same field. Reading does not
  // remove the older link, so both are written out afterwards.
  map[1] = {"B", "06", "MENGE"};
  EXPECT_EQ(common::import::applyColumnMap(map, "3;6\r\n", kProjectFields), 1u);
  EXPECT_EQ(map[1].fieldName, "MENGE");
  EXPECT_EQ(map[2].fieldNumber, "6");
  EXPECT_EQ(map[2].fieldName, "MENGE");
  EXPECT_EQ(common::import::columnMapText(map), "02;06\r\n03;6\r\n");
}

TEST(ColumnMap, SavingAndLoadingTheFile) {
  testing_support::TestContext t;
  const fs::path file = t.dir.path() / "StrukturCSV.STU";
  ColumnMap map = columns(2);
  EXPECT_TRUE(common::import::writeColumnMap(t.prompter, t.context, file, map));
  // Saving without links is no error: the file is created empty and success is reported.
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(t.prompter.messages().back().text, "die Strukturdatei wurde geschrieben !");
  map[1] = {"B", "08", "INFO"};
  EXPECT_TRUE(common::import::writeColumnMap(t.prompter, t.context, file, map));

  ColumnMap loaded = columns(2);
  EXPECT_EQ(common::import::readColumnMap(t.prompter, file, loaded, kProjectFields), 1u);
  EXPECT_EQ(loaded[1].fieldName, "INFO");

  const fs::path wrong = t.dir.path() / "map.csv";
  // A refused file gives no value at all, which callers can tell apart from 0, a file without
  // fitting links.
  EXPECT_EQ(common::import::readColumnMap(t.prompter, wrong, loaded, kProjectFields), std::nullopt);
  EXPECT_EQ(t.prompter.messages().back().text, "Falsche Datei " + common::upper(wrong.string()));
}

}  // namespace
