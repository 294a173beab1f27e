/*
 * Exercises the life of table objects on real DBF files: opening with a message for each kind of
 * failure, closing, emptying the global tables, and testing whether the main tables are free for
 * exclusive use. An object can exist while its table is closed, so the tests tell an empty object
 * from one that SERVER_OK rejects. Whether a file was really released is proved by opening it
 * exclusively afterwards. Messages are recorded by the prompter and compared word for word and in
 * order.
 */
#include "common/tables/table_objects.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/resource.h>

#include "tests/support/child_process.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::RecordingPrompter;

const dbf::Structure kStructure = {{"POSNR", 'C', 10, 0}, {"MENGE", 'N', 8, 2}};

// The assert ends just this helper; the path is printed because many tests create several tables
// in a loop.
void makeTable(const fs::path& path) {
  ASSERT_TRUE(dbf::Table::create(path, kStructure, dbf::Driver::Cdx).isOk()) << path;
}

struct TableObjects : testing::Test {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};

  // Joining an empty name gives the folder a closing separator; the same form of the path is
  // expected in the message about held tables.
  TableObjects() { context.folders.data = dir.path() / ""; }

  // Joins caption and text of each message, so one comparison covers wording, number and order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : prompter.messages()) out.push_back(m.caption + ": " + m.text);
    return out;
  }
};

TEST_F(TableObjects, OpensSharedWithoutRegardToCase) {
  makeTable(dir / "qor.dbf");
  common::TableObject table = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF");
  ASSERT_TRUE(common::SERVER_OK(table));
  EXPECT_FALSE(table->exclusive());
  EXPECT_EQ(common::tableAlias(*table), "QOR");
  // A second shared opener is welcome; an exclusive one is not.
  EXPECT_TRUE(common::SERVER_OK(common::OPEN_SERVER(prompter, context, dir / "qor.dbf")));
  EXPECT_TRUE(prompter.messages().empty());
  // The first table is still open in shared mode here, which is why the exclusive open must fail.
  // The result is an empty object, not a closed one.
  EXPECT_FALSE(common::OPEN_SERVER(prompter, context, dir / "qor.dbf", false));
  EXPECT_EQ(texts(), std::vector<std::string>{"Fehler: Datenbankfehler !\r\nDatei " + (dir / "qor.dbf").string() +
                                              "\r\nkonnte nicht geöffnet werden\r\n\r\n"
                                              "Ist die Datei bereits durch eine andere Anwendung geöffnet ?"});
}

TEST_F(TableObjects, RefusesMissingAnsiAndDamagedTables) {
  // The three refusals have three different messages, so each check looks at the newest message
  // instead of clearing between them.
  const fs::path missing = dir / "FEHLT.DBF";
  EXPECT_FALSE(common::OPEN_SERVER(prompter, context, missing));
  EXPECT_EQ(prompter.messages().back().text,
            "Datenbankfehler !\r\nDatei " + missing.string() + "\r\nkonnte nicht gefunden werden");

  makeTable(dir / "ANSI.DBF");
  {
    std::fstream f(dir / "ANSI.DBF", std::ios::in | std::ios::out | std::ios::binary);
    // Writing one byte at the start changes the version mark and leaves the rest of the header as
    // created, so the refusal can only come from the mark.
    f.put('\x07');  // dBASE III version byte with the ANSI mark
  }
  EXPECT_FALSE(common::OPEN_SERVER(prompter, context, dir / "ANSI.DBF"));
  EXPECT_EQ(prompter.messages().back().text,
            "Datenbankfehler !\r\nDatei " + (dir / "ANSI.DBF").string() + "\r\nhat ANSI Modus !");
  // Refused, but not left open: an exclusive open succeeds.
  std::unique_ptr<dbf::Table> exclusive;
  dbf::TableOptions options;
  options.exclusive = true;
  EXPECT_TRUE(dbf::Table::open(dir / "ANSI.DBF", options, exclusive).isOk());

  std::ofstream(dir / "KAPUTT.DBF") << "kein DBF";
  EXPECT_FALSE(common::OPEN_SERVER(prompter, context, dir / "KAPUTT.DBF"));
  EXPECT_EQ(prompter.messages().back().text, "Datenbankfehler !\r\nOBJECT Server konnte nicht erstellt werden");
}

TEST_F(TableObjects, CloseServer) {
  makeTable(dir / "QOR.DBF");
  common::TableObject table = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF");
  EXPECT_TRUE(common::CLOSE_SERVER(prompter, table));
  // Closing does not empty the caller's object; it must be asked through SERVER_OK. Closing twice
  // or closing an empty object counts as success and gives no message.
  EXPECT_TRUE(table) << "the object stays";
  EXPECT_FALSE(common::SERVER_OK(table));
  EXPECT_TRUE(common::CLOSE_SERVER(prompter, table)) << "already closed";
  EXPECT_TRUE(common::CLOSE_SERVER(prompter, nullptr));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TableObjects, TheConvertersCloseServerEndsItsBoxesInTheExtraText) {
  makeTable(dir / "QOR.DBF");
  common::TableObject table = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF", false);
  ASSERT_TRUE(table);
  // The new record and its value are still pending when the table is closed, so the close has
  // something to write and can fail.
  ASSERT_TRUE(table->appendBlank());
  ASSERT_TRUE(table->putString(0, "1"));
  // The disk is full for this process: the pending record cannot be written.
  signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // The limit is the present size of the table, so the added record no longer fits. The hard limit
  // is kept as it was, since otherwise the soft limit could not be raised again.
  const rlimit full{static_cast<rlim_t>(fs::file_size(dir / "QOR.DBF")), before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  const bool closed = common::CLOSE_SERVER(prompter, table, "");
  // Restored before the checks, as the limit holds for the whole process and would hit later
  // writes as well.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(closed);
  // Two steps fail and both are told: first the commit, then the close.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Commit_Server: QOR Commit-Befehl konnte nicht ausgeführt werden.\r\n",
                                               "Close_Server: QOR konnte nicht geschlossen werden.\r\n"}));
}

TEST_F(TableObjects, TheConvertersDatabaseCloseClosesTheProjectAndTheWorkTables) {
  for (const char* name : {"QOR.DBF", "VORTEXT.DBF", "P1.DBF", "VERGLEICH.DBF", "MATFIND.DBF"}) makeTable(dir / name);
  common::GlobalTables& tables = context.tables;
  tables.H_Server = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF");
  tables.VT_Server = common::OPEN_SERVER(prompter, context, dir / "VORTEXT.DBF");
  // Closed beforehand on purpose, like M_Server below. The two show the difference: the closed
  // VT_Server is emptied, while the closed M_Server keeps its object.
  tables.VT_Server->close();
  tables.D_Server = common::OPEN_SERVER(prompter, context, dir / "P1.DBF");
  tables.M_Server = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF");
  tables.M_Server->close();
  common::TableObject vergleich = common::OPEN_SERVER(prompter, context, dir / "VERGLEICH.DBF");
  common::TableObject matfind = common::OPEN_SERVER(prompter, context, dir / "MATFIND.DBF");

  // With the two work tables passed in, the project table D_Server is closed too; the form without
  // them, used in the next test, leaves it open. The callers' own variables are emptied, not just
  // closed.
  common::DATABASECLOSE(tables, vergleich, matfind);
  EXPECT_FALSE(tables.H_Server);
  EXPECT_FALSE(tables.D_Server);
  EXPECT_FALSE(vergleich);
  EXPECT_FALSE(matfind);
  EXPECT_FALSE(tables.VT_Server) << "a closed pre-text table is emptied all the same";
  EXPECT_TRUE(tables.M_Server) << "any other closed table keeps its object";
  // An exclusive open succeeds only if no other open of P1.DBF is left, so this shows more than
  // the emptied variable does.
  EXPECT_TRUE(common::OPEN_SERVER(prompter, context, dir / "P1.DBF", false)) << "the project table is free";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TableObjects, DatabaseCloseLeavesTheProjectAndPruefDbOffenClosesIt) {
  for (const char* name : {"QOR.DBF", "VORTEXT.DBF", "GRUPPEN.DBF", "P1.DBF"}) makeTable(dir / name);
  common::GlobalTables& tables = context.tables;
  tables.H_Server = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF");
  tables.VT_Server = common::OPEN_SERVER(prompter, context, dir / "VORTEXT.DBF");
  tables.G_Server = common::OPEN_SERVER(prompter, context, dir / "GRUPPEN.DBF");
  tables.D_Server = common::OPEN_SERVER(prompter, context, dir / "P1.DBF");
  common::DATABASECLOSE(tables);
  EXPECT_FALSE(tables.H_Server);
  EXPECT_FALSE(tables.VT_Server);
  EXPECT_FALSE(tables.G_Server);
  EXPECT_FALSE(common::SERVER_OK(tables.H_Server));
  EXPECT_TRUE(common::SERVER_OK(tables.D_Server));
  // The closed tables are free again.
  EXPECT_TRUE(common::OPEN_SERVER(prompter, context, dir / "QOR.DBF", false));

  // Tells of each table still open and closes it, but leaves the object in place. H_Server,
  // VT_Server and G_Server were emptied before and are not mentioned.
  common::PRUEFDBOFFEN(prompter, tables);
  EXPECT_EQ(texts(), std::vector<std::string>{"Hinweis: D_Server nicht geschlossen !"});
  EXPECT_TRUE(tables.D_Server);
  EXPECT_FALSE(common::SERVER_OK(tables.D_Server));

  // Without DATABASECLOSE every open global is told, in its order.
  prompter.clear();
  // Opened in the order X, VT, A, but told as A, VT, X: the order of the globals counts, not that
  // of opening. D_Server still has its object, but it is closed and so not told again.
  tables.X_Server = common::OPEN_SERVER(prompter, context, dir / "GRUPPEN.DBF");
  tables.VT_Server = common::OPEN_SERVER(prompter, context, dir / "VORTEXT.DBF");
  tables.A_Server = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF");
  common::PRUEFDBOFFEN(prompter, tables);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Hinweis: A_Server nicht geschlossen !",
                                               "Hinweis: VT_Server nicht geschlossen !",
                                               "Hinweis: X_Server nicht geschlossen !"}));
}

TEST_F(TableObjects, PruefGlobalDbToleratesAMissingTable) {
  for (std::string_view name : common::kMainTables) {
    if (name != "METNOT.DBF") makeTable(dir / std::string(name));
  }
  // False means that no table is held by others. A missing table gives its own message but does
  // not count as held.
  EXPECT_FALSE(common::PRUEFGLOBALDB(prompter, context, "Reorganisation"));
  EXPECT_EQ(texts(), std::vector<std::string>{"PruefGlobalDB: METNOT.DBF Die Datei ist nicht vorhanden.\r\n"
                                              "Der Share-Modus kann nicht geprüft werden."});
}

TEST_F(TableObjects, PruefGlobalDbListsTablesAnotherProgramHolds) {
  for (std::string_view name : common::kMainTables) makeTable(dir / std::string(name));
  // The tables are held by a separate process, as they would be by another program, and stay open
  // until it is released.
  testing_support::ChildProcess other([&] {
    // Static, so the tables outlive this function; a local list would close them on return, before
    // the parent has checked anything.
    static std::vector<std::unique_ptr<dbf::Table>> held;
    for (std::string_view name : {"QOR.DBF", "REFERENZ.DBF"}) {
      std::unique_ptr<dbf::Table> table;
      if (!dbf::Table::open(dir / name, dbf::TableOptions{}, table)) return false;
      held.push_back(std::move(table));
    }
    return true;
  });
  // The checks must not start before the child has both tables open, or they would find them free.
  ASSERT_TRUE(other.ready());
  // The last argument asks for shared use. The child shares its tables too, so this finds no
  // conflict, while the exclusive check below finds both.
  EXPECT_FALSE(common::PRUEFGLOBALDB(prompter, context, "Reorganisation", true)) << "shared openers agree";
  EXPECT_TRUE(common::PRUEFGLOBALDB(prompter, context, "Reorganisation"));
  // Just the two held tables are listed, in one message; the free ones are left out. The requested
  // program part appears between the asterisks.
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "Zugriff-Prüfung: Die nachfolgenden Dateien sind im Datenpfad\r\n" + (dir.path() / "").string() +
                         "\r\nbereits geöffnet.\r\nDer gewählte Programmteil * Reorganisation * braucht exclusive "
                         "Zugriffsrechte.\r\nBitte schließen Sie alle anderen Programme der QOR-Familie ggf. auf "
                         "anderen Rechnern im Netzwerk.\r\n\r\n"
                         "QOR.DBF Die Datei konnte nicht geöffnet werden.\r\n"
                         "REFERENZ.DBF Die Datei konnte nicht geöffnet werden.\r\n"});
  other.release();
  prompter.clear();
  // Once the child has let go, the same check passes without a message, so the first check left no
  // table open itself.
  EXPECT_FALSE(common::PRUEFGLOBALDB(prompter, context, "Reorganisation"));
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
