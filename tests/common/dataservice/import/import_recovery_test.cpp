/*
 * Tests what happens at the next start after an import was cut off. Each test leaves the data
 * folder as a killed run would, with a marker file saying how to undo it, then calls
 * recoverCutOffImport and looks at tables, marker, folder and messages. The marker has two forms:
 * "Kopie" with the copy folder to put back, and "Umbenannt" with tables to rename back. It must
 * outlast a failed recovery and go after a successful one, and a marker whose run is still alive
 * must not be acted on.
 */
#include "common/dataservice/import/import_recovery.h"

#include <gtest/gtest.h>

#include "common/dataservice/import/import_run_marker.h"
#include "common/dataservice/import/import_safety_copy.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/support/file_text.h"

namespace dataservice_test {
namespace {

using namespace common::dataservice;
using testing_support::fileText;
using testing_support::writeFileText;

// Every test starts from the same old catalogue, one position and one pre-text, which is what a
// recovery has to bring back.
class ImportRecovery : public WriterTest {
 protected:
  ImportRecovery() {
    seed("QOR.DBF", {{{"LPOSNR", "01.01.0010"}}});
    seed("VORTEXT.DBF", {{{"VT_ID", "ALT"}, {"VT_BEZ", "alter Vortext"}}});
  }

  // What a killed full import leaves: its copy folder, its marker naming it, the tables emptied.
  fs::path leaveCutOffImport() {
    // The trailing slash belongs to the path: the folder's string goes into the marker as it is
    // and is expected unchanged in the messages.
    const fs::path folder = data() / "Import_Sicherung_20251001_120000/";
    fs::create_directory(folder);
    for (const char* name : {"QOR.DBF", "QOR.FPT", "VORTEXT.DBF", "VORTEXT.FPT"}) {
      // A memo file exists only for a table that has memo fields, so each name is checked before
      // it is copied.
      if (fs::exists(file(name))) fs::copy_file(file(name), folder / name);
    }
    // The first line gives the kind of recovery, the second the folder. No running import stands
    // behind this file, so it counts as cut off. The tables are emptied only after the copy, which
    // would otherwise hold empty tables.
    writeFileText(file(kImportRunMarker), "Kopie\r\n" + folder.string() + "\r\n");
    emptyTables();
    return folder;
  }

  // QOR.DBF and VORTEXT.DBF emptied, as the run leaves them.
  void emptyTables() {
    for (const char* name : {"QOR.DBF", "QOR.FPT", "VORTEXT.DBF", "VORTEXT.FPT"}) fs::remove(file(name));
    seed("QOR.DBF", {});
    seed("VORTEXT.DBF", {});
  }

  // A table that does not open gives the same empty list as a table without records, so an empty
  // result alone does not tell the two apart.
  std::vector<std::string> rows(std::string_view name, const std::vector<std::string>& fields) {
    auto table = catalog_test::openTable(file(name));
    return table ? rowsOf(table.get(), fields) : std::vector<std::string>{};
  }
};

TEST_F(ImportRecovery, TheCopyOfAKilledFullImportGoesBack) {
  const fs::path folder = leaveCutOffImport();
  ASSERT_EQ(rows("QOR.DBF", {"LPOSNR"}), std::vector<std::string>{});
  // True says that a cut-off run was found and dealt with, not that the data is back: a failed
  // put-back and an empty marker return true as well.
  EXPECT_TRUE(recoverCutOffImport(prompter, context));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), std::vector<std::string>{"01.01.0010"});
  EXPECT_EQ(rows("VORTEXT.DBF", {"VT_ID", "VT_BEZ"}), std::vector<std::string>{"ALT|alter Vortext"});
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(file(kImportRunMarker)));
  ASSERT_FALSE(prompter.messages().empty());
  // Only the last message is checked, so others may come before it.
  EXPECT_EQ(prompter.messages().back().caption, "QOR-Autoload");
  EXPECT_EQ(prompter.messages().back().text, "Der letzte Daten-Import wurde nicht beendet.\r\nDie Datenbanken wurden aus " +
                                                 folder.string() + " wiederhergestellt.");
  EXPECT_TRUE(fs::exists(file("INPOS.CDX"))) << "the standard indexes rebuilt";

  prompter.clear();
  // With the marker gone a further start finds no trace of the run, so it returns false and stays
  // silent.
  EXPECT_FALSE(recoverCutOffImport(prompter, context)) << "nothing left to do";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ImportRecovery, ALiveRunsMarkerIsLeftAlone) {
  ImportSafetyCopy copy;
  // A real copy object writes the marker here and stays alive through the test, which is what sets
  // this marker apart from one written by hand.
  ASSERT_TRUE(copy.make(data(), std::chrono::system_clock::now()));
  // Emptied tables show a wrong recovery at once: the old position would be back while the run is
  // still working.
  emptyTables();
  EXPECT_FALSE(recoverCutOffImport(prompter, context));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(file(kImportRunMarker)));
  ImportSafetyCopy second;
  EXPECT_FALSE(second.make(data(), std::chrono::system_clock::now())) << "one run at a time";
  // The run that owns the copy still puts it back itself, and takes marker and folder away with
  // it.
  EXPECT_TRUE(copy.finish(prompter, true));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), std::vector<std::string>{"01.01.0010"});
  EXPECT_FALSE(fs::exists(file(kImportRunMarker)));
  EXPECT_FALSE(fs::exists(copy.folder()));
}

TEST_F(ImportRecovery, ACopyThatCannotGoBackStaysNamedForTheNextStart) {
  const fs::path folder = leaveCutOffImport();
  platform::CopyHooks broken;
  // Each file copy reports an I/O error, so nothing can be put back.
  broken.copyFile = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); };
  EXPECT_TRUE(recoverCutOffImport(prompter, context, broken));
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_EQ(prompter.messages().back().caption, "Fehler");
  EXPECT_EQ(prompter.messages().back().text,
            "Die Datenbanken konnten nicht wiederhergestellt werden !\r\nIhre Daten liegen in " + folder.string() + ".");
  EXPECT_TRUE(fs::exists(folder));
  // Folder and marker must both stay: the folder holds the old data, and the marker is how the
  // next start finds it.
  EXPECT_TRUE(fs::exists(file(kImportRunMarker)));

  // The same call with working copies now succeeds from what the failed attempt left behind.
  EXPECT_TRUE(recoverCutOffImport(prompter, context));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), std::vector<std::string>{"01.01.0010"});
  EXPECT_FALSE(fs::exists(file(kImportRunMarker)));
}

TEST_F(ImportRecovery, TablesSetAsideByAKilledArticleMasterRunGetTheirNamesBack) {
  const std::string table = fileText(file("QOR.DBF"));
  fs::rename(file("QOR.DBF"), file("QOR.DBFX"));
  // Both tables are listed but only QOR.DBF carries the added X, as when the run is killed between
  // two renames. VORTEXT.DBF still has its own name and must not be lost over the missing
  // VORTEXT.DBFX.
  writeFileText(file(kImportRunMarker), "Umbenannt\r\nQOR.DBF\r\nVORTEXT.DBF\r\n");
  EXPECT_TRUE(recoverCutOffImport(prompter, context));
  // The bytes are compared because the same file must come back, not a table built anew.
  EXPECT_EQ(fileText(file("QOR.DBF")), table);
  EXPECT_FALSE(fs::exists(file("QOR.DBFX")));
  EXPECT_TRUE(fs::exists(file("VORTEXT.DBF"))) << "a file not set aside stays";
  EXPECT_FALSE(fs::exists(file(kImportRunMarker)));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Der letzte Aufbau des VUZE-Artikelstamms wurde nicht beendet.\r\n"
                                         "Die Artikel-Datenbanken wurden wiederhergestellt.");
}

TEST_F(ImportRecovery, AMarkerThatNamesNothingGoes) {
  // An empty marker gives neither a kind nor a folder. There is nothing to restore and nothing to
  // tell, but it must go, or each start would find it again.
  writeFileText(file(kImportRunMarker), "");
  EXPECT_TRUE(recoverCutOffImport(prompter, context));
  EXPECT_FALSE(fs::exists(file(kImportRunMarker)));
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
}  // namespace dataservice_test
