/*
 * Tests how SCHREIBTOTAL stores the counts of one downloaded page and hands back the refreshed
 * file list. For a plain record the counts go straight into ZUGRIFF.DBF; for record 9 they go into
 * the chosen supplier's GHNAME.DBF record first, and the sums over the suppliers of the same code
 * then go into ZUGRIFF.DBF. Without a page the same call empties counters instead. The fixture
 * seeds both tables, and the tests read them back as text.
 */
#include "common/dataservice/connect/conversion_counters.h"

#include <gtest/gtest.h>

#include "tests/common/dataservice/service_fixture.h"

namespace {

using namespace common::dataservice;
using dataservice_test::ServiceTest;

const std::vector<std::string> kCounters = {"NEU", "UPD", "DEL", "TOTAL", "TDATE"};

class ConversionCounters : public ServiceTest {
 protected:
  // The two GV suppliers sit at records 1 and 3 with a TP one between them, so a supplier's number
  // within its code differs from its record number.
  ConversionCounters() {
    createAccessTable({1, 2, 9});
    EXPECT_TRUE(common::catalog::DAT_CREATECONNECT(prompter, context, struktur() / "GHNAME.DBF"));
    put("GHNAME.DBF", 1, {{"STEUER_KZ", "GV"}, {"NAME", "ABC"}, {"NEU", "10"}, {"UPD", "1"}});
    put("GHNAME.DBF", 2, {{"STEUER_KZ", "TP"}, {"NAME", "OTHER"}, {"NEU", "100"}});
    put("GHNAME.DBF", 3, {{"STEUER_KZ", "GV"}, {"NAME", "XYZ"}, {"TOTAL", "8"}, {"TDATE", "01.01.2026 00:00:00"}});
    put("ZUGRIFF.DBF", 8, {{"TOTAL", "55"}});
    put("ZUGRIFF.DBF", 9, {{"TOTAL", "40"}, {"TDATE", "01.02.2026 08:00:00"}});
    lists.files.resize(9);
    lists.files[8].steuerKz = "GV";
  }

  std::string counters(const std::string& table, uint32_t recno, const std::vector<std::string>& fields = kCounters) {
    return rows(table, fields).at(recno - 1);
  }

  ConverterLists lists;
  // Total first, then new, changed and deleted, then the stamp, while kCounters reads them back
  // with TOTAL fourth: 4, 3, 1, 0 returns as 3|1|0|4.
  const PageCounts page{"4", "3", "1", "0", "15.07.2026 10:11:12"};
};

TEST_F(ConversionCounters, APageStoresItsCountsAndTheViewShowsTheSum) {
  const std::vector<ViewRow> view = SCHREIBTOTAL(prompter, context, lists, 2, 1, page);
  EXPECT_EQ(counters("ZUGRIFF.DBF", 2), "3|1|0|4|15.07.2026 10:11:12");
  ASSERT_EQ(view.size(), 9u);  // every record, with access or not
  EXPECT_EQ(view[1], (ViewRow{"service_item_description", "3      ", "1      ", "0      ", "4", "4      ", "leistungstexte", "2"}));
  EXPECT_EQ(view[0][4], "");
  EXPECT_EQ(view[7][5], "");  // the eighth record never shows its TOTAL
  EXPECT_EQ(view[8][5], "40     ");
  EXPECT_TRUE(prompter.messages().empty());

  // The refill start (the row alone) empties them again.
  SCHREIBTOTAL(prompter, context, lists, 2);
  EXPECT_EQ(counters("ZUGRIFF.DBF", 2), "||||");
}

TEST_F(ConversionCounters, ASupplierPageCountsIntoItsSupplierAndSumsIntoTheFile) {
  SCHREIBTOTAL(prompter, context, lists, 9, 2, page);
  EXPECT_EQ(counters("GHNAME.DBF", 3), "3|1|0|4|15.07.2026 10:11:12");  // the second "GV" supplier
  EXPECT_EQ(counters("GHNAME.DBF", 1), "10|1|||");
  // The TP supplier is neither changed nor summed; with its 100 the file's NEU would be 113.
  EXPECT_EQ(counters("GHNAME.DBF", 2), "100||||");
  // NEU 10 + 3, UPD 1 + 1, DEL 0: empty; TOTAL and TDATE kept.
  EXPECT_EQ(counters("ZUGRIFF.DBF", 9), "13|2||40|01.02.2026 08:00:00");

  // The refill start leaves the supplier alone and empties the file's sums.
  SCHREIBTOTAL(prompter, context, lists, 9, 1);
  EXPECT_EQ(counters("GHNAME.DBF", 1), "10|1|||");
  EXPECT_EQ(counters("ZUGRIFF.DBF", 9), "|||40|01.02.2026 08:00:00");
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ConversionCounters, CountsNotGivenAreNotWritten) {
  put("ZUGRIFF.DBF", 1, {{"NEU", "5"}, {"UPD", "6"}, {"DEL", "7"}, {"TOTAL", "8"}, {"TDATE", "d"}});
  // NEU is the one value stored here: the stamp x comes without a total, and the old d stays.
  SCHREIBTOTAL(prompter, context, lists, 1, 1, PageCounts{std::nullopt, "2", std::nullopt, std::nullopt, "x"});
  EXPECT_EQ(counters("ZUGRIFF.DBF", 1), "2|6|7|8|d");
}

TEST_F(ConversionCounters, AMissingSupplierTableOrAHeldAccessTable) {
  catalog_test::fs::remove(struktur() / "GHNAME.DBF");
  const std::vector<ViewRow> view = SCHREIBTOTAL(prompter, context, lists, 9, 1, page);
  EXPECT_EQ(view.size(), 9u);
  EXPECT_EQ(counters("ZUGRIFF.DBF", 9), "|||40|01.02.2026 08:00:00");
  EXPECT_TRUE(prompter.messages().empty());

  // The handle has to live until the end of the test, because closing it would let SCHREIBTOTAL
  // open the table.
  auto held = catalog_test::openTable(struktur() / "ZUGRIFF.DBF", true);
  EXPECT_TRUE(SCHREIBTOTAL(prompter, context, lists, 2, 1, page).empty());
  EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(ConversionCounters, TheCancelFlagEndsTheRefreshEarly) {
  context.cancel = true;
  EXPECT_TRUE(SCHREIBTOTAL(prompter, context, lists, 2, 1, page).empty());
  // The counts are stored before the refresh looks at the flag, so the empty view does not mean
  // that nothing was written.
  EXPECT_EQ(counters("ZUGRIFF.DBF", 2), "3|1|0|4|15.07.2026 10:11:12");
}

}  // namespace
