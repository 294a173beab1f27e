// The rules and the save of the line change window.
#include "common/project/line_change.h"

#include <gtest/gtest.h>

#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/catalogue_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using common::project::LineChangeForm;
using common::project::SaveResult;
using testing_support::ProjectRow;

TEST(LineChangeRules, UnitPriceMarkersAndRanges) {
  // Wage is minutes / 60 × rate, and the surcharge is a percentage on the material: 30 / 60 × 50 +
  // 10 × 1.20 = 25 + 12 = 37. With a base amount of 1.5 it is 22.5 + (10 + 1.5) × 1.15 = 35.725.
  EXPECT_DOUBLE_EQ(common::project::unitPrice(0, 10, 20, 30, 50), 37);
  EXPECT_DOUBLE_EQ(common::project::unitPrice(1.5, 10, 15, 30, 45), 35.725) << "the base amount takes the surcharge";
  // The marker keeps its value only while the text equals both rates.
  EXPECT_EQ(common::project::markerAfterEdit("45,00", "45", "45", "1"), "1");
  // The text is compared as a number, so 45,00 above still equals 45. A match with one rate is not
  // enough, whichever of the two it is. The reset value is "0 " with a trailing blank.
  EXPECT_EQ(common::project::markerAfterEdit("45", "45", "50", "1"), "0 ");
  EXPECT_EQ(common::project::markerAfterEdit("50", "45", "50", "2"), "0 ");

  EXPECT_EQ(common::project::rangeLimit(10), 9);
  EXPECT_EQ(common::project::rangeLimit(8), 6);
  // A bound is complete once it has every digit of a number, which is the length without its two
  // dots: 8 digits at length 10 and 6 at length 8.
  EXPECT_TRUE(common::project::rangeComplete("01020030", 10));
  EXPECT_FALSE(common::project::rangeComplete("0102003", 10));
  EXPECT_TRUE(common::project::rangeComplete("010203", 8));
  struct Case {
    const char* number;
    const char* from;
    const char* to;
    bool inside;
  };
  // Dots are left out of the comparison and both ends belong to the range. Bounds may be short and
  // compare as text: 01020030 lies between 0102 and 0103, but 02010010 sorts after 02, so an upper
  // bound of 02 does not take in its chapter.
  for (const Case& c : {Case{"01.02.0030", "01020030", "01020030", true}, Case{"01.02.0030", "0102", "0103", true},
                        Case{"01.02.0030", "01020031", "01029999", false}, Case{"02.01.0010 ", "0102", "02", false}}) {
    EXPECT_EQ(common::project::inRange(c.number, c.from, c.to), c.inside) << c.number << " " << c.from;
  }
}

TEST(LineChangeRules, RatesAndQuotationText) {
  common::GlobalSettings settings;
  settings.LohnParam = "30;45,50;32;52";
  settings.MatZuParam = "10;15;100";
  // Without a parameter row the rates come from the settings. The wages are the second and fourth
  // parts of LohnParam, the surcharges the first two parts of MatZuParam.
  const common::project::ChangeRates fromSettings = common::project::changeRates(std::nullopt, settings);
  EXPECT_EQ(fromSettings.wage1, "45,50");
  EXPECT_EQ(fromSettings.wage2, "52");
  EXPECT_EQ(fromSettings.surcharge1, "10");
  EXPECT_EQ(fromSettings.surcharge2, "15");
  common::WageParameterRow row;
  // A row takes precedence over the settings, and here too the second wage is the fourth entry.
  row.rates = {"1", "61", "2", "62", "11", "12"};
  EXPECT_EQ(common::project::changeRates(row, settings).wage2, "62");

  common::RawMaterials raw;
  // Empty slots are skipped. Each quotation brings its own leading comma, so the text also starts
  // with one, and 850.5 is written with a decimal comma.
  raw.quotations = {{{"", 0}, {"CU", 850.5}, {"", 0}, {"AL", 220}}};
  EXPECT_EQ(common::project::TEXTTAGESNOTIZEN(raw), ",CU 850,5,AL 220");
}

// A test writes the catalogue, opens a project, and saves a form that differs from the line in a
// few fields. The answers must be queued before the save, because it asks while it runs.
struct LineChangeSave : ::testing::Test {
  LineChangeSave() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
  }

  // Writes project P and leaves it open in D_Server on the record current, counted from 1, which
  // is the line a single save changes. The return type has to stay void, because gtest's ASSERT
  // macros return without a value.
  void openProject(const std::vector<ProjectRow>& rows, std::uint32_t current) {
    testing_support::writeProject(t.prompter, context, "P", rows);
    context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "P"));
    ASSERT_TRUE(common::SERVER_OK(context.tables.D_Server));
    ASSERT_TRUE(context.tables.D_Server->goTo(current));
  }
  // Builds a form in which nothing has been edited: each input equals the value loaded from the
  // line. A save compares the inputs with form.values, so a test changes only the fields it is
  // about. Entries 0 and 8, the position number and the project, have no input of their own.
  LineChangeForm formFor(const common::project::LineValues& values) {
    LineChangeForm form;
    form.values = values;
    form.wage = values[1];
    form.surcharge = values[2];
    form.quantity = values[3];
    form.minutes = values[4];
    form.material = values[5];
    form.wageMarker = values[6];
    form.surchargeMarker = values[7];
    return form;
  }
  // Reading moves the table to recno and leaves it there. A test that saves a single line
  // afterwards has to go back to that line first.
  double number(std::uint32_t recno, const char* field) {
    EXPECT_TRUE(context.tables.D_Server->goTo(recno));
    return common::fieldNumber(*context.tables.D_Server, field);
  }
  std::string text(std::uint32_t recno, const char* field) {
    EXPECT_TRUE(context.tables.D_Server->goTo(recno));
    return common::fieldText(*context.tables.D_Server, field);
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  // In the order of LineValues: number, wage, surcharge, quantity, minutes, material, wage marker,
  // surcharge marker, project. The numbers have to agree with the row a test writes, or the save
  // sees edits nobody made.
  const common::project::LineValues kLine{"01.02.0030", "45", "10", "2", "30", "10", "1", "1", "P"};
};

TEST_F(LineChangeSave, TheSingleLineWriteComputesTheUnitPrice) {
  // Minutes and material differ from the line's 30 and 10, so the second save can show that it
  // took them from the catalogue.
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030", .ae = 12, .mat = 8}});
  openProject({{.lposnr = "*T01", .info = "Kopf"}, {.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45,
                                                    .mat = 10, .matproz = 10, .pproz = "1"}},
              2);
  LineChangeForm form = formFor(kLine);
  form.wage = "50";
  form.wageMarker = "0 ";
  form.surcharge = "20";
  form.quantity = "3";
  t.prompter.answer(true);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der Stundenverrechnungssatz 50 wird übernommen.\r\nDer Materialaufschlag 20 wird übernommen.\r\n"
            "Der Einheitspreis 0,00 wird durch 37,00 ersetzt.\r\n\r\nist diese Einstellung so gewünscht ?")
      << "a rate other than the line's own is named, and the unit price it changes";
  // 30 / 60 × 50 = 25 wage plus 10 × 1.20 = 12 material. The question names 0,00 as the old price
  // because the row was written without an EP.
  EXPECT_DOUBLE_EQ(number(2, "EP"), 37);
  EXPECT_DOUBLE_EQ(number(2, "MENGE"), 3);
  EXPECT_EQ(text(2, "PLOHN"), "0");
  EXPECT_EQ(common::alltrim(text(1, "INFO")), "Kopf");

  form.catalogueMinutes = true;
  form.catalogueMaterial = true;
  // The checks above ended on the head row, record 1. Without this step the save would start from
  // that row and not from the position.
  ASSERT_TRUE(context.tables.D_Server->goTo(2));
  t.prompter.answer(true);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  // The save also writes the catalogue values back into the form it was given. The new price
  // follows from them: 12 / 60 × 50 + 8 × 1.20 = 10 + 9.6 = 19.6.
  EXPECT_EQ(form.minutes, "12");
  EXPECT_EQ(form.material, "8");
  EXPECT_DOUBLE_EQ(number(2, "AE60"), 12);
  EXPECT_DOUBLE_EQ(number(2, "EP"), 19.6);
}

TEST_F(LineChangeSave, TheUnitPriceKeepsThePositionsBaseAmount) {
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030", .grund = 1.5}, {.number = "01.03.0040"}});
  // The three rows share their price parts and differ only in the catalogue: the first position
  // has a base amount, the second has none, and the third is not listed. Different prices can
  // therefore come only from the base amount.
  const ProjectRow priced{.menge = 1, .ae60 = 30, .lohnstd = 45, .mat = 10, .matproz = 15};
  std::vector<ProjectRow> rows(3, priced);
  rows[0].lposnr = "01.02.0030";
  // The price that fits these parts: 22.5 + (10 + 1.5) × 1.15. A calculation without the base
  // amount would give 34.
  rows[0].ep = 35.725;
  rows[1].lposnr = "01.03.0040";
  rows[2].lposnr = "09.09.0090";
  openProject(rows, 1);
  LineChangeForm form = formFor({"01.02.0030", "45", "15", "1", "30", "10", "1", "1", "P"});
  form.quantity = "2";
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  EXPECT_DOUBLE_EQ(number(1, "EP"), 35.725) << "an unchanged line keeps its price";

  form.surcharge = "20";
  // Sends the new surcharge through every position line and not just the current one, which is why
  // all three prices change.
  form.surchargeAll = true;
  t.prompter.answer(true);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  EXPECT_DOUBLE_EQ(number(1, "EP"), 36.3) << "22,50 wage + (10 + 1,50 base) × 1,2";
  // 30 / 60 × 45 + 10 × 1.20 = 22.5 + 12. A position without a catalogue entry is priced as if its
  // base amount were 0.
  EXPECT_DOUBLE_EQ(number(2, "EP"), 34.5) << "no base amount";
  EXPECT_DOUBLE_EQ(number(3, "EP"), 34.5) << "not in the catalogue";
}

TEST_F(LineChangeSave, ALineWhosePricePartsStayKeepsItsUnitPrice) {
  // A line of an older .PRJ whose position the catalogue lacks (no minutes then), and one of a CSV import
  // that carries only its EP.
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030"}});
  struct Case {
    ProjectRow row;
    common::project::LineValues values;
    std::string question;  // what the wage 50 asks, "" for no such step
  };
  // The first price came from 30 minutes the row no longer carries: 22.87 + 10 × 1.20 = 34.87.
  // Calculating it again without minutes would leave only 12, and the second line would fall from
  // 50 to 0. The stored EP must therefore stay until a price part is edited.
  const Case cases[] = {
      {{.lposnr = "09.99.0010", .menge = 2, .lohnstd = 45.74, .mat = 10, .matproz = 20, .ep = 34.87},
       {"09.99.0010", "45,74", "20,00", "2,000", "0,00", "10,0000", "", "", "P"},
       "Der Stundenverrechnungssatz 50 wird übernommen.\r\nDer Einheitspreis 34,87 wird durch 12,00 ersetzt.\r\n"},
      {{.lposnr = "09.99.0020", .menge = 1, .ep = 50},
       {"09.99.0020", "0,00", "0,00", "1,000", "0,00", "0,0000", "", "", "P"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.lposnr);
    // Closes the table of the previous case before openProject writes project P again under the
    // same name.
    context.tables.D_Server.reset();
    openProject({c.row}, 1);
    LineChangeForm form = formFor(c.values);
    form.quantity = "3";
    EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
    EXPECT_TRUE(t.prompter.messages().empty()) << "nothing to confirm";
    EXPECT_DOUBLE_EQ(number(1, "EP"), c.row.ep);
    EXPECT_DOUBLE_EQ(number(1, "MENGE"), 3);
    if (c.question.empty()) continue;
    // A new wage is a change of a price part, so now the price is calculated: 0 minutes × 50 plus
    // 12 for material. The user sees the drop from 34,87 to 12,00 before anything is written.
    form.wage = "50";
    t.prompter.answer(false);
    EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::KeptOpen);
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].text, c.question + "\r\nist diese Einstellung so gewünscht ?");
    // After a no the window stays open and the old price is still in the table.
    EXPECT_DOUBLE_EQ(number(1, "EP"), c.row.ep);
    // The prompter serves all cases, so its messages are cleared to keep the checks for none and
    // for exactly one valid.
    t.prompter.clear();
  }
}

TEST_F(LineChangeSave, AZeroQuantityIsConfirmedAndNoWritesNothing) {
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030"}});
  openProject({{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45, .mat = 10, .matproz = 10}}, 1);
  LineChangeForm form = formFor(kLine);
  // xBase programs show asterisks for a number too wide for its field. The save reads them as 0,
  // so the question about a zero quantity comes up.
  form.quantity = "********";
  t.prompter.answer(false);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::KeptOpen);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Null-Wert-Einträge");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der eingegebene Mengeneintrag bei Einzelübernahme ist 0\r\n\r\nist diese Einstellung so gewünscht ?");
  EXPECT_DOUBLE_EQ(number(1, "MENGE"), 2);
}

TEST_F(LineChangeSave, ARefusedLockWritesNothing) {
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030"}});
  openProject({{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45, .mat = 10, .matproz = 10}}, 1);
  const std::filesystem::path path = common::calc::projectTablePath(context, "P");
  // A second process has to hold the lock, because POSIX record locks do not conflict within one
  // process.
  testing_support::ChildProcess other([path] {
    // Static, so that the table outlives the lambda: closing it would give up the lock before the
    // save tries to get it.
    static std::unique_ptr<dbf::Table> held;
    dbf::TableOptions options;
    options.driver = dbf::Driver::Cdx;
    return dbf::Table::open(path, options, held).isOk() && held->lockFile().isOk();
  });
  ASSERT_TRUE(other.ready());
  LineChangeForm form = formFor(kLine);
  form.quantity = "5";
  // Set beforehand to show that the save resets the flag even when it ends without the lock. A
  // flag left standing could stop a later action.
  context.cancel = true;
  t.prompter.answer(false);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::LockRefused);
  other.release();
  EXPECT_DOUBLE_EQ(number(1, "MENGE"), 2);
  EXPECT_FALSE(context.cancel);
}

TEST_F(LineChangeSave, ThePassActsOnEveryPositionLine) {
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030"}});
  // The head row carries a marker of its own, so the test would notice if the pass wrote to rows
  // that are not positions.
  openProject({{.lposnr = "*T01", .info = "Kopf", .pproz = "1"},
               {.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45, .mat = 10, .matproz = 10},
               {.lposnr = "01.03.0040", .menge = 1, .ae60 = 60, .lohnstd = 40, .mat = 20, .matproz = 5}},
              2);
  LineChangeForm form = formFor(kLine);
  form.material = "99";
  form.surcharge = "15";
  form.surchargeMarker = "2";
  form.surchargeAll = true;
  // Overrides the material inputs: the typed 99 and the surcharge of 15 both end as 0 on every
  // position line, while the surcharge marker 2 is still written.
  form.noMaterial = true;
  t.prompter.answer(true);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  for (std::uint32_t line : {2u, 3u}) {
    EXPECT_DOUBLE_EQ(number(line, "MATPROZ"), 0) << line;
    EXPECT_DOUBLE_EQ(number(line, "MAT"), 0) << line;
    EXPECT_EQ(text(line, "PPROZ"), "2") << line;
  }
  // Only the wage is left, and each line uses its own minutes and rate: 30 / 60 × 45 = 22.5 here
  // and 60 / 60 × 40 = 40 in the next line.
  EXPECT_DOUBLE_EQ(number(2, "EP"), 22.5);
  EXPECT_DOUBLE_EQ(number(3, "EP"), 40);
  EXPECT_EQ(text(1, "PPROZ"), "1") << "head rows stay";
  EXPECT_DOUBLE_EQ(number(1, "EP"), 0);
}

TEST_F(LineChangeSave, ThePassCorrectsOnlyLinesWithAMaterialPrice) {
  context.switches.billOfMaterial = false;
  context.settings.rawMaterials.basis[0] = {"CU", "100"};
  context.settings.rawMaterials.quotations[0] = {"CU", 200};
  // Both positions have the same catalogue price and the same copper slot. The two lines differ
  // only in their own material price, 10 and 0, so that alone decides which one is corrected.
  testing_support::openCatalogueLines(
      context, {{.number = "01.02.0030", .mat = 50, .slots = {common::project::CorrectionSlot{"CU", "1000", "0"}}},
                {.number = "01.03.0040", .mat = 50, .slots = {common::project::CorrectionSlot{"CU", "1000", "0"}}}});
  openProject({{.lposnr = "01.02.0030", .menge = 1, .mat = 10}, {.lposnr = "01.03.0040", .menge = 1, .mat = 0}}, 1);
  LineChangeForm form = formFor(kLine);
  form.rawMaterial = true;
  t.prompter.answer(true);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  EXPECT_NE(t.prompter.messages()[0].text.find("Rohstoff-Tagesnotiz CU 200 wird aus dem Korrekturwert"),
            std::string::npos);
  // The result starts from the catalogue's 50 and not from the line's 10, and the correction adds
  // 1.01. The other line has no material price and stays at 0.
  EXPECT_DOUBLE_EQ(number(1, "MAT"), 51.01);
  EXPECT_DOUBLE_EQ(number(2, "MAT"), 0);
}

TEST_F(LineChangeSave, OlderTablesWithoutMarkersAreWritten) {
  testing_support::openCatalogueLines(context, {{.number = "01.02.0030"}});
  const std::filesystem::path path = common::calc::projectTablePath(context, "ALT");
  std::filesystem::create_directories(path.parent_path());
  dbf::Structure structure = common::catalog::projectStructure();
  // Takes the two marker fields out of the current structure to get a table without them. The save
  // has to succeed even though it has nowhere to put the markers.
  std::erase_if(structure, [](const dbf::FieldDescriptor& f) { return f.name == "PLOHN" || f.name == "PPROZ"; });
  ASSERT_TRUE(dbf::Table::create(path, structure, dbf::Driver::Cdx));
  context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, path);
  // The new row is the current record at once, so the save needs no goTo here.
  ASSERT_TRUE(context.tables.D_Server->appendBlank());
  ASSERT_TRUE(context.tables.D_Server->putString("LPOSNR", "01.02.0030"));
  LineChangeForm form = formFor({"01.02.0030", "0", "0", "0", "0", "0", "", "", "ALT"});
  form.wage = "50";
  form.minutes = "30";
  form.material = "10";
  form.surcharge = "20";
  t.prompter.answer(true);
  EXPECT_EQ(common::project::saveLineChange(t.prompter, context, form), SaveResult::Saved);
  // The price is still calculated in full: 30 / 60 × 50 + 10 × 1.20 = 37.
  EXPECT_DOUBLE_EQ(number(1, "EP"), 37);
}

}  // namespace
