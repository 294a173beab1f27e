/*
 * Checks the window that keeps firms and their web addresses in MetNot.DBF. PSHNEU opens the entry
 * fields, PSHSAVE stores the entry, PSHDEL deletes the marked one after a question, and a double
 * click passes the address to the launcher. The tests call these handlers directly, so they first
 * select the row a real click would have selected. The prompter gives the prepared answers and
 * records the messages, and the launcher records links, so no browser is started.
 */
#include "ui/windows/metnot_wnd.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/catalog/structures.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"

namespace {

class MetnotWndTest : public ::testing::Test {
 protected:
  MetnotWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.settings.URLRohWWW = "https://example.org/kurse";
    context.setLauncher(launcher);
    // The table starts empty. SETUP then makes the entry Vorgabe from URLRohWWW, so the setting
    // has to be in place before it.
    testing_support::createAndOpen(context.folders.data / "MetNot.DBF", common::catalog::DBSTRUC_METNOT());
  }

  // The controls are found by number: 101 is the list, 112 the count, 105 the firm and 106 the
  // address.
  ui::ListView* list(ui::METNOT_WND& w) { return w.findChild<ui::ListView*>("101"); }
  QString count(ui::METNOT_WND& w) { return w.findChild<QLabel*>("112")->text(); }
  QWidget* control(ui::METNOT_WND& w, const char* name) { return w.findChild<QWidget*>(name); }
  void select(ui::METNOT_WND& w, int row) { list(w)->setCurrentIndex(list(w)->model()->index(row, 0)); }
  // Fills in a new entry but does not save it. PSHNEU comes first because it opens the fields.
  void enter(ui::METNOT_WND& w, const QString& firm, const QString& url) {
    w.PSHNEU();
    w.findChild<QLineEdit*>("105")->setText(firm);
    w.findChild<QLineEdit*>("106")->setText(url);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingLauncher launcher;
};

TEST_F(MetnotWndTest, DefaultEntryNewEntriesAndDeleting) {
  ui::METNOT_WND w(nullptr, context);
  ASSERT_TRUE(w.SETUP());
  EXPECT_EQ(w.windowTitle(), "Metall-Notierungen Internet-URL's");
  EXPECT_EQ(count(w), "1");
  EXPECT_EQ(list(w)->value(0, "FIRMA").toString(), "Vorgabe");
  EXPECT_EQ(list(w)->value(0, "URL").toString(), "https://example.org/kurse");

  w.PSHNEU();
  EXPECT_FALSE(control(w, "PSHNEU")->isEnabled());
  // Saving stays locked until both fields have text, whichever is filled first.
  w.findChild<QLineEdit*>("106")->setText("https://kupfer.example/");
  EXPECT_FALSE(control(w, "PSHSAVE")->isEnabled()) << "the firm is still empty";
  w.findChild<QLineEdit*>("105")->setText("Kupfer AG");
  EXPECT_TRUE(control(w, "PSHSAVE")->isEnabled());
  w.PSHSAVE();
  EXPECT_EQ(count(w), "2");
  EXPECT_EQ(list(w)->value(1, "RECNO").toUInt(), 2u);
  EXPECT_FALSE(control(w, "105")->isEnabled());
  EXPECT_TRUE(control(w, "PSHNEU")->isEnabled());

  select(w, 0);
  // Selecting a row in code sends no mouse event, so the handler that unlocks PSHDEL is called by
  // hand.
  w.LISTVIEWMOUSEBUTTONDOWN();
  EXPECT_TRUE(control(w, "PSHDEL")->isEnabled());
  // The answer must be prepared beforehand, because PSHDEL asks its question before it returns.
  t.prompter.answer(true);
  w.PSHDEL();
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage !");
  EXPECT_EQ(t.prompter.messages()[0].text, "Soll die markierte URL wirklich gelöscht werden ?");
  EXPECT_EQ(t.prompter.messages()[1].caption, "Info");
  EXPECT_EQ(t.prompter.messages()[1].text, "die markierte URL wurde gelöscht.");
  EXPECT_EQ(count(w), "1");
  EXPECT_EQ(list(w)->value(0, "FIRMA").toString(), "Kupfer AG");
  // Kupfer AG was record 2 and becomes record 1 when the deleted record is removed. The second
  // deletion below depends on this number being current.
  EXPECT_EQ(list(w)->value(0, "RECNO").toUInt(), 1u) << "renumbered";
  EXPECT_FALSE(control(w, "PSHDEL")->isEnabled());

  select(w, 0);
  w.LISTVIEWMOUSEBUTTONDOWN();
  t.prompter.answer(true);
  w.PSHDEL();
  // The default entry does not come back when the last entry is deleted while the window is open.
  EXPECT_EQ(count(w), "0");
  EXPECT_EQ(list(w)->model()->rowCount(), 0);
}

TEST_F(MetnotWndTest, OnlyWebAddressesAreOpened) {
  ui::METNOT_WND w(nullptr, context);
  ASSERT_TRUE(w.SETUP());
  // Saving accepts this text as an address; the scheme is looked at only when the entry is to be
  // opened.
  enter(w, "Skript", "kurse.sh");
  w.PSHSAVE();
  select(w, 0);
  // Opening a web address asks first, and the link reaches the launcher after the yes.
  t.prompter.answer(true);
  w.LISTVIEWMOUSEBUTTONDOUBLECLICK();
  EXPECT_EQ(t.prompter.messages().back().caption, "Wichtiger Hinweis");
  EXPECT_EQ(launcher.links, std::vector<std::string>{"https://example.org/kurse"});
  select(w, 1);
  t.prompter.clear();
  // No answer is prepared, since the address is refused before the question: one message, and the
  // launcher still has its single link.
  w.LISTVIEWMOUSEBUTTONDOUBLECLICK();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text, "Die Adresse ist kein http- oder https-Link und wird nicht geöffnet.");
  EXPECT_EQ(launcher.links.size(), 1u);

  list(w)->clearSelection();
  t.prompter.clear();
  w.LISTVIEWMOUSEBUTTONDOUBLECLICK();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Warum klicken Sie in ein leeres Feld ?");
}

TEST_F(MetnotWndTest, AFailedSaveKeepsTheEntry) {
  ui::METNOT_WND w(nullptr, context);
  ASSERT_TRUE(w.SETUP());
  std::unique_ptr<dbf::Table> held;
  dbf::TableOptions exclusive;
  exclusive.exclusive = true;
  // Opened only after SETUP, which needs the file itself. The exclusive hold then makes the save
  // fail, as the window has to open the table again for it.
  ASSERT_TRUE(dbf::Table::open(context.folders.data / "MetNot.DBF", exclusive, held));
  enter(w, "Kupfer AG", "https://kupfer.example/");
  t.prompter.clear();
  w.PSHSAVE();
  EXPECT_EQ(t.prompter.messages().back().caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages().back().text, "Der Eintrag konnte nicht gespeichert werden.");
  // Text and save button stay as they were, so the user can try again without typing anything
  // anew.
  EXPECT_EQ(w.findChild<QLineEdit*>("105")->text(), "Kupfer AG");
  EXPECT_TRUE(control(w, "PSHSAVE")->isEnabled());
  EXPECT_EQ(count(w), "1");
  // Releases the file, and the same entry is then saved without being filled in again.
  held.reset();
  w.PSHSAVE();
  EXPECT_EQ(count(w), "2");

  // Closing during a new entry drops it.
  enter(w, "Neu", "https://neu.example/");
  w.PSHCANCEL();
  EXPECT_EQ(w.findChild<QLineEdit*>("105")->text(), "");
  // Closing returns 2, which is neither of QDialog's own results 0 and 1.
  EXPECT_EQ(w.result(), 2);
}

}  // namespace
