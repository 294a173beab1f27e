/*
 * Tests the logic behind the wage editor without opening a window. The first test puts text
 * through the functions that judge and format the nine form fields; the others work on a
 * LOHNMONT.DBF in the fixture's data folder. There the record numbers come from readWageList, go
 * into the save, swap and delete calls, and the file is read again to see the effect. Messages
 * collected by the prompter show whether a call complained.
 */
#include "settings/wages/wage_editor_model.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/dbf/dbfread_peer.h"

namespace {

using namespace catalog_test;
using settings::WageForm;
using settings::WageSave;

// A form that may be saved: fields 0 to 5 are amounts with a decimal comma, 6 and 7 the ends of
// the range as six digits without dots.
const WageForm kForm{"45,70", "60,00", "46,00", "61,00", "10,00", "12,00", "010203", "010299", "11"};

TEST(WageEditorModel, SaveIsAllowedOnlyForCompleteFields) {
  struct Case {
    std::size_t field;
    std::string text;
    bool allowed;
  };
  // The first case leaves kForm as it is and so proves the base form valid; otherwise a refusal
  // could come from a field the case did not touch.
  const Case cases[] = {
      {0, "45,70", true},    {0, "", false},  {5, "99999,99", true}, {5, "100000", false},     {6, "01020", false},
      {7, "0102030", false}, {8, "1", false}, {8, "11", true},       {6, "01.02.0010", false},  // a generator's whole
                                                                                                // position number
  };
  for (const Case& c : cases) {
    WageForm form = kForm;
    form[c.field] = c.text;
    EXPECT_EQ(settings::saveAllowed(form), c.allowed) << c.field << " " << c.text;
  }
  EXPECT_EQ(settings::formattedAmount("45,7"), "45,70");
  EXPECT_EQ(settings::formattedAmount("3"), "3,00");
  EXPECT_EQ(settings::formattedAmount(""), "");
  EXPECT_EQ(settings::dottedRange("010203"), "01.02.03");
  EXPECT_EQ(settings::undottedRange("01.02.03"), "010203");
  // Only a start above the end counts as reversed: 020000 to 010000 does, 020000 to 020000 does
  // not.
  WageForm reversed = kForm;
  reversed[6] = "020000";
  reversed[7] = "010000";
  EXPECT_TRUE(settings::rangeReversed(reversed));
  reversed[7] = "020000";
  EXPECT_FALSE(settings::rangeReversed(reversed)) << "equal ends are accepted";
  EXPECT_EQ(settings::modeText(settings::WageEditorMode::Choose), "Satz wählen, oder Neu");
  EXPECT_EQ(settings::modeText(settings::WageEditorMode::Left), "Satz editieren oder Neu");
}

class WageEditorTable : public CatalogTest {
 protected:
  fs::path lohnmont() const { return data() / "LOHNMONT.DBF"; }
  // Rows "1" to "5" by EINSTAND1; record 3 marked deleted by another program, so row 3 is record 4.
  void writeRows() {
    writeTable(lohnmont(), common::catalog::DBSTRUC_LOHNMONT(),
               {{{{"EINSTAND1", "1"}}},
                {{{"EINSTAND1", "2"}}},
                {{{"EINSTAND1", "weg"}}, true},
                {{{"EINSTAND1", "3"}}},
                {{{"EINSTAND1", "4"}}},
                {{{"EINSTAND1", "5"}}}});
  }
  // Reads through the model, so deleted records are left out, whereas column() still shows them,
  // as "weg" below.
  std::vector<std::string> firstColumn() {
    std::vector<std::string> values;
    for (const auto& row : settings::readWageList(prompter, context)) values.push_back(row.fields[0]);
    return values;
  }
};

TEST_F(WageEditorTable, RowsAreAddressedByTheirRecordNumbers) {
  writeRows();
  const std::vector<settings::WageListRow> rows = settings::readWageList(prompter, context);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2].recno, 4u);

  // A copy, because saveWageRow also writes to this argument, as the append below shows.
  uint32_t recno = rows[2].recno;
  EXPECT_EQ(settings::saveWageRow(prompter, context, recno, kForm), WageSave::Written);
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"1", "2", "weg", "45,70", "4", "5"}));
  EXPECT_EQ(column(lohnmont(), "ABLPOS")[3], "01.02.03");
  EXPECT_EQ(column(lohnmont(), "BISLPOS")[3], "01.02.99");

  // 0 asks for a new record. The table has six, the deleted one included, so the new one gets 7.
  recno = 0;
  EXPECT_EQ(settings::saveWageRow(prompter, context, recno, kForm), WageSave::Written);
  EXPECT_EQ(recno, 7u) << "appended after the last record";
  dbf_test::expectSameAsDbfread(lohnmont());

  // The list read at the start still serves, as saving moved no record: rows[2] is record 4, now
  // "45,70", and rows[3] is record 5 with "4". The last "45,70" is the appended record.
  ASSERT_TRUE(settings::swapWageRows(prompter, context, rows[2].recno, rows[3].recno));
  EXPECT_EQ(firstColumn(), (std::vector<std::string>{"1", "2", "4", "45,70", "5", "45,70"}));

  ASSERT_TRUE(settings::deleteWageRow(prompter, context, rows[1].recno));
  EXPECT_EQ(firstColumn(), (std::vector<std::string>{"1", "4", "45,70", "5", "45,70"}));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(WageEditorTable, FailuresChangeNothing) {
  uint32_t recno = 0;
  EXPECT_EQ(settings::saveWageRow(prompter, context, recno, kForm), WageSave::NotFound);
  EXPECT_FALSE(settings::deleteWageRow(prompter, context, 1));
  EXPECT_FALSE(settings::swapWageRows(prompter, context, 1, 2));
  for (const auto& m : prompter.messages()) {
    EXPECT_EQ(m.caption, "Fehler");
    EXPECT_EQ(m.text, "Die Datei LOHNMONT.DBF konnte nicht gefunden werden.\r\nDie Daten wurden nicht geändert.");
  }
  // One message for each of the three refused changes, counted before the list is read.
  EXPECT_EQ(prompter.messages().size(), 3u);
  EXPECT_TRUE(settings::readWageList(prompter, context).empty());

  // Another program holds the table: deleting and moving need it alone.
  writeRows();
  // Starts the count afresh, so that the 2 below covers just the refusals caused by the open
  // table.
  prompter.clear();
  std::unique_ptr<dbf::Table> held = openTable(lohnmont());
  EXPECT_FALSE(settings::deleteWageRow(prompter, context, 1));
  EXPECT_FALSE(settings::swapWageRows(prompter, context, 1, 2));
  EXPECT_EQ(prompter.messages().size(), 2u);
  held.reset();
  EXPECT_EQ(firstColumn(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

}  // namespace
