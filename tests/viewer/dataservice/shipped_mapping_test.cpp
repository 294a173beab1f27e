// The mapping tables the build puts beside the program, Struktur/STRUK_L.DBF and Struktur/STRUK_K.DBF: other
// DBF software reads them with their seven fields, and they hold the rows of resources/struktur/mapping.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/dataservice/pages/field_mapping.h"
#include "tests/support/command_output.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = QOR_VIEWER_DIR;

// Prints one heading per table (name, fields as name:type and length, record count) and then one
// line per record. The test reads the lines back in exactly this order. With strict decoding, a
// byte that cp1252 can't decode ends the script instead of passing as a replacement character.
constexpr const char* kReader = R"(import sys
from dbfread import DBF
for name in ("STRUK_L.DBF", "STRUK_K.DBF"):
    table = DBF(sys.argv[1] + "/" + name, encoding="cp1252", char_decode_errors="strict")
    print(name, " ".join("%s:%s%d" % (f.name, f.type, f.length) for f in table.fields), len(list(table)))
    for record in table:
        print("|".join(record[f] for f in ("JSON", "LFDNR", "EBENE1", "EBENE2", "DBF", "FELD", "POS")))
)";

// The rows of the text table as "page|member|table|field|POS".
std::vector<std::string> textRows() {
  // A file that can't be opened yields no rows rather than an error; the check for more than zero
  // rows in the first test catches that.
  std::ifstream in(fs::path(QOR_SOURCE_DIR) / "resources/struktur/mapping.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Gives the text rows the separator that the reader script prints, so "P;M;T;F;01" becomes
    // "P|M|T|F|01".
    std::replace(line.begin(), line.end(), ';', '|');
    rows.push_back(line);
  }
  return rows;
}

TEST(ShippedMapping, PeersReadBothTablesWithTheSevenFields) {
  testing_support::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before Python starts.
  std::ofstream(dir / "reader.py") << kReader;
  std::istringstream lines(testing_support::commandOutput("/usr/bin/python3 " + (dir / "reader.py").string() + " " +
                                                          (kProgram / "Struktur").string()));
  const std::vector<std::string> expected = textRows();
  ASSERT_GT(expected.size(), 0u);
  // Same order as in the script, since both tables come out of one stream.
  for (const char* name : {"STRUK_L.DBF", "STRUK_K.DBF"}) {
    std::string heading;
    std::getline(lines, heading);
    EXPECT_EQ(heading, std::string(name) + " JSON:C50 LFDNR:C2 EBENE1:C50 EBENE2:C50 DBF:C12 FELD:C12 POS:C2 " +
                           std::to_string(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      std::string row;
      std::getline(lines, row);
      // page|LFDNR|member||table|field|POS against page|member|table|field|POS
      const std::size_t page = row.find('|');
      // For "P|1|M||T|F|01" the separators are found at 1 and 3, and cutting out what lies between
      // leaves "P|M||T|F|01". The text row "P|M|T|F|01" gets an empty EBENE2 by a second bar at
      // index 3, which makes the two equal.
      const std::size_t lfdnr = row.find('|', page + 1);
      const std::string withoutNumbers = row.substr(0, page) + row.substr(lfdnr);
      std::string wanted = expected[i];
      wanted.insert(wanted.find('|', wanted.find('|') + 1), "|");
      EXPECT_EQ(withoutNumbers, wanted) << name;
      // The running number has no counterpart in the text file, so only its start at 1 is checked.
      if (i == 0) EXPECT_EQ(row.substr(page + 1, lfdnr - page - 1), "1");
    }
  }
}

TEST(ShippedMapping, TheConversionLoadsTheShippedRows) {
  testing_support::TestContext test;
  const testing_support::TempDir& dir = test.dir;
  testing_support::RecordingPrompter& prompter = test.prompter;
  common::Context& context = test.context;
  context.folders.data = dir.path();
  // Works on a copy, so whatever the calls below write stays out of the build folder. The copy
  // takes the files directly in Struktur, not those of subfolders.
  fs::copy(kProgram / "Struktur", dir / "Struktur");
  common::dataservice::FieldMapping mapping;
  ASSERT_TRUE(common::dataservice::OPENSTRUC(prompter, context, true, mapping));
  EXPECT_EQ(mapping.rows().size(), textRows().size());
  const auto* qor = mapping.table("QOR");
  // Stops here if the table or its key row is absent, because the next line dereferences both.
  ASSERT_TRUE(qor && qor->keyRow("LPOSNR"));
  EXPECT_EQ(common::dataservice::keyPosition(*qor->keyRow("LPOSNR")), 1);
  EXPECT_EQ(common::dataservice::tablesWithoutFieldRows(mapping), std::vector<std::string>{})
      << "a full import with it fills more than keys";
  EXPECT_TRUE(common::dataservice::PRUEFSTRUKTUR(prompter, context, false));
  // The prompter is never cleared in this test, so this covers the loading as well as the
  // structure check.
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
