// The single entry window of the project window: saving into the open project, the owner's refresh, the
// children's call-backs and closing.
#include "viewer/project/proeinzel_wnd.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "common/calc/project_transfer.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/entry_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/windows/schnell_wnd.h"

namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

// The project window as far as the dialog reaches it.
class ProjectOwner : public QWidget {
  Q_OBJECT

 public:
  // Invokable methods can be called by name through Qt's meta-object system, so a caller that
  // holds only a QWidget pointer can still reach them. Each call appends its own name, which lets
  // the tests check the order as well as the number of refreshes.
  Q_INVOKABLE void REFRESHDATALISTVIEW() { calls << QStringLiteral("REFRESHDATALISTVIEW"); }
  Q_INVOKABLE void RECHNESUMME() { calls << QStringLiteral("RECHNESUMME"); }
  QStringList calls;
};

class ProEinzelWndTest : public ::testing::Test {
 protected:
  // The folders and the waiter are set up before the projects are written, because the writing
  // already works on this context.
  ProEinzelWndTest() {
    testing_support::prepareEntry(context, t.dir.path());
    context.setWaiter(waiter);
    for (const char* name : {"BAU", "SCHNELL"}) {
      // Both projects start with the same single head row, so the first position saved lands in
      // record 2 of either table and the two can be compared.
      testing_support::writeProject(t.prompter, context, name, {{.lposnr = "*T01", .info = "Kopf", .pproz = "0"}});
    }
    openProject(false);
  }
  ~ProEinzelWndTest() override {
    // The window goes first, while the tables it works on still exist.
    w.reset();
    common::DATABASECLOSE(context.tables);
    context.tables.D_Server.reset();
  }

  // A second call replaces the table the constructor opened. A test that wants BAU read-only makes
  // that call before open(), so the window starts on the replaced table.
  void openProject(bool readOnly) {
    context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "BAU"),
                                                  true, readOnly);
  }
  bool open() {
    // The callback stands in for the search window: it counts the request and reports success
    // without opening anything, so a test has to play the child's replies itself.
    w = std::make_unique<viewer::PROEINZEL_WND>(&owner, context, [this](QWidget*) {
      ++searches;
      return true;
    });
    return w->SETUP("BAU");
  }
  QLineEdit* edit(const char* name) { return w->findChild<QLineEdit*>(name); }
  void enter(const char* number, const char* quantity, bool wage2 = false) {
    w->findChild<QCheckBox*>("CHK2")->setChecked(wage2);
    edit("SLE3")->setText(number);
    edit("SLE4")->setText(quantity);
    w->PSHSAVE();
  }
  // Hands over the recorded messages and empties the prompter, so each call returns just what came
  // since the one before.
  Messages messages() {
    Messages out;
    for (const auto& m : t.prompter.messages()) out.emplace_back(m.caption, m.text);
    t.prompter.clear();
    return out;
  }
  // Reads the raw record through a second table object opened on the file, not through D_Server. A
  // caller therefore has to commit pending changes first. If opening fails, the expectation
  // records it and the image stays empty.
  std::string record(const char* project, std::uint32_t recno) {
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(common::calc::projectTablePath(context, project), {}, table));
    std::string image;
    if (table) EXPECT_TRUE(table->readRecord(recno, image));
    return image;
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  // Refers into t, which must therefore be declared before it.
  common::Context& context = t.context;
  ProjectOwner owner;
  std::unique_ptr<viewer::PROEINZEL_WND> w;
  int searches = 0;
};

TEST_F(ProEinzelWndTest, EverySaveRefreshesTheOwnerAndWritesTheQuickEntrysRow) {
  ASSERT_TRUE(open());
  EXPECT_EQ(w->windowTitle(), "Projekt Leistunfsposition Einzelerfassung");
  EXPECT_EQ(w->findChild<QLabel*>("TXT101")->text(), "BAU");
  enter("010102", "2,5", true);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(owner.calls, (QStringList{"REFRESHDATALISTVIEW", "RECHNESUMME"}));
  EXPECT_TRUE(common::SERVER_OK(context.tables.D_Server)) << "the table stays open";
  EXPECT_EQ(w->findChild<QLabel*>("TXT104")->text(), "Erfassung von Einzelpositionen\nLeistungspositionsnummer eingeben");

  // The quick entry saves the same row for the same inputs.
  ui::SCHNELL_WND quick(nullptr, context);
  ASSERT_TRUE(quick.SETUP());
  auto* list = quick.findChild<QListWidget*>("LISTBOX1");
  // The quick entry picks its project from a list, unlike the single entry, which is given the
  // name in SETUP.
  list->setCurrentItem(list->findItems("SCHNELL", Qt::MatchExactly).value(0));
  quick.LISTBOXCLICK();
  quick.findChild<QRadioButton*>("RDB3")->click();
  quick.findChild<QCheckBox*>("CHK2")->setChecked(true);
  quick.findChild<QLineEdit*>("SLE3")->setText("010102");
  quick.findChild<QLineEdit*>("SLE4")->setText("2,5");
  quick.PSHSAVE();
  EXPECT_TRUE(messages().empty());
  // BAU is still open in D_Server, and record() reads the file, so the saved row has to be written
  // out before the comparison.
  context.tables.D_Server->commit();
  // Comparing whole record images covers every field at once, including those with no input in the
  // windows.
  EXPECT_EQ(record("BAU", 2), record("SCHNELL", 2));
}

TEST_F(ProEinzelWndTest, AFailedSaveStillRefreshesAndAClosedTableTakesNothing) {
  // Reopened read-only, the table still lets the window start, but the save fails.
  openProject(true);
  ASSERT_TRUE(open());
  enter("010101", "1");
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", "Daten konnten nicht gespeichert werden !"}}));
  EXPECT_EQ(owner.calls, (QStringList{"REFRESHDATALISTVIEW", "RECHNESUMME"}));

  // With the table closed, a save stops early: it shows no message and does not call the owner, in
  // contrast to the failed save above.
  common::CLOSE_SERVER(t.prompter, context.tables.D_Server);
  owner.calls.clear();
  enter("010101", "1");
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(owner.calls.isEmpty());
  // The one row is the head from the constructor, so neither attempt appended anything.
  EXPECT_EQ(testing_support::projectRows(context, "BAU").size(), 1u);
}

TEST_F(ProEinzelWndTest, PosScanWaitsForAChildToClose) {
  ASSERT_TRUE(open());
  auto* scanner = w->findChild<QCheckBox*>("CHK10");
  EXPECT_FALSE(scanner->isEnabled());
  // The callback returns true here, as if a search window were now open, and the box stays locked
  // until SETBUTTON is called.
  w->PSHSUCH();
  EXPECT_EQ(searches, 1);
  EXPECT_FALSE(scanner->isEnabled());
  w->LPOSANSLE("01.05.02");
  EXPECT_EQ(w->findChild<QLabel*>("TXT106")->text(), "01.05.02");
  w->SETBUTTON();
  EXPECT_TRUE(scanner->isEnabled());
}

TEST_F(ProEinzelWndTest, ClosingClosesTheCatalogueWhoeverOpenedIt) {
  testing_support::openPreTexts(context, {});
  ASSERT_TRUE(open());
  w->PSHCANCEL();
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(common::SERVER_OK(context.tables.VT_Server));
  // The project table stays open on closing, since the project window goes on using it.
  EXPECT_TRUE(common::SERVER_OK(context.tables.D_Server));
}

TEST_F(ProEinzelWndTest, AnEmptyCatalogueClosesTheProject) {
  testing_support::writeEntryCatalogue(context, {});
  // Without an open catalogue table, SETUP cannot go on with rows read earlier and meets the empty
  // one.
  context.tables.H_Server.reset();
  EXPECT_FALSE(open());
  // A refused SETUP also closes the project table, which PSHCANCEL leaves open.
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  EXPECT_EQ(messages(), (Messages{{"Daten", "Es wurden noch keine Daten der Preisbuchwerkzeug eingelesen !"}}));
}

}  // namespace

#include "proeinzel_wnd_test.moc"
