/*
 * Checks the bill-of-material check, which follows each material line through the reference,
 * article, construction-time and raw-material tables and logs what is missing. The fixture sets up
 * four lines with one gap each, one deleted line and one complete line. Both entry points, one
 * working on tables already open and one opening its own, are held against the same expected
 * findings. A finished check returns the number of errors, while one that could not run returns an
 * empty optional, so the two cannot be confused.
 */
#include "common/dataservice/connect/bill_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "tests/common/calc/calc_fixture.h"

namespace dataservice_test {
namespace {

using common::dataservice::BillCheckTables;

// Binary mode keeps the CR LF pairs and the code-page bytes as they are, so comparisons are exact
// to the byte.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BillCheckTest : public calc_test::CalcTest {
 protected:
  void SetUp() override {
    context.folders.download = dir / "Download/";
    std::filesystem::create_directories(context.folders.download);
    addRawArticle("DXL ", "R100", {{"CU", "10", "150"}});
    addArticle("4000000000019", {});
    // The article names a raw-material record K / FEHLT that is not added here; these values
    // reappear in the fourth finding.
    addArticle("4000000000026", {{"RKZ", "1"}, {"KP_Z", "K"}, {"KP_NR", "FEHLT"}});
    // The reference of 8100002 exists but leads to 4000000000033, for which no article is added.
    // The check therefore gets one step further than with 8100001 and reports the article, not the
    // reference.
    add(tables().C_Server, {{"GH_KZ1", "RIRE"}, {"NUMMER", "8100002"}, {"KATALOG", "01"},
                            {"GH_KZ", "DXL "}, {"SCHALTER", "1"}, {"ART_NUM", "4000000000033"}});
    // 4000000000019 is left out on purpose, as it is the line that must lack a construction time.
    // The others have one, so that each faulty line yields a single finding.
    for (const char* number : {"8100001", "8100002", "4000000000026", "4012345000017", "8100009"}) {
      add(tables().E_Server, {{"NUMMER", number}, {"KATALOG", "01"}, {"AE100", 10.0}});
    }
    addLine("01.01.0010", "1", "2", "8100001", 1);        // no reference
    addLine("01.01.0010", "2", "2", "8100002", 1);        // reference to an article that is missing
    addLine("01.01.0020", "1", "1", "4000000000019", 1);  // no construction time
    addLine("01.01.0020", "2", "1", "4000000000026", 1);  // raw-material article without its record
    addLine("01.01.0030", "1", "2", "8100009", 1);        // deleted: not checked
    // Deletes the current record, so it must directly follow the addLine for 8100009. That number
    // gets no reference here and would add a fifth finding if deleted lines were checked.
    ASSERT_TRUE(tables().M_Server->deleteRecord().isOk());
    ASSERT_TRUE(tables().M_Server->unlock());
    addLine("01.01.0030", "2", "1", "4012345000017", 1);  // complete
    prompter.clear();
  }

  // The pointers are borrowed from the fixture's tables, so the result must not be used after
  // DATABASECLOSE.
  BillCheckTables checkTables() {
    return {tables().M_Server.get(), tables().C_Server.get(), tables().A_Server.get(), tables().E_Server.get(),
            tables().Z_Server.get()};
  }
  std::string log() { return contentOf(context.folders.download / common::dataservice::kBillCheckLog); }

  // Held as UTF-8 while the log is written in Windows-1252, which is why the tests convert it
  // before comparing. The closing line carries the same count that the functions return.
  static constexpr const char* kFindings =
      "Position 01.01.0010 Zeile 1: keine Referenz > 8100001 01\r\n"
      "Position 01.01.0010 Zeile 2: kein Artikel > DXL 4000000000033\r\n"
      "Position 01.01.0020 Zeile 1: keine Bauzeit > 4000000000019 01\r\n"
      "Position 01.01.0020 Zeile 2: kein Rohstoffsatz > DXL K FEHLT\r\n"
      "Stücklistenprüfung beendet: 4 Fehler.\r\n";
};

TEST_F(BillCheckTest, EachMissingLinkIsOneLineAndNoTableChanges) {
  const char* files[] = {"MATERIAL.DBF", "REFERENZ.DBF", "ELDANORM.DBF", "BAUZEIT.DBF", "Z_DATEN.DBF"};
  std::vector<std::string> before;
  for (const char* file : files) before.push_back(contentOf(context.folders.data / file));
  // Selects an order explicitly, so the comparison after the check shows that the caller's order
  // is put back.
  tables().A_Server->setOrder("INGHN");
  const std::size_t articleOrder = tables().A_Server->order();

  EXPECT_EQ(common::dataservice::PSHPRUEFSTKL(prompter, checkTables(), context.folders.download / "log.txt"), 4);
  EXPECT_EQ(contentOf(context.folders.download / "log.txt"),
            platform::fromUtf8(kFindings, platform::CodePage::Windows1252));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(tables().A_Server->order(), articleOrder);
  for (std::size_t n = 0; n < before.size(); ++n) EXPECT_EQ(contentOf(context.folders.data / files[n]), before[n]) << files[n];
}

TEST_F(BillCheckTest, TheSeparateModeOpensItsOwnTablesAndSaysOnceThatNothingIsCorrected) {
  // Closes the shared tables first, so the check has to open its own. The note about corrections
  // precedes the findings and is not counted, which keeps the result at 4.
  common::DATABASECLOSE(context.tables);
  EXPECT_EQ(common::dataservice::checkBillOfMaterialSeparately(prompter, context, {"DXL ", true}), 4);
  EXPECT_EQ(log(), platform::fromUtf8(std::string("Korrekturen werden nicht ausgeführt.\r\n") + kFindings,
                                              platform::CodePage::Windows1252));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(BillCheckTest, AMissingOrderOrALogThatCannotBeWrittenGivesNoResult) {
  // With its folder gone the log cannot be created, and the check ends with one message and no
  // count.
  std::filesystem::remove_all(context.folders.download);
  EXPECT_EQ(common::dataservice::PSHPRUEFSTKL(prompter, checkTables(), context.folders.download / "log.txt"),
            std::nullopt);
  EXPECT_EQ(prompter.messages().size(), 1u);

  common::DATABASECLOSE(context.tables);
  // The table is opened here only to work out the path of its INBAU index file.
  std::filesystem::remove(common::indexFilePath(*common::OPEN_SERVER(prompter, context, context.folders.data / "BAUZEIT.DBF"), "INBAU"));
  // Drops what the steps above may have reported, so that the single message expected below comes
  // from the check itself.
  prompter.clear();
  EXPECT_EQ(common::dataservice::checkBillOfMaterialSeparately(prompter, context), std::nullopt);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("INBAU"), std::string::npos) << prompter.messages()[0].text;
}

}  // namespace
}  // namespace dataservice_test
