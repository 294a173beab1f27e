// The demo catalogue written as a ZVEHNORM 2000 file (kept as a fixture) and read back into an empty data
// folder: every field the format carries equals the demo catalogue's; and the fault fixtures.
#include "common/demo/catalogue_norm_records.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/support/demo_catalogue.h"

namespace testing_support {
namespace {

using common::import::K_RIRE2000;
using Rows = std::vector<std::vector<std::string>>;

const std::filesystem::path kFixtures = kNormFixtures / "zvehnorm2000";

class Zvehnorm2000DemoTest : public NormImportTest {};

// Takes the expected rows from the demo folder first, then imports the fixture into an empty
// folder and compares table by table. MENGE is not among the line fields, so the quantities of the
// bill lines are not compared here.
TEST_F(Zvehnorm2000DemoTest, TheDemoCatalogueReadsBackFieldByField) {
  const std::filesystem::path demo = t.dir / "demo";
  testing_support::buildDemoCatalogue(context, demo);
  std::vector<common::StringList> records;
  ASSERT_TRUE(common::demo::zvehnorm2000Records(t.prompter, context, "GH01", {}, records));
  const std::string bytes = common::norm::normFileBytes(records);
  const std::filesystem::path fixture = kFixtures / "ZVEHNORM.001";
  // The import below reads the fixture and not these bytes, so this check is what ties the kept
  // file to the records of the demo catalogue.
  expectFixture(fixture, bytes);

  context.folders.data = demo;
  const Rows positions = rows("QOR.DBF", {"LPOSNR", "ILN", "LFDNR", "MEH", "KATALOG", "JAHR", "AE", "MAT", "INFO",
                                          "KNOTIZ", "NOTIZ", "PNOTIZ", "VNOTIZ", "ROHART1", "ROHGEW1"});
  const std::vector<std::string> lineFields{"LPOSNR", "ILN", "LFDNR", "KATALOG", "SCHALTER", "NUMMER"};
  Rows lines;
  // A deleted row comes with "*" as its first cell and is left out of the expected lines.
  for (const auto& row : rows("MATERIAL.DBF", lineFields)) {
    if (row[0] != "*") lines.push_back(row);
  }
  const Rows groups = rows("GRUPPEN.DBF", {"GR", "BEZ"});
  const Rows materials = rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"});
  Rows references;
  for (const auto& row : rows("REFERENZ.DBF", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"})) {
    if (row[3] == "GH01") references.push_back(row);
  }
  Rows times;
  // In this format the times arrive with the reference records and are stored under switch "2", so
  // times under another switch are not expected back.
  for (const auto& row : rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "KATALOG", "AE60", "AE100"})) {
    if (row[0] == "2") times.push_back(row);
  }

  freshFolder("imported");
  EXPECT_TRUE(K_RIRE2000(context, host, fixture));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ILN", "LFDNR", "MEH", "KATALOG", "JAHR", "AE", "MAT", "INFO", "KNOTIZ", "NOTIZ",
                             "PNOTIZ", "VNOTIZ", "ROHART1", "ROHGEW1"}),
            positions);
  EXPECT_EQ(rows("MATERIAL.DBF", lineFields), lines);
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), groups);
  EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), materials);
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}), references);
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "KATALOG", "AE60", "AE100"}), times);
  EXPECT_EQ(t.prompter.messages().size(), 1u);  // the end box only
}

// Pairs the return value with the number of positions left in the table. The two are independent:
// a file that ends with false still keeps the positions stored up to the fault, 2 in both such
// cases here.
TEST_F(Zvehnorm2000DemoTest, FaultFixtures) {
  struct Case {
    const char* file;
    bool result;
    std::size_t positions;
    std::size_t questions;  // answered No (go on)
  };
  const Case cases[] = {
      {"missing_end_mark/ZVEHNORM.001", false, 2, 0},
      {"empty_line_inside/ZVEHNORM.001", true, 2, 0},
      {"unclosed_text_block/ZVEHNORM.001", true, 2, 1},
      {"record_before_header/ZVEHNORM.001", true, 1, 1},
      {"truncated_last_line/ZVEHNORM.001", false, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets an empty folder named after its directory, so the count below belongs to this
    // file alone.
    freshFolder(std::filesystem::path(c.file).parent_path().string());
    // The answers have to be queued before the import starts, as it asks while it reads. Each No
    // lets it go on to the next record; a Yes would break it off.
    for (std::size_t i = 0; i < c.questions; ++i) t.prompter.answer(false);
    EXPECT_EQ(K_RIRE2000(context, host, kFixtures / c.file), c.result);
    EXPECT_EQ(count("QOR.DBF"), c.positions);
  }
}

}  // namespace
}  // namespace testing_support
