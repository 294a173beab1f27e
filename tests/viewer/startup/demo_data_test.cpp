// The demo data folder: the shipped demo norm files are the demo catalogue as norm files, and the folder
// made from them through the import runs holds the demo catalogue.
#include "viewer/startup/demo_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/demo/catalogue_norm_records.h"
#include "common/demo/catalogue_tables.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "platform/file_lookup.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Lies in the source tree, so files rewritten by the first test replace the shipped ones
// themselves.
const fs::path kShipped = fs::path(QOR_SOURCE_DIR) / "resources/demo";

// Reads in binary mode so that line ends count in the comparison. A file that cannot be opened
// gives an empty string, and the comparison then fails.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every record with every field (trimmed, memos whole, zeros and false as empty; deleted records marked
// "*"), sorted, without the fields named in left.
Rows sortedRows(testing_support::TestContext& t, const fs::path& file, const std::vector<std::string>& left = {}) {
  Rows rows;
  common::TableObject table = common::OPEN_SERVER(t.prompter, t.context, file, true, true);
  EXPECT_TRUE(table) << file;
  if (!table) return rows;
  // Deleted records have to be visible, since the loop visits each record number from 1 to
  // recordCount and marks the deleted ones.
  table->setHideDeleted(false);
  for (uint32_t n = 1; n <= table->recordCount(); ++n) {
    EXPECT_TRUE(table->goTo(n));
    std::vector<std::string> row{table->deleted() ? "*" : ""};
    for (std::size_t f = 0; f < table->structure().size(); ++f) {
      const std::string& name = table->structure()[f].name;
      if (std::find(left.begin(), left.end(), name) != left.end()) continue;
      std::string value;
      const char type = table->structure()[f].type;
      double number = 0;
      bool logical = false;
      if (type == 'M') {
        table->getMemo(f, value);
      } else if (type == 'N' && table->getNumber(f, number) && number == 0) {
      } else if (type == 'L' && table->getLogical(f, logical) && !logical) {
      } else {
        table->getString(f, value);
        // Trims the end, then the start: "  12 " becomes "  12" and then "12". If there are only
        // blanks, find_last_not_of gives npos, npos + 1 is 0 and the whole text is erased; min
        // then keeps the second erase within the empty string.
        value.erase(value.find_last_not_of(' ') + 1);
        value.erase(0, std::min(value.size(), value.find_first_not_of(' ')));
      }
      row.push_back(name + "=" + value);
    }
    rows.push_back(row);
  }
  // Makes the comparison independent of the order in which the records were written.
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST(DemoData, TheShippedNormFilesAreTheDemoCatalogue) {
  testing_support::TestContext t;
  testing_support::buildDemoCatalogue(t.context, t.dir / "built");
  std::vector<common::StringList> catalogue, articles;
  // The bytes are produced afresh from the built catalogue, so a change to the demo catalogue or
  // to the norm file writer makes this test fail until the shipped files are written again.
  ASSERT_TRUE(common::demo::zvehnorm2000Records(t.prompter, t.context, "GH01", {}, catalogue));
  ASSERT_TRUE(common::demo::eldanorm2000Records(t.prompter, t.context, "GH01", {}, articles));
  const std::pair<const char*, std::string> files[] = {{"ZVEHNORM.001", common::norm::normFileBytes(catalogue)},
                                                       {"ELDANORM.001", common::norm::normFileBytes(articles)}};
  for (const auto& [name, bytes] : files) {
    // The temporary stream is closed at the end of this statement, so the comparison below already
    // reads the new file.
    if (std::getenv("QOR_WRITE_FIXTURES")) std::ofstream(kShipped / name, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(fileBytes(kShipped / name), bytes) << name << " is written by QOR_WRITE_FIXTURES=1";
  }
}

TEST(DemoData, TheImportedDemoFolderHoldsTheDemoCatalogue) {
  struct Case {
    const char* name;
    bool shipped;  // the norm files beside the program, or written from the built catalogue
  };
  for (const Case c : {Case{"shipped", true}, Case{"written", false}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestContext t;
    // The first case finds the norm files under resources/demo of the source tree. The second
    // points to a folder that is not created here, so the files have to come from the built
    // catalogue.
    t.context.folders.program = c.shipped ? fs::path(QOR_SOURCE_DIR) : t.dir / "prog";
    const fs::path data = t.dir / "DATEN_2627";
    // A link planted in the shared folder where a fixed work folder name would be.
    std::ofstream(t.dir / "eigen.txt") << "eigene Datei";
    fs::create_directories(data);
    // The link leads to the folder that holds eigen.txt, whose text must be unchanged after the
    // import.
    fs::create_directory_symlink(t.dir.path(), data / "DemoKatalog");
    ASSERT_TRUE(viewer::installDemoData(t.prompter, t.context, data));
    EXPECT_TRUE(t.prompter.messages().empty());
    EXPECT_EQ(fileBytes(t.dir / "eigen.txt"), "eigene Datei");
    // Only names with the leading dot count as work folders, so the planted link does not trip
    // this check.
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".DemoKatalog")) << "the work folder is removed";
    }

    testing_support::buildDemoCatalogue(t.context, t.dir / "built");
    // What the article import adds: the references' use count and alternate GTIN; the articles' reference
    // number, raw-material key, price kinds and date.
    const std::vector<std::string> imported{"HIT", "ALTERNATE", "METAREFNR", "KP_Z", "KP_NR", "PKZ", "LPKZ", "DAT"};
    for (const std::string_view name : common::demo::kCatalogueTables) {
      SCOPED_TRACE(name);
      const std::string file = std::string(name) + ".DBF";
      const Rows got = sortedRows(t, data / file, imported);
      const Rows want = sortedRows(t, t.dir / "built" / file, imported);
      // The sizes are asserted first, since the loops below index both sides with the same
      // numbers.
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t row = 0; row < got.size(); ++row) {
        ASSERT_EQ(got[row].size(), want[row].size());
        for (std::size_t f = 0; f < got[row].size(); ++f) EXPECT_EQ(got[row][f], want[row][f]) << "row " << row;
      }
    }
    common::TableObject references = common::OPEN_SERVER(t.prompter, t.context, data / "REFERENZ.DBF", true, true);
    ASSERT_TRUE(references);
    // HIT was left out of the comparison above and is checked here by itself: "1" for the
    // references of supplier GH01, whose articles were imported, and empty for all others.
    for (uint32_t n = 1; n <= references->recordCount(); ++n) {
      std::string supplier, count;
      references->goTo(n);
      references->getString("GH_KZ", supplier);
      references->getString("HIT", count);
      EXPECT_EQ(common::alltrim(count), supplier == "GH01" ? "1" : "");
    }
    const Rows booked = sortedRows(t, data / "VORLAUF.DBF");
    // sortedRows lists deleted records too, so the two entries are all that the table holds.
    ASSERT_EQ(booked.size(), 2u);
    // These index files serve the import only and must be gone when it has finished.
    for (const char* temporary : {"IREFIN.CDX", "INALTER.CDX", "INART.CDX"}) {
      EXPECT_FALSE(platform::fileExists(platform::findPath(data / temporary))) << temporary;
    }
  }
}

}  // namespace
