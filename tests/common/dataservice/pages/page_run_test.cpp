// A page run as the full import makes it: fixture pages of all nine kinds read through the page reader into
// the ten import tables with the shipped mapping, then the supplier's articles copied from the publisher's.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "common/dataservice/writers/import_writers.h"
#include "common/dataservice/pages/page_reader.h"
#include "common/dataservice/import/supplier_articles.h"
#include "common/strings/string_list.h"
#include "tests/common/dataservice/page_builder.h"
#include "tests/common/dataservice/service_fixture.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"

namespace dataservice_test {
namespace {

using namespace common::dataservice;

// Puts the value in quotes without escaping, so it must hold no quote or backslash itself. Members
// carry ready-made JSON text, which is why an array such as a surcharge goes in without this
// helper.
std::string text(const std::string& value) { return "\"" + value + "\""; }

// A "surcharge" array of one object, as a member value.
std::string surcharge(const Members& members) {
  return "[\r\n        {\r\n" + memberLines(members, "          ") + "        }\r\n      ]";
}

// Runs pages one after another against one set of open tables. A test has to call openTables and
// then wire before the first run, and closeTables before it reads anything back with rows.
class PageRun : public WriterTest {
 protected:
  // The structure folder must exist before createAccessTable can put its tables there, and
  // HOLEZUGRIFFDB needs that access table to work on lists. Today is pinned to 1 October 2025, so
  // the result does not hang on the day of the run.
  PageRun() {
    fs::create_directories(struktur());
    createAccessTable(prompter, context);
    HOLEZUGRIFFDB(prompter, context, lists);
    context.folders.download = dir / "download/";
    fs::create_directories(context.folders.download);
    options.pumpInterval = std::chrono::milliseconds(0);
    options.today = common::Date::fromYmd(2025, 10, 1);
  }

  // The ImportWriters object is held in a member so that it lives on through all later calls of
  // run, next to the PageWriters taken from it.
  void wire() {
    importWriters = std::make_unique<ImportWriters>(writer);
    writers = importWriters->pageWriters();
  }

  // Writes the page of file-list row kind and reads it.
  void run(std::size_t kind, const std::vector<Members>& objects, const std::string& name) {
    const fs::path file = context.folders.download / (name + "_json.txt");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // reader opens the file. Binary mode keeps the CR LF line ends as they were built.
    std::ofstream(file, std::ios::binary) << pageText(static_cast<long long>(objects.size()), objects);
    options.row = kind;
    EXPECT_TRUE(JSON2ARRAYS_3(prompter, context, lists, file, options, writers).read) << name;
  }

  // A table that does not open gives an empty list, so a comparison with expected rows fails
  // instead of the test crashing.
  std::vector<std::string> rows(const std::string& table, const std::vector<std::string>& fields) {
    auto open = catalog_test::openTable(file(table));
    return open ? rowsOf(open.get(), fields) : std::vector<std::string>{};
  }

  std::vector<std::string> boxes() const {
    std::vector<std::string> result;
    for (const auto& m : prompter.messages()) result.push_back(m.caption + ": " + m.text);
    return result;
  }

  ConverterLists lists;
  PageReadOptions options;
  PageWriters writers;
  std::unique_ptr<ImportWriters> importWriters;
};

TEST_F(PageRun, PagesOfAllNineKindsFillEveryCatalogueTable) {
  MappingRows mapping = shippedMapping();
  // This extra row sends the supplier's own article number to ART_NUM of REFERENZ; the second
  // REFERENZ row, with A-1, is checked below.
  mapping.push_back({"supplier_shortcut", "\"supplier_article_number\"", "", "REFERENZ", "ART_NUM", ""});
  openTables(std::move(mapping));
  writer.options.supplierCode = "DXL ";
  writer.options.edition = "2526";
  writer.downloadFolder = context.folders.download;
  wire();
  // Each object below carries this same active status as its last member.
  const Members status = {{"status", text("active")}};
  run(1, {{{"id", text("VT1")}, status[0]}}, "service_item_predescription");
  run(2, {{{"number", text("01.01.0010")}, status[0]}}, "service_item_description");
  run(3,
      {{{"number", text("01.01.0010")},
        {"surcharge", surcharge({{"surcharge_type", text("Kupfer")},
                                 {"service_item_basis", text("150.00")},
                                 {"service_item_basis_weight", text("1.5")},
                                 {"service_item_correction", text("0")}})},
        status[0]}},
      "service_item_plus");
  run(4, {{{"number", text("01")}, status[0]}}, "service_item_group");
  run(5, {{{"service_item_number", text("01.01.0010")}, {"article_number", text("234567")}, status[0]}},
      "service_item_material_list");
  run(6, {{{"article_number", text("234567")}, status[0]}}, "article");
  run(7,
      {{{"article_number", text("234567")},
        {"surcharge", surcharge({{"surcharge_type", text("Kupfer")},
                                 {"material_basis", text("150")},
                                 {"material_basis_weight", text("1.2")}})},
        status[0]}},
      "article_plus");
  run(8, {{{"number", text("100")}, status[0]}}, "article_group");
  // The code changes only now: everything read so far belongs to DXL, and the shortcut page is to
  // be stored under GH01.
  writer.options.supplierCode = "GH01";
  run(9, {{{"article_number", text("234567")}, {"supplier_article_number", text("A-1")}, status[0]}},
      "supplier_shortcut_GH01");
  // Comes after the last page because it needs the publisher's article, its surcharge and the
  // supplier's reference, and before closeTables because it still writes.
  _DBSCHREIBELDANORMGH(writer);
  closeTables();

  EXPECT_EQ(rows("VORTEXT.DBF", {"VT_ID"}), (std::vector<std::string>{"VT1"}));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ROHART1", "ROHBASIS1"}), (std::vector<std::string>{"01.01.0010|CU|150.00"}));
  // Two pages name a Kupfer surcharge, yet one CU row is expected.
  EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), (std::vector<std::string>{"CU|150"}));
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR"}), (std::vector<std::string>{"01"}));
  // The six-digit 234567 appears in NUMMER as 82345679, that is with an 8 before it and a 9 after
  // it.
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "NUMMER"}), (std::vector<std::string>{"01.01.0010|82345679"}));
  EXPECT_EQ(rows("BAUZEIT.DBF", {"NUMMER"}), (std::vector<std::string>{"82345679"}));
  // The copy for GH01 takes the supplier's number A-1 both as GHN and as KP_NR, while RKZ and KP_Z
  // stay as in the DXL row.
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN", "RKZ", "KP_Z", "KP_NR"}),
            (std::vector<std::string>{"DXL|234567|1|VUZE|234567", "GH01|A-1|1|VUZE|A-1"}));
  // The copied article needs its own surcharge row, because KP_NR is now A-1; the material values
  // are those of 234567.
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RB1", "RG1"}),
            (std::vector<std::string>{"DXL|VUZE|234567|01|150|1.2", "GH01|VUZE|A-1|01|150|1.2"}));
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ", "NUMMER", "ART_NUM"}),
            (std::vector<std::string>{"DXL|82345679|234567", "GH01|82345679|A-1"}));
  EXPECT_EQ(rows("ARTGRUP.DBF", {"GR"}), (std::vector<std::string>{"100"}));
  // One article from the page plus one copy for the supplier.
  EXPECT_EQ(writer.counters.articles, 2);
  EXPECT_EQ(writer.counters.references, 2);
  EXPECT_EQ(boxes(), std::vector<std::string>{});
  // Reads each closed table with dbfread as well, so a file only our own reader accepts would fail
  // here.
  for (const auto& table : kImportTables) dbf_test::expectSameAsDbfread(file(table.file));
}

}  // namespace
}  // namespace dataservice_test
