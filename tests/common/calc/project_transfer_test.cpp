// The transfer of a calculated position into the project table.
#include "common/calc/project_transfer.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "common/catalog/work_tables.h"
#include "common/settings/registry.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::calc::TransferOutcome;

// Each test gets a temporary data folder, an open catalogue with one position, and a prompter that
// records messages and plays back queued answers. The member context is another name for
// t.context, so whatever the transfer changes there is seen through both.
class ProjectTransfer : public ::testing::Test {
 protected:
  ProjectTransfer() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    // The 30 and 100 here differ from the 12,5 minutes and the material of 105 in line(). The
    // written AE60 and MAT therefore show that the figures come from the line, while number and
    // INFO come from this record.
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 30, .mat = 100});
    EXPECT_TRUE(context.tables.H_Server->putString("INFO", "Abzweigdose AP"));
    EXPECT_TRUE(context.tables.H_Server->commit());
  }

  // The worked example of the own calculation: EP = 105 × 1,20 + 22,87.
  common::calc::ProjectLine line(std::string remark = "") {
    // The wage is handed over as a finished figure and is not derived again from minutes and rate:
    // 12,5 minutes at 45,74 would give 9,53, not 22,87.
    return {.remark = std::move(remark),
            .quantity = "2",
            .rate = "45,74",
            .surcharge = "20",
            .material = 105,
            .wage = 22.87,
            .minutes = 12.5,
            .wageVariant = 0,
            .surchargeVariant = 2};
  }

  fs::path project(const std::string& name) { return common::calc::projectTablePath(context, name); }

  // The records of a project table as another opener reads them.
  std::vector<std::map<std::string, std::string>> records(const std::string& name) {
    std::vector<std::map<std::string, std::string>> rows;
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(project(name), {}, table));
    // EXPECT_TRUE does not end the function, so a failed opening has to leave here before the
    // pointer is used.
    if (!table) return rows;
    // Walking with goTop and skip passes over records marked deleted; the test of the failed line
    // depends on that.
    for (table->goTop(); !table->eof(); table->skip(1)) {
      auto& row = rows.emplace_back();
      for (const dbf::FieldDescriptor& field : table->structure()) {
        // Numbers arrive as the text of the field, with a decimal point and padding, so they are
        // trimmed before comparison.
        row[field.name] = common::alltrim(common::fieldText(*table, field.name));
      }
    }
    return rows;
  }

  // The name is passed by reference because the transfer replaces a blank one with the name of the
  // project it creates.
  TransferOutcome transfer(std::string& name, const common::calc::ProjectLine& l) {
    return common::calc::PSHQUEUE(t.prompter, context, name, l);
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
};

TEST_F(ProjectTransfer, AppendsTheRemarkAndThePositionLine) {
  ASSERT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, "TEST1"));
  // The blanks around the name are dropped before it is used for the table and the setting.
  std::string name = " TEST1 ";
  // The remark loses its outer blanks first and is then cut, which is why the 20 characters end
  // with the F of "Flur".
  EXPECT_EQ(transfer(name, line("  Keller, Raum 3 und Flur 2  ")), TransferOutcome::Written);
  EXPECT_TRUE(t.prompter.messages().empty());
  const auto rows = records("TEST1");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("LPOSNR"), "Keller, Raum 3 und F") << "the first 20 characters";
  // The remark has a record of its own ahead of the position and carries no price.
  EXPECT_EQ(rows[0].at("EP"), "");
  EXPECT_EQ(rows[1].at("LPOSNR"), "01.02.0030");
  EXPECT_EQ(rows[1].at("INFO"), "Abzweigdose AP");
  EXPECT_EQ(rows[1].at("MENGE"), "2.000");
  EXPECT_EQ(rows[1].at("LOHNSTD"), "45.74");
  EXPECT_EQ(rows[1].at("MATPROZ"), "20.00");
  // EP is the price of one unit; the quantity of 2 stands beside it in MENGE and is not multiplied
  // in, which would give 297,74.
  EXPECT_EQ(rows[1].at("EP"), "148.8700");
  EXPECT_EQ(rows[1].at("AE60"), "12.50");
  EXPECT_EQ(rows[1].at("MAT"), "105.0000");
  EXPECT_EQ(rows[1].at("RECNO"), "1");
  EXPECT_EQ(rows[1].at("PLOHN"), "0");
  EXPECT_EQ(rows[1].at("PPROZ"), "2");
  // The project name is kept twice, in the settings in memory and as the stored value under HKCU,
  // and the two must agree.
  EXPECT_EQ(context.settings.Projekt, "TEST1");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"), "TEST1");
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server)) << "the project table is closed again";
}

TEST_F(ProjectTransfer, WithoutANameTheUserChoosesOhnenameOrTheProjectWindow) {
  std::string name = "  ";
  // The answer is queued before the call because the question is asked inside it.
  t.prompter.answer(false);
  EXPECT_EQ(transfer(name, line()), TransferOutcome::OpenProjectWindow);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Es ist kein Projektname eingetragen.");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Soll ein Projekt namens OHNENAME automatisch angelegt werden ?\r\n"
            "NEIN startet den Dialog Projektdruck. Hier kann ein bestehendes Projekt gewählt werden.");
  // Declining must leave no table behind, since the user goes on to choose a project in the
  // window.
  EXPECT_FALSE(fs::exists(project("OHNENAME")));

  t.prompter.answer(true);
  EXPECT_EQ(transfer(name, line()), TransferOutcome::Written);
  EXPECT_EQ(name, "OHNENAME");
  EXPECT_EQ(context.settings.Projekt, "OHNENAME");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"), "OHNENAME");
  // An empty remark adds no record, so the position line stands alone.
  ASSERT_EQ(records("OHNENAME").size(), 1u);
  // The messages were not cleared in between, so the count covers both questions; creating the
  // table adds no message.
  EXPECT_EQ(t.prompter.messages().size(), 2u);
}

TEST_F(ProjectTransfer, ARefusedProjectFileGetsNothing) {
  ASSERT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, "GESCHUETZT"));
  // Reading stays permitted, so records() can still open the table and show that neither the
  // remark nor the position was added.
  fs::permissions(project("GESCHUETZT"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string name = "GESCHUETZT";
  EXPECT_EQ(transfer(name, line("Bemerkung")), TransferOutcome::Refused);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "verborgene/geschützte Projekt-Datei 33");
  EXPECT_EQ(t.prompter.messages()[0].text, "Es können keine Sätze zugefügt werden !");
  EXPECT_TRUE(records("GESCHUETZT").empty());
  EXPECT_EQ(context.settings.Projekt, "GESCHUETZT") << "the setting follows the name before the test";

  t.prompter.clear();
  // A named project without a table is refused, not created, unlike the blank name, which offers a
  // creation.
  name = "FEHLT";
  EXPECT_EQ(transfer(name, line()), TransferOutcome::Refused);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Projektdatei");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "eine Projekt-Datei mit dem Namen\r\n" + project("FEHLT").string() +
                "\r\nkonnte nicht gefunden werden !\r\n"
                "Wechseln Sie in die Projektbearbeitung, wählen Sie ein vorhandenes Projekt oder legen Sie ein "
                "neues Projekt an.");

  // A name that would lead out of the project folder is no project.
  t.prompter.clear();
  fs::create_directories(context.folders.data / "Projekt");
  // With the folder in place this path would resolve into the data folder, so the refusal has to
  // come from the check of the name, whose text is compared below.
  name = "../QOR";
  EXPECT_EQ(transfer(name, line()), TransferOutcome::Refused);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der Projektname >../QOR< ist als Dateiname nicht zulässig.\r\n"
            "Schrägstriche, \"..\" und Steuerzeichen sind nicht erlaubt.");
  // A name that is not allowed never reaches the setting, which keeps the one from the call
  // before; the read-only and the missing project did reach it.
  EXPECT_EQ(context.settings.Projekt, "FEHLT");
}

TEST_F(ProjectTransfer, EveryNameWhoseTableIsInTheProjectFolderReceivesLines) {
  // The names hold a blank, an umlaut and a dot. In "Bau 2025.1" the part after the dot belongs to
  // the name and must not be taken for a file extension.
  for (const std::string created : {"KUNDE MEIER", "Müller-Bau", "Bau 2025.1"}) {
    SCOPED_TRACE(created);
    t.prompter.clear();
    ASSERT_TRUE(common::catalog::CREATEPROJEKT(t.prompter, context, created));
    std::string name = created;
    EXPECT_EQ(transfer(name, line()), TransferOutcome::Written);
    EXPECT_EQ(records(created).size(), 1u);
    EXPECT_EQ(context.settings.Projekt, created);
    EXPECT_TRUE(t.prompter.messages().empty());
  }
}

TEST_F(ProjectTransfer, AnOlderProjectTableWithoutVariantMarks) {
  dbf::Structure structure;
  // The older layout is derived from the current one by leaving out the two variant columns, so
  // the test follows later changes to the other fields.
  for (const dbf::FieldDescriptor& field : common::catalog::projectStructure()) {
    if (field.name != "PLOHN" && field.name != "PPROZ") structure.push_back(field);
  }
  // The table is created directly instead of through the catalogue's creators, so the folder has
  // to exist first.
  fs::create_directories(context.folders.data / "Projekt");
  ASSERT_TRUE(dbf::Table::create(project("ALT"), structure, dbf::Driver::Cdx));
  std::string name = "ALT";
  EXPECT_EQ(transfer(name, line()), TransferOutcome::Written);
  const auto rows = records("ALT");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("EP"), "148.8700");
  // A column the table lacks has no key in the map, where at() would throw; count() can state its
  // absence.
  EXPECT_EQ(rows[0].count("PLOHN"), 0u);
}

TEST_F(ProjectTransfer, AFigureTooWideForItsFieldLeavesNoLineBehind) {
  ASSERT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, "TEST1"));
  std::string name = "TEST1";
  common::calc::ProjectLine wide = line();
  // The quantity is the one oversized figure: with the three decimals of MENGE it takes 13
  // characters.
  wide.quantity = "123456789";
  EXPECT_EQ(transfer(name, wide), TransferOutcome::Failed);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Projektdaten");
  EXPECT_EQ(t.prompter.messages()[0].text, "Daten konnten nicht gespeichert werden !");
  EXPECT_TRUE(records("TEST1").empty()) << "the line is marked deleted";
}

}  // namespace
