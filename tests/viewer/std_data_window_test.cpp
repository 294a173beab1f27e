/*
 * Drives the table editor window on a small table on disk, through its Qt model and through
 * commands given by name. The fixture writes and closes the table, editor() opens the window on
 * it, and the tests compare the model with what a second opening of the file reads. Commands meant
 * for the owner arrive in forwarded, and messages arrive in the prompter. One test locks a record
 * from another process to check that the window respects it.
 */
#include "viewer/tools/std_data_window.h"

#include <gtest/gtest.h>

#include <QAction>

#include "common/tables/table_objects.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/child_registry.h"

namespace {

namespace fs = std::filesystem;

// Parent widget and child registry in one object, so a test can ask by name whether the window is
// registered.
class Owner : public QWidget, public ui::ChildRegistry {};

struct StdDataWindowTest : ::testing::Test {
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  fs::path file = t.dir / "liste.dbf";
  Owner owner;
  std::vector<QString> forwarded;

  StdDataWindowTest() {
    t.context.setWaiter(waiter);
    // One text field, one number with a decimal place and one memo field, because the window
    // treats them differently when editing.
    const dbf::Structure structure = {{"NAME", 'C', 10, 0}, {"MENGE", 'N', 6, 1}, {"TEXT", 'M', 10, 0}};
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::create(file, structure, dbf::Driver::Cdx).isOk());
    EXPECT_TRUE(dbf::Table::open(file, {}, table).isOk());
    for (const char* name : {"Erster", "Zweiter", "Dritter"}) {
      EXPECT_TRUE(table->appendBlank().isOk());
      EXPECT_TRUE(table->putString("NAME", name).isOk());
    }
    EXPECT_TRUE(table->close().isOk());
  }

  // The path is read at the time of the call, so a test can point file to another table first.
  std::unique_ptr<viewer::STDDATAWINDOW> editor(bool readOnly) {
    auto w = std::make_unique<viewer::STDDATAWINDOW>(&owner, t.context, file, readOnly,
                                                     [this](const QString& c) { forwarded.push_back(c); });
    EXPECT_TRUE(w->SETUP());
    return w;
  }
  QString cell(viewer::STDDATAWINDOW& w, int row, int column) {
    return w.view()->model()->index(row, column).data().toString();
  }
  // Opens the file separately from the window, so it sees what was really written. Text comes back
  // filled with blanks to the field width of 10: "Geändert" has 8 characters and is followed by 2
  // blanks.
  std::string onDisk(uint32_t recno) {
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(file, {}, table).isOk());
    table->goTo(recno);
    std::string name;
    table->getString("NAME", name);
    return name;
  }
};

TEST_F(StdDataWindowTest, ShowsTheTableAndEditsItUnderLocks) {
  auto w = editor(false);
  EXPECT_TRUE(owner.GETCHILD("STDDATAWINDOW"));
  auto* model = w->view()->model();
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "NAME");
  EXPECT_EQ(w->currentRecno(), 1u);

  EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model->flags(model->index(1, 2)) & Qt::ItemIsEditable);  // memo: shown only
  EXPECT_EQ(model->index(0, 0).data(Qt::EditRole).toString(), "Erster");
  EXPECT_TRUE(model->setData(model->index(1, 0), "Geändert"));
  EXPECT_EQ(cell(*w, 1, 0), QString::fromUtf8("Geändert"));
  EXPECT_EQ(onDisk(2), "Geändert  ");
  // Numbers are typed and shown with a decimal comma. Text that is no number is refused with a
  // message.
  EXPECT_TRUE(model->setData(model->index(1, 1), "2,5"));
  EXPECT_EQ(cell(*w, 1, 1), "2,5");
  EXPECT_FALSE(model->setData(model->index(1, 1), "viel"));
  EXPECT_EQ(t.prompter.messages().back().caption, "Eingabe");

  w->runCommand("APPEND_SATZ");
  EXPECT_EQ(model->rowCount(), 4);
  EXPECT_EQ(w->currentRecno(), 4u);

  w->runCommand("GOTOP");
  w->runCommand("SKIPNEXT");
  EXPECT_EQ(w->currentRecno(), 2u);
  t.prompter.answer(true);
  w->runCommand("DELETE_SATZ");
  EXPECT_EQ(t.prompter.messages().back().text, "Soll der Datensatz 2 wirklich löschmarkiert werden ?");
  EXPECT_EQ(model->rowCount(), 3);
  // The deleted record 2 is no longer shown, so row 1 now holds record 3. From here on row and
  // record number differ: the last of the three rows is record 4.
  EXPECT_EQ(cell(*w, 1, 0), "Dritter");
  t.prompter.answer(false);
  w->runCommand("DELETE_SATZ");
  EXPECT_EQ(model->rowCount(), 3);

  w->runCommand("GOBOTTOM");
  EXPECT_EQ(w->currentRecno(), 4u);
  w->runCommand("SKIPPREVIOUS");
  EXPECT_EQ(w->currentRecno(), 3u);
}

TEST_F(StdDataWindowTest, ReadOnlyChangesNothing) {
  auto w = editor(true);
  EXPECT_TRUE(w->table()->readOnly());
  auto* model = w->view()->model();
  EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model->setData(model->index(0, 0), "X"));
  EXPECT_FALSE(w->findChild<QAction*>("2931")->isEnabled());
  EXPECT_FALSE(w->findChild<QAction*>("2932")->isEnabled());
  // runCommand does not go through the disabled actions, so the commands themselves must refuse to
  // change a read-only table, and do so without a message.
  w->runCommand("APPEND_SATZ");
  w->runCommand("DELETE_SATZ");
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(onDisk(1), "Erster    ");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(StdDataWindowTest, CommandsGoToTheOwnerOrSayTheyAreNotThereYet) {
  auto w = editor(false);
  w->runCommand("FILEOPEN");
  w->runCommand("FILEEXIT");
  EXPECT_EQ(forwarded, (std::vector<QString>{"FILEOPEN", "FILEEXIT"}));
  w->runCommand("SUCHEN");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Suchen/Ersetzen");
  EXPECT_EQ(t.prompter.messages()[0].text, "noch nicht verfügbar");
  w->runCommand("FILECLOSE");
  // Closing takes the window out of the registry at once, although the test still owns the object.
  EXPECT_FALSE(owner.GETCHILD("STDDATAWINDOW"));
}

TEST_F(StdDataWindowTest, ATableThatCannotBeOpenedIsToldAndNotShown) {
  viewer::STDDATAWINDOW w(&owner, t.context, t.dir / "fehlt.dbf", false, {});
  // A failed SETUP shows one error and leaves the window unregistered.
  EXPECT_FALSE(w.SETUP());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].kind, common::MessageKind::Error);
  EXPECT_FALSE(owner.GETCHILD("STDDATAWINDOW"));
}

TEST_F(StdDataWindowTest, LocksAMemoLessTableAsEveryOtherOpenerDoes) {
  // Without memo fields the header names no driver of its own (version byte 0x03).
  file = t.dir / "ohne_memo.dbf";
  ASSERT_TRUE(dbf::Table::create(file, {{"NAME", 'C', 10, 0}}, dbf::Driver::Cdx).isOk());
  {
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(file, {}, table).isOk());
    ASSERT_TRUE(table->appendBlank().isOk());
    ASSERT_TRUE(table->close().isOk());
  }
  // The lock is held by a separate process, as it would be by a second running program.
  testing_support::ChildProcess other([this] {
    testing_support::RecordingPrompter prompter;
    testing_support::RecordingProgress progress;
    common::Context context(prompter, progress);
    // Static, so that the table and its record lock outlive this function and last until the
    // process is released.
    static common::TableObject held;
    held = common::OPEN_SERVER(prompter, context, file);
    return held && held->goTo(1).isOk() && held->lockRecord().isOk();
  });
  ASSERT_TRUE(other.ready());

  auto w = editor(false);
  ASSERT_TRUE(w->table()->goTo(1).isOk());
  // The refusal shows that the window locks in the same way as OPEN_SERVER; with different schemes
  // both locks would succeed.
  EXPECT_EQ(w->table()->lockRecord().kind(), dbf::StatusKind::Locked);
  other.release();
  // The same call now succeeds, so it was the other process's lock that stood in the way.
  EXPECT_TRUE(w->table()->lockRecord().isOk());
}

}  // namespace
