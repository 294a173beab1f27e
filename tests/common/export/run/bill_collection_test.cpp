// The converter's bill-of-material collection into its work tables and its article pricing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/export/run/bill_collection.h"
#include "common/export/run/export_tables.h"
#include "tests/common/calc/calc_fixture.h"

namespace {

using namespace calc_test;
using common::exports::BillCollection;

// Ten characters long. The bill's key wants 14, so key() pads it, and so do the report texts
// expected below.
constexpr const char* kPosition = "01.01.0010";

// Each test gets fresh work tables, a supplier starting with DXL, a construction time factor of 1
// and every check box off. Tests fill the catalogue tables with the add helpers, run the
// collection, then read the result from the state's two work tables and from the reports.
class BillCollectionTest : public CalcTest {
 protected:
  BillCollectionTest() {
    state.CCMB2TEXT = "DXL  Großhandel";
    state.CBAUFAKTOR = "1";
    // The flags count from zero, so LCHECKBOX[7] is box 8 and LCHECKBOX[11] is box 12.
    state.LCHECKBOX.assign(26, false);
    // EXPECT and not ASSERT, because ASSERT returns from the function with a value-less return,
    // which a constructor does not allow.
    EXPECT_TRUE(common::exports::prepareWorkTables(prompter, context, state));
  }
  // The body runs before the members are destroyed, so the two work tables in state still exist
  // when they are handed over for closing.
  ~BillCollectionTest() override { common::DATABASECLOSE(context.tables, state.vergleich, state.matfind); }

  // Builds the 26 characters MAT_FIND takes: the position padded to 14, then 7, 3 and 2
  // characters. For 01.01.0010 this gives "01.01.0010    439990100101", the prefix that several of
  // the expected reports start with.
  static std::string key(const std::string& position) {
    return common::padr(position, 14) + "4399901" + "001" + "01";
  }
  // The tests leave ae60 at 0, and the time they then expect is derived from AE100: six tenths of
  // it, after the factor.
  void addTime(const std::string& number, double ae100, double ae60 = 0, bool changed = false) {
    add(tables().E_Server,
        {{"NUMMER", number}, {"KATALOG", "01"}, {"AE100", ae100}, {"AE60", ae60}, {"STCKL", changed}});
  }
  // The supplier is passed with its blank, as "DXL ", to fill the four characters of the code.
  void addReference(const std::string& number, const std::string& supplier, const std::string& articleNumber) {
    add(tables().C_Server, {{"GH_KZ1", "RIRE"},
                            {"NUMMER", number},
                            {"KATALOG", "01"},
                            {"GH_KZ", supplier},
                            {"SCHALTER", "3"},
                            {"ART_NUM", articleNumber}});
  }
  // The price fields added first are defaults that the given fields overwrite. An ASSERT that
  // fails here leaves only this helper; the test that called it goes on.
  void addSupplierArticle(const std::string& supplier, const std::string& ghn,
                          std::initializer_list<FieldValue> fields) {
    add(tables().A_Server, {{"GH_KZ", supplier}, {"GHN", ghn}, {"PRS", "1000"}, {"PKZ", "1"}});
    ASSERT_TRUE(common::demo::putFields(*tables().A_Server, fields));
    ASSERT_TRUE(tables().A_Server->unlock());
  }
  // The bill line to price stands on M_Server.
  double price(const std::string& kind, const std::string& articleKey, double quantity) {
    // ELDA_FIND is given no quantity, so it comes from this line. The line's own number "X"
    // matches no article, which shows that the article is looked up by articleKey alone.
    addLine(kPosition, "001", "1", "X", quantity);
    return collection.ELDA_FIND(kind, articleKey).linePrice;
  }

  // Moves the table to the given record before reading. Trailing blanks are cut because fields are
  // stored at full width, while leading blanks stay and count in the comparisons.
  std::string matfind(std::uint32_t recno, std::string_view field) {
    EXPECT_TRUE(state.matfind->goTo(recno));
    return common::rtrim(common::fieldText(*state.matfind, field));
  }
  double matfindNumber(std::uint32_t recno, std::string_view field) {
    EXPECT_TRUE(state.matfind->goTo(recno));
    return common::fieldNumber(*state.matfind, field);
  }
  std::string pool(std::uint32_t recno, std::string_view field) {
    EXPECT_TRUE(state.vergleich->goTo(recno));
    return common::rtrim(common::fieldText(*state.vergleich, field));
  }

  common::exports::ConverterState state;
  std::vector<std::pair<std::string, std::string>> reports;
  // Declared after state and reports, which it uses. It is built before the constructor body fills
  // state, and tests change the factor and the boxes later still, so the settings have to be read
  // at each call.
  BillCollection collection{prompter, context, state,
                            [this](std::span<const common::exports::Finding> findings) {
                              // The span does not own the findings, so title and text are copied
                              // for the checks that follow the call.
                              for (const auto& f : findings) reports.emplace_back(f.title, f.text);
                            }};
};

// The worked example: 1234 is 12.34, less 10.00 percent is 11.106; price unit 3 divides by 100, so
// 120 pieces cost 13.3272, rounded to 13.33. Price unit n divides by ten to the power n-1, and
// zero, empty or a letter act like 1.
TEST_F(BillCollectionTest, PricesByTheConvertersRule) {
  struct Case {
    const char* name;
    std::initializer_list<FieldValue> fields;
    bool listPrice;
    double quantity;
    double expected;
  };
  const Case cases[] = {
      {"worked example", {{"PRS", "1234"}, {"PKZ", "1"}, {"RBS", "1000"}, {"PEH", "3"}}, false, 120, 13.33},
      {"own price wins with list prices", {{"EPRS", "500"}, {"LPRS", "900"}, {"LPKZ", "1"}}, true, 2, 10.00},
      {"list price", {{"LPRS", "900"}, {"LPKZ", "1"}, {"PRS", "100"}}, true, 2, 18.00},
      {"price unit 5 divides by 10000", {{"PRS", "1000000"}, {"PKZ", "1"}, {"PEH", "5"}}, false, 1, 1.00},
      {"price unit 0 counts as 1", {{"PRS", "10000"}, {"PKZ", "1"}, {"PEH", "0"}}, false, 1, 100.00},
      {"empty price unit counts as 1", {{"PRS", "10000"}, {"PKZ", "1"}, {"PEH", ""}}, false, 1, 100.00},
      {"letter counts as 1", {{"PRS", "10000"}, {"PKZ", "1"}, {"PEH", "A"}}, false, 1, 100.00},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Counting from 10 keeps the suffix at two digits, so each case has a number of the same
    // length and finds its own article.
    const std::string gtin = "40000000000" + std::to_string(10 + n++);
    addArticle(gtin, c.fields);
    state.LCHECKBOX[7] = c.listPrice;
    EXPECT_DOUBLE_EQ(price("1", "DXL " + gtin, c.quantity), c.expected) << c.name;
  }
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(BillCollectionTest, ReportsEmptyPriceFieldsAndArticlesNotFound) {
  // With list prices switched on, the empty LPRS is reported and the price is 0, although PRS is
  // filled: there is no falling back to the net price.
  addArticle("4000000000099", {{"LPRS", ""}, {"PRS", "2000"}, {"PKZ", "1"}});
  state.LCHECKBOX[7] = true;
  EXPECT_EQ(price("1", "DXL 4000000000099", 1), 0);
  EXPECT_EQ(price("1", "DXL 4999", 1), 0);
  const decltype(reports) expected = {
      {"Fehler im Artikelsatz A",
       "DXL 4000000000099 Das Feld Listenpreis und/oder Listen-Preiskennzeichen ist leer !\r\n"},
      {"Fehler Artikelsatz A",
       "01.01.0010     Artikel-Nummer > DXL 4999 Der Artikel konnte nicht gefunden werden !\r\n"},
  };
  EXPECT_EQ(reports, expected);
  EXPECT_TRUE(prompter.messages().empty()) << "reports go to the run's log, not into boxes";

  reports.clear();
  // With NullWert a price of zero is replaced by 0.01, or by -0.01 when the quantity is zero as
  // well. The article is still reported as not found both times.
  context.settings.NullWert = true;
  EXPECT_DOUBLE_EQ(price("1", "DXL 4999", 2), 0.01);
  EXPECT_DOUBLE_EQ(price("1", "DXL 4999", 0), -0.01);
  EXPECT_EQ(price("7", "DXL 4999", 2), 0) << "an unknown kind returns before the zero rule";
  EXPECT_EQ(reports.size(), 2u) << "an unknown kind reports nothing";
}

TEST_F(BillCollectionTest, CollectsTheLinesOfAPositionAndThePool) {
  // The factor is text with a decimal comma. AE100 of 10.00 becomes 15.00 in M11, six tenths of
  // that is 9.00 in M9, and three pieces make 27.00 in M10.
  state.CBAUFAKTOR = "1,500";
  addArticle("4011111111111", {{"BZ1", "Schalter"}, {"TYP", "S1"}, {"PRS", "250"}, {"PKZ", "1"}});
  addTime("4011111111111", 10.00);
  addLine(kPosition, "001", "1", "4011111111111", 3);
  addLine(kPosition, "002", "1", "4011111199999", 1);  // same first 8 characters: one pool row
  // The time exists although the article does not, so the missing article is the one thing left to
  // report for this line.
  addTime("4011111199999", 2.00);
  addLine(kPosition, "003", "1", "4011111111111", 5);
  // Record 3 is the third line added above. It has to be locked before it can be deleted.
  ASSERT_TRUE(tables().M_Server->goTo(3));
  ASSERT_TRUE(tables().M_Server->lockRecord());
  ASSERT_TRUE(tables().M_Server->deleteRecord());
  ASSERT_TRUE(tables().M_Server->unlock());

  EXPECT_TRUE(collection.MAT_FIND(key(kPosition)));
  ASSERT_EQ(state.matfind->recordCount(), 1u) << "a line whose article is missing gets no row, a deleted one none";
  EXPECT_EQ(matfind(1, "GH_KZ1"), "RIRE");
  EXPECT_EQ(matfind(1, "GH_KZ"), "DXL");
  EXPECT_EQ(matfind(1, "M1"), "4011111111111");
  EXPECT_EQ(matfind(1, "M2"), "40111111");
  EXPECT_EQ(matfind(1, "M3"), "1");
  EXPECT_EQ(matfind(1, "M4"), "4011111111111");
  EXPECT_EQ(matfind(1, "M5"), "Schalter");
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M7"), 3);
  // PRS 250 is 2.50 for one piece, times the quantity 3.
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M8"), 7.50);
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M11"), 15.00);
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M9"), 9.00);
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M10"), 27.00);
  ASSERT_EQ(state.vergleich->recordCount(), 1u);
  EXPECT_EQ(pool(1, "NUM"), "40111111");
  EXPECT_EQ(pool(1, "ARTNUM"), "4011111111111");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].second,
            "01.01.0010     Artikel-Nummer > DXL 4011111199999 Der Artikel konnte nicht gefunden werden !\r\n");

  // Box 12: linked by wholesaler number.
  state.LCHECKBOX[11] = true;
  // The same position again: MATFIND is refilled, not added to, so record 1 now shows the link by
  // wholesaler number.
  EXPECT_TRUE(collection.MAT_FIND(key(kPosition)));
  EXPECT_EQ(matfind(1, "M3"), "3");
  EXPECT_EQ(matfind(1, "M4"), "G4011111111111");

  EXPECT_FALSE(collection.MAT_FIND(key("01.01.0020")));
  EXPECT_EQ(state.matfind->recordCount(), 0u) << "a position without lines leaves the table empty";
}

TEST_F(BillCollectionTest, ReferencesChooseTheSupplierElseTheFirstAndThePoolKeepsTheFirstFigures) {
  // The other supplier's reference comes first on purpose. If the first one were simply taken,
  // R100 would end up with A-1 instead of D-1.
  addReference("R100", "ABC ", "A-1");
  addReference("R100", "DXL ", "D-1");
  addReference("R200", "ABC ", "A-2");
  addReference("R200", "XYZ ", "X-2");
  addSupplierArticle("ABC ", "A-1", {});
  addSupplierArticle("DXL ", "D-1", {});
  addSupplierArticle("ABC ", "A-2", {});
  addTime("R100", 1.00);
  addTime("R200", 2.00);
  addLine(kPosition, "001", "2", "R100", 2);
  addLine(kPosition, "002", "2", "R200", 4);
  addLine("01.01.0020", "001", "2", "R100", 7);
  // R300 has neither a time nor a reference. Both are reported, the time first, and the line gets
  // no row.
  addLine("01.01.0020", "002", "2", "R300", 1);

  EXPECT_TRUE(collection.MAT_FIND(key(kPosition)));
  ASSERT_EQ(state.matfind->recordCount(), 2u);
  EXPECT_EQ(matfind(1, "GH_KZ"), "DXL");
  EXPECT_EQ(matfind(1, "M4"), "D-1");
  EXPECT_EQ(matfind(2, "GH_KZ"), "ABC") << "no reference of the supplier: the first";
  EXPECT_EQ(matfind(2, "M4"), "A-2");

  EXPECT_TRUE(collection.MAT_FIND(key("01.01.0020")));
  ASSERT_EQ(state.matfind->recordCount(), 1u);
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M7"), 7);
  // MATFIND starts anew with each position, but the pool goes on across them: R100 and R200 are
  // still there, and the second R100 with quantity 7 neither adds a row nor changes the 2.00.
  ASSERT_EQ(state.vergleich->recordCount(), 2u);
  EXPECT_EQ(pool(1, "GH_KZ"), "DXL");
  EXPECT_EQ(pool(1, "MENGE"), "      2.00") << "the pool keeps the figures of the first position";
  const decltype(reports) expected = {
      {"Fehler im E_Server-Bauzeiten",
       "01.01.0020    439990100101 VUZE-Nummer >DXL  R300          Der Bauzeitsatz E konnte nicht gefunden werden !\r\n"},
      {"Fehler im C_Server-Referenzen",
       "01.01.0020    439990100101 GH-Nummer >DXL  R300          Der Referenzsatz C konnte nicht gefunden werden !\r\n"},
  };
  EXPECT_EQ(reports, expected);
}

TEST_F(BillCollectionTest, ChecksTheChosenPriceFieldAndTakesTheFirstRawMaterial) {
  context.settings.rawMaterials.quotations[0] = {"CU", 250};
  addRawArticle("DXL ", "K-1", {{"01", "1234", "150"}});
  // Changes the article just added, so it must come before anything else moves A_Server. The own
  // price alone would be enough for pricing, but the emptied PKZ must still be reported.
  ASSERT_TRUE(common::demo::putFields(*tables().A_Server, {{"EPRS", "100"}, {"PKZ", ""}}));
  ASSERT_TRUE(tables().A_Server->unlock());
  addReference("R100", "DXL ", "K-1");
  addTime("R100", 1.00);
  addLine(kPosition, "001", "2", "R100", 1);

  EXPECT_TRUE(collection.MAT_FIND(key(kPosition)));
  ASSERT_EQ(state.matfind->recordCount(), 1u);
  EXPECT_EQ(matfind(1, "M12"), "CU");
  // M13 is a character field of nine, so the figure is right-aligned text and its leading blanks
  // are part of the value.
  EXPECT_EQ(matfind(1, "M13"), "     12.3");
  ASSERT_EQ(reports.size(), 1u) << "an own price does not spare the collection's check";
  EXPECT_EQ(reports[0].second,
            "01.01.0010    439990100101 GH-Nummer >K-1            Das Feld Nettopreis und/oder "
            "Netto-Preiskennzeichen ist leer !\r\n");
}

// The work tables take every quantity the catalogue's MENGE (N 10,2) holds; what they cannot take, and a
// work table that cannot be emptied, is reported instead of writing a wrong line or the last position's.
TEST_F(BillCollectionTest, WorkTablesHoldTheCataloguesQuantitiesAndReportWhatTheyCannotTake) {
  addArticle("4011111111111", {{"PRS", "100"}, {"PKZ", "1"}});
  addTime("4011111111111", 1.00);
  addLine(kPosition, "001", "1", "4011111111111", 123456);
  EXPECT_TRUE(collection.MAT_FIND(key(kPosition)));
  ASSERT_EQ(state.matfind->recordCount(), 1u);
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M7"), 123456);
  EXPECT_DOUBLE_EQ(matfindNumber(1, "M10"), 123456 * 0.6);
  ASSERT_EQ(state.vergleich->recordCount(), 1u);
  // Six digits, the point and two decimals take nine of the ten places of MENGE, which leaves one
  // leading blank.
  EXPECT_EQ(pool(1, "MENGE"), " 123456.00");
  EXPECT_TRUE(reports.empty());

  // A factor that takes the construction time past every field.
  state.CBAUFAKTOR = "999999999999";
  // A line that cannot be written does not fail the call, it is only reported. The factor has
  // twelve digits, while an N 12,2 field has room for nine before the point.
  EXPECT_TRUE(collection.MAT_FIND(key(kPosition)));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "Fehler in der Arbeitstabelle");
  // Only the start and the end are compared, because the text between them is the table's own
  // error message.
  EXPECT_TRUE(reports[0].second.starts_with("01.01.0010    439990100101 Nummer >4011111111111 MATFIND.DBF: "))
      << reports[0].second;
  EXPECT_TRUE(reports[0].second.ends_with(" Die Stücklistenzeile konnte nicht geschrieben werden !\r\n"))
      << reports[0].second;

  // MATFIND.DBF that cannot be emptied: no bill at all rather than the last position's rows.
  reports.clear();
  state.CBAUFAKTOR = "1";
  // The path is taken while the table is still open, since it is needed to open the same file
  // again read-only. The new table goes back into state.matfind, where both the collection and the
  // fixture's destructor expect it.
  const std::filesystem::path matfind = state.matfind->path();
  ASSERT_TRUE(state.matfind->close());
  dbf::TableOptions readOnly;
  readOnly.readOnly = true;
  ASSERT_TRUE(dbf::Table::open(matfind, readOnly, state.matfind));
  // Unlike the unwritable line above, this fails the call, and the single report shows that no
  // line was tried after it.
  EXPECT_FALSE(collection.MAT_FIND(key(kPosition)));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].second.starts_with("01.01.0010    439990100101 MATFIND.DBF: ")) << reports[0].second;
}

}  // namespace
