// Empty catalogue tables with their index files on a temporary data folder, opened as the evaluation
// expects them, a fresh P_TEMP, and helpers to add records and read P_TEMP rows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/calc/calculation_tables.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/temp_dir.h"

namespace calc_test {

using common::demo::FieldValue;

// Tests write catalogue records through the add helpers, run the code under test and read the
// results back. The helpers leave their table on the record just added, and several tests rely on
// that to change or delete it.
class CalcTest : public ::testing::Test {
 protected:
  // The order matters: the folders are set before the tables are created in them, then the tables
  // are opened and P_TEMP is made. EXPECT is used because ASSERT returns from its function and
  // cannot stand in a constructor; after a failed step the rest still runs.
  CalcTest() : context(prompter, progress) {
    context.folders.data = dir / "DATEN_2627/";
    context.folders.temp = dir / "temp/";
    std::filesystem::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    EXPECT_TRUE(common::demo::createCatalogueTables(prompter, context));
    EXPECT_TRUE(common::calc::openCalculationTables(prompter, context));
    EXPECT_TRUE(common::calc::renewPTemp(prompter, context));
    // Drops what the setup may have reported, so that tests count their own boxes.
    prompter.clear();
  }
  // Runs before the members are destroyed, so the tables are closed while dir still exists.
  ~CalcTest() override { common::DATABASECLOSE(context.tables); }

  common::GlobalTables& tables() { return context.tables; }

  // Unlocks after appending, so that no lock left by the setup meets the code under test. A failed
  // ASSERT leaves this helper but does not end the test.
  static void add(common::TableObject& table, std::initializer_list<FieldValue> fields) {
    ASSERT_TRUE(common::demo::appendRecord(*table, fields));
    ASSERT_TRUE(table->unlock());
  }

  // An article of wholesaler "DXL " with the GTIN and fields.
  void addArticle(const std::string& gtin, std::initializer_list<FieldValue> fields) {
    add(tables().A_Server, {{"GH_KZ", "DXL "}, {"EAN", gtin}, {"GHN", "G" + gtin}});
    // Written after the defaults, so the given fields can replace them. PRS is a string of
    // hundredths: 100 is 1,00.
    ASSERT_TRUE(common::demo::putFields(*tables().A_Server, fields));
    ASSERT_TRUE(tables().A_Server->unlock());
  }

  // An article of the supplier (GHN number, 100,00 per 100) with a raw-material record of the slots
  // {code, weight, basis}.
  void addRawArticle(const std::string& supplier, const std::string& number,
                     std::initializer_list<std::array<const char*, 3>> slots) {
    add(tables().A_Server, {{"GH_KZ", supplier},
                            {"GHN", number},
                            {"EAN", "4012345000017"},
                            {"BZ1", "Kabel"},
                            {"PRS", "10000"},
                            {"PEH", "3"},
                            {"RKZ", "1"},
                            {"KP_Z", "K"},
                            {"KP_NR", number}});
    // GH_KZ, KP_Z and KP_NR join this record to the article above and must agree in both. The EAN
    // above is fixed, so two articles made here cannot be told apart by GTIN.
    add(tables().Z_Server, {{"GH_KZ", supplier}, {"KP_Z", "K"}, {"KP_NR", number}});
    int n = 1;
    for (const auto& [code, weight, basis] : slots) {
      // Slot fields are numbered from 1: the first entry goes to RA1, RG1 and RB1.
      const std::string slot = std::to_string(n++);
      ASSERT_TRUE(common::demo::putFields(*tables().Z_Server,
                                          {{"RA" + slot, code}, {"RG" + slot, weight}, {"RB" + slot, basis}}));
    }
    ASSERT_TRUE(tables().Z_Server->unlock());
  }

  // A position of catalogue "01" and its bill-of-material line.
  void addPosition(const std::string& number, const std::string& iln = "4399901") {
    // Two calls with the same number and different ILN make two variants of one position.
    add(tables().H_Server, {{"LPOSNR", number}, {"ILN", iln}, {"LFDNR", "001"}, {"KATALOG", "01"}});
  }
  // ILN, LFDNR and KATALOG match the default variant of addPosition(). The list number ends the
  // index key and keeps the lines of a position apart. The extra fields are written last, for
  // instance LPOSNR_REK to make the line a call.
  void addLine(const std::string& position, const std::string& listId, const std::string& kind,
               const std::string& number, double quantity, std::initializer_list<FieldValue> more = {}) {
    add(tables().M_Server, {{"LPOSNR", position},
                            {"ILN", "4399901"},
                            {"LFDNR", "001"},
                            {"KATALOG", "01"},
                            {"LIST_ID", listId},
                            {"SCHALTER", kind},
                            {"NUMMER", number},
                            {"MENGE", quantity}});
    ASSERT_TRUE(common::demo::putFields(*tables().M_Server, more));
    ASSERT_TRUE(tables().M_Server->unlock());
  }

  // Positions the catalogue on the position (its first variant).
  void showPosition(const std::string& number) {
    ASSERT_TRUE(common::seekKey(tables().H_Server.get(), number)) << number;
  }

  // Fields of P_TEMP row recno.
  std::string text(std::uint32_t recno, std::string_view field) {
    // Moves P_TEMP to the row and leaves it there. EXPECT again, as ASSERT needs a function
    // returning void.
    EXPECT_TRUE(tables().P_Server->goTo(recno));
    return common::rtrim(common::fieldText(*tables().P_Server, field));
  }
  // Unlike text(), keeps the blanks that fill the field to its width.
  std::string fieldOf(std::uint32_t recno, std::string_view field) {
    EXPECT_TRUE(tables().P_Server->goTo(recno));
    return common::fieldText(*tables().P_Server, field);
  }
  double number(std::uint32_t recno, std::string_view field) {
    EXPECT_TRUE(tables().P_Server->goTo(recno));
    return common::fieldNumber(*tables().P_Server, field);
  }
  std::uint32_t rows() { return tables().P_Server->recordCount(); }

  // Joins caption and text, so one comparison checks the wording, number and order of the boxes.
  std::vector<std::string> messages() const {
    std::vector<std::string> result;
    for (const auto& m : prompter.messages()) result.push_back(m.caption + ": " + m.text);
    return result;
  }

  // The declaration order counts: context is built from prompter and progress, so it comes after
  // them and is destroyed first, while dir goes last.
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  testing_support::RecordingWaiter waiter;
  common::Context context;
};

}  // namespace calc_test
