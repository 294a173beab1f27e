// The files of the golden project as the run writes them (header, records, end mark), compared byte for
// byte with the files written by hand, and checked on their own by a Python script.
#include <gtest/gtest.h>

#include <functional>

#include "common/norm/norm_file_writer.h"
#include "tests/common/norm/norm2000_project.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {

using namespace norm2000_project;
namespace norm = common::norm;

const std::filesystem::path kGolden = std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden";

// The display's kinds with the letters the writer added, each once.
std::string kinds(std::string kinds, const std::string& added) {
  for (const char letter : added) {
    if (kinds.find(letter) == std::string::npos) kinds += letter;
  }
  return kinds;
}

struct PositionsCase {
  std::string file;
  std::string version;
  bool ansi;
  // Changes the shared base options in place, so a case names only what differs from
  // positionOptions().
  std::function<void(zv::PositionOptions&)> options;
};

TEST(Golden2000, PositionFiles) {
  const PositionsCase cases[] = {
      {"positions_2000A_bill.ZVEHNORM.001", "2000A", false, [](zv::PositionOptions& o) { o.bill = true; }},
      {"positions_2000C_bill_supplier_links_ansi.ZVEHNORM.001", "2000C", true,
       [](zv::PositionOptions& o) {
         o.bill = o.versionC = o.links.industrialMinutes = o.links.supplierLinks = o.links.qorPrefix = true;
         o.links.supplier = "RIRE";
       }},
      {"positions_2000D.ZVEHNORM.001", "2000D", false, [](zv::PositionOptions& o) { o.versionD = true; }},
  };
  for (const PositionsCase& c : cases) {
    testing_support::TestContext t;
    zv::PositionOptions options = positionOptions();
    c.options(options);
    // One run per file, shared by its positions: it gathers the record kinds that the header needs
    // afterwards. Starting it anew for each case keeps the letters of one file out of the next.
    zv::PositionRun run;
    norm::LineBytes out(!c.ansi);
    for (const zv::Position& position : positions()) {
      ASSERT_TRUE(zv::writePosition(t.context, position, options, run, groupName, out));
    }
    // The header stands first in the file but is built last, because run.recordKinds is complete
    // only after the final position has been written. The display's letters depend on the bill
    // switch: "CIMPT" with it, "IPT" without.
    const std::string header = zv::headerRecord(norm2000_project::header(c.ansi), c.version,
                                                kinds(options.bill ? "CIMPT" : "IPT", run.recordKinds));
    // The order of the file is header, quotation, position records, end mark. The quotation record
    // passes a fixed true while the header follows c.ansi, so the two flags cannot be merged.
    const std::string file = norm::encodedLine(header, c.ansi) + norm::encodedLine(zv::quotationRecord(1, "150"), true) +
                             out.bytes + norm::kEndMark;
    EXPECT_EQ(file, testing_support::fileText(kGolden / "zvehnorm2000" / c.file)) << c.file;
    EXPECT_TRUE(t.prompter.messages().empty()) << c.file;
  }
}

TEST(Golden2000, ReferenceAndArticleFiles) {
  testing_support::TestContext t;
  norm::LineBytes references(true);
  ASSERT_TRUE(zv::writeReferences(pool(), {}, references));
  EXPECT_EQ(norm::encodedLine(zv::headerRecord(header(), "2000A", "C"), true) + references.bytes + norm::kEndMark,
            testing_support::fileText(kGolden / "zvehnorm2000/references_2000A.ZVEHNORM.099"));

  el::ArticleOptions options;
  options.link = options.bothPrices = options.qorPrefix = options.extraInfo = true;
  options.supplier = "RIRE";
  // The writer takes this string by name and the header is made from it afterwards. It already
  // holds the letters this pool needs, so it has to come back unchanged.
  std::string articleKinds = "IHPTZ";
  norm::LineBytes articles(true);
  // The function article is the lookup, called for rows of the pool. It finds nothing for
  // K3456789, and the writer must still succeed without showing a message.
  ASSERT_TRUE(el::writeArticles(t.context, pool(), options, article, articleKinds, articles));
  EXPECT_EQ(articleKinds, "IHPTZ");
  EXPECT_EQ(norm::encodedLine(el::headerRecord(header(), "2000A", articleKinds), false) + articles.bytes +
                norm::kEndMark,
            testing_support::fileText(kGolden / "eldanorm2000/articles_2000A_links_both_prices.ELDANORM.001"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

// Checks the golden files themselves and not fresh output. Together with the byte comparisons
// above, this also covers what the writers produce, since both tests read the same files.
TEST(Golden2000, EveryRecordHasTheFieldCountOfItsTable) {
  const std::string script = std::string(QOR_SOURCE_DIR) + "/tests/common/norm/norm2000_field_counts.py";
  const std::string z = (kGolden / "zvehnorm2000").string() + "/";
  struct Family {
    std::string name, files;
  } families[] = {
      {"positions", z + "positions_2000A_bill.ZVEHNORM.001 " + z + "positions_2000C_bill_supplier_links_ansi.ZVEHNORM.001 " +
                        z + "positions_2000D.ZVEHNORM.001"},
      {"references", z + "references_2000A.ZVEHNORM.099"},
      {"articles", (kGolden / "eldanorm2000/articles_2000A_links_both_prices.ELDANORM.001").string()},
  };
  for (const Family& family : families) {
    EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 " + script + " " + family.name + " " + family.files),
              "ok\n")
        << family.name;
  }
}

}  // namespace
