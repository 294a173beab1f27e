// The quick entry window: the project list, the three ways of entry and the children's call-backs.
#include "ui/windows/schnell_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "common/calc/project_transfer.h"
#include "common/project/entry_tables.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/entry_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using Messages = std::vector<std::pair<std::string, std::string>>;

// The window is built by open(), not by the fixture, so a test can still change the project folder
// or an edition value before SETUP reads them. The context member is a reference into the member
// declared before it, so the order of the two declarations matters. Two projects exist at the
// start of a test: BAU with a single row *T01 and HALLE without rows.
class SchnellWndTest : public ::testing::Test {
 protected:
  SchnellWndTest() {
    testing_support::prepareEntry(context, t.dir.path());
    context.setWaiter(waiter);
    testing_support::writeProject(t.prompter, context, "BAU", {{.lposnr = "*T01", .info = "Kopf", .pproz = "0"}});
    testing_support::writeProject(t.prompter, context, "HALLE", {});
  }
  ~SchnellWndTest() override {
    // The window is destroyed before the tables are closed because it works on the tables of the
    // same context. Left to the implicit member destruction, it would outlive them, as that runs
    // after this body.
    w.reset();
    common::DATABASECLOSE(context.tables);
  }

  bool open() {
    // The callback only counts and reports success, so PSHSUCH opens no child here. The tests play
    // the child's part by calling UPDATEPOSNR and SETBUTTON themselves.
    w = std::make_unique<ui::SCHNELL_WND>(nullptr, context, [this](QWidget*) {
      ++searches;
      return true;
    });
    return w->SETUP();
  }
  // findChild gives null when no child has both this name and this type. The helpers below
  // dereference the result at once, so a misspelt name crashes the test instead of failing an
  // expectation.
  template <class T = QWidget>
  T* c(const char* name) {
    return w->findChild<T*>(name);
  }
  QLineEdit* edit(const char* name) { return c<QLineEdit>(name); }
  QPushButton* button(const char* name) { return c<QPushButton>(name); }
  QString text(const char* name) { return c<QLabel>(name)->text(); }
  // The project must be in the list under exactly this name: without a match value(0) is a null
  // item. Setting the current item is no mouse click, so the click handler is called directly
  // afterwards.
  void pick(const char* project) {
    auto* list = c<QListWidget>("LISTBOX1");
    list->setCurrentItem(list->findItems(project, Qt::MatchExactly).value(0));
    w->LISTBOXCLICK();
  }
  // click() is used instead of setChecked() because it also emits the clicked signal, as a user's
  // click would.
  void mode(const char* radio) { c<QRadioButton>(radio)->click(); }
  // Reading empties the prompter, so a call returns just what was shown since the previous call.
  // Comparing the whole list therefore also proves that no further message appeared.
  Messages messages() {
    Messages out;
    for (const auto& m : t.prompter.messages()) out.emplace_back(m.caption, m.text);
    t.prompter.clear();
    return out;
  }
  std::vector<std::pair<std::string, std::string>> rows(const char* project) {
    return testing_support::projectRows(context, project);
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  std::unique_ptr<ui::SCHNELL_WND> w;
  int searches = 0;
};

TEST_F(SchnellWndTest, WithoutProjectsItDoesNotOpen) {
  // The folder must go before open(), since SETUP decides whether there are projects to show.
  fs::remove_all(context.folders.data / "Projekt");
  EXPECT_FALSE(open());
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", common::project::kNoProjectsText}}));
}

TEST_F(SchnellWndTest, SingleSavesAppendPricedRowsAndCountThem) {
  ASSERT_TRUE(open());
  EXPECT_EQ(w->windowTitle(), "Projekt-Schnellerfassung");
  EXPECT_EQ(text("TXT104"), "Projekt in der Listbox wählen");
  // The way of entry stays locked until a project is picked; the same button is clicked after
  // pick() below.
  EXPECT_FALSE(c("RDB3")->isEnabled());
  pick("BAU");
  EXPECT_EQ(edit("SLE5")->text(), "BAU");
  // BAU holds one row, *T01. TXT102 counts it and shows 1, while TXT103 stays at 0. The two saves
  // below raise both numbers by two, to 3 and 2.
  EXPECT_EQ(text("TXT102"), "1");
  EXPECT_EQ(text("TXT103"), "0");
  EXPECT_EQ(text("TXT104"), "Wählen Sie die Erfassungsmethode !");
  mode("RDB3");
  EXPECT_TRUE(edit("SLE3")->isEnabled());

  // setText() emits textChanged, and the lookup hangs on that signal: six digits are enough to
  // show the position, with no Enter or button.
  edit("SLE3")->setText("010101");
  EXPECT_EQ(text("TXT106"), "01.01.01");
  EXPECT_EQ(c<QPlainTextEdit>("MLE1")->toPlainText(), "Dose setzen");
  EXPECT_EQ(text("TXT104"), "Leistungsposition gefunden\nMenge eingeben");
  // The upper limit is not checked while typing, so PSHSAVE is enabled for 10000 and the refusal
  // comes with the save. The value -1000 passes that limit but is refused with a different
  // message. Neither attempt may write, which is why BAU still has its single row afterwards.
  edit("SLE4")->setText("10000");
  EXPECT_TRUE(button("PSHSAVE")->isEnabled());
  w->PSHSAVE();
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", "Menge kann max. 9999.999 sein !"}}));
  edit("SLE4")->setText("-1000");
  w->PSHSAVE();
  EXPECT_EQ(messages(), (Messages{{"Eingabewert", "Der eingegebene Wert ist nicht erfassbar."}}));
  EXPECT_EQ(rows("BAU").size(), 1u);

  edit("SLE4")->setText("2");
  // The second save follows without new input and appends the same position again. Single entry
  // allows duplicates, and the fields must keep their content after a save for this to work.
  w->PSHSAVE();
  w->PSHSAVE();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(text("TXT102"), "3");
  EXPECT_EQ(text("TXT103"), "2");
  EXPECT_EQ(text("TXT104"), "Erfassung von Einzelpositionen\nLeistungspositionsnummer eingeben");
  EXPECT_EQ(rows("BAU"), (std::vector<std::pair<std::string, std::string>>{
                             {"*T01", "Kopf"}, {"01.01.01", "Abzweigdose"}, {"01.01.01", "Abzweigdose"}}));

  pick("HALLE");
  EXPECT_EQ(text("TXT103"), "0");
  mode("RDB3");
  edit("SLE3")->setText("010102");
  edit("SLE4")->setText("1");
  w->PSHSAVE();
  EXPECT_EQ(text("TXT103"), "1");
  // The price is read from the project table itself, not from the window. HALLE was empty, so the
  // saved row is record 1.
  std::unique_ptr<dbf::Table> halle;
  ASSERT_TRUE(dbf::Table::open(common::calc::projectTablePath(context, "HALLE"), {}, halle));
  ASSERT_TRUE(halle->goTo(1));
  EXPECT_DOUBLE_EQ(common::fieldNumber(*halle, "EP"), 40.87);
}

TEST_F(SchnellWndTest, TheNumberFieldNamesTheNextPositionOrTheChapters) {
  ASSERT_TRUE(open());
  pick("BAU");
  mode("RDB3");
  // The position does not exist, so the field drops the last digit, 010103 becoming 01010, and the
  // message names the next position there is. The shortening changes the text again, but five
  // digits raise no second message.
  edit("SLE3")->setText("010103");
  EXPECT_EQ(edit("SLE3")->text(), "01010");
  EXPECT_EQ(messages(), (Messages{{"Falsche Eingabe", "Leistungsposition nicht gefunden.\r\nNächste Position > 01.02.01"}}));
  EXPECT_FALSE(button("PSHSAVE")->isEnabled());
  // With an unknown chapter there is no next position to name, so the message lists the chapters
  // instead. The comma after the last chapter belongs to the expected text.
  edit("SLE3")->setText("990101");
  EXPECT_EQ(messages(), (Messages{{"Falsche Eingabe", "Kapitel 99 nicht gefunden.\r\nEs stehen folgende Kapitel zur "
                                                      "Verfügung.\r\n01,02,03,"}}));
  // The setting changes while the window is open, so the lookup has to read it at each entry and
  // must not keep a copy from SETUP.
  context.settings.Katalog = "02";
  edit("SLE3")->setText("010101");
  EXPECT_TRUE(c<QPlainTextEdit>("MLE1")->toPlainText().isEmpty()) << "another catalogue finds nothing here";
}

TEST_F(SchnellWndTest, TheScannerBoxWaitsForTheChildrenAndDecodesCodes) {
  ASSERT_TRUE(open());
  pick("BAU");
  mode("RDB3");
  auto* scanner = c<QCheckBox>("CHK10");
  EXPECT_TRUE(scanner->isEnabled());
  // A successful search callback locks both the scanner box and the search button. UPDATEPOSNR
  // does not unlock the box; SETBUTTON does.
  w->PSHSUCH();
  EXPECT_EQ(searches, 1);
  EXPECT_FALSE(scanner->isEnabled());
  EXPECT_FALSE(button("PSHSUCH")->isEnabled());
  // The child hands over the number with dots; the field takes it without them, 02.01.01 becoming
  // 020101, and the quantity is preset to 1.
  w->UPDATEPOSNR("02.01.01");
  EXPECT_EQ(edit("SLE3")->text(), "020101");
  EXPECT_EQ(edit("SLE4")->text(), "1");
  EXPECT_EQ(text("TXT106"), "02.01.01");
  w->SETBUTTON();
  EXPECT_TRUE(scanner->isEnabled());

  scanner->setChecked(true);
  // In scanner mode seven characters are treated as an unfinished code and the position shown
  // before stays. The eighth completes it: the six digits after the leading 9 in 90101015 are
  // 010101, shown as 01.01.01.
  edit("SLE3")->setText("9010101");
  EXPECT_EQ(text("TXT106"), "02.01.01") << "the scanner is still sending";
  edit("SLE3")->setText("90101015");
  EXPECT_EQ(text("TXT106"), "01.01.01");
  // A leading 8 is not accepted. The message carries that digit and the full code. Only the first
  // message is compared, so the test leaves open whether others follow.
  edit("SLE3")->setText("80101015");
  const Messages shown = messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"undefinierte GTIN", "8\r\n80101015"}));
}

TEST_F(SchnellWndTest, RangeAndChapterRunsAppendEveryPositionOnce) {
  ASSERT_TRUE(open());
  pick("HALLE");
  mode("RDB1");
  // A chapter alone is enough for the start of a range and resolves to its first position,
  // 01.01.01. For the end it is not: 01 leaves PSHOK disabled, while 0105 stands for the last
  // position of that group.
  edit("SLE1")->setText("01");
  EXPECT_EQ(text("TXT106"), "01.01.01");
  edit("SLE2")->setText("01");
  EXPECT_FALSE(button("PSHOK")->isEnabled());
  EXPECT_EQ(text("TXT104"), "Zweite Leistungsposition eingeben.");
  edit("SLE2")->setText("0105");
  EXPECT_TRUE(button("PSHOK")->isEnabled());
  w->PSHOK();
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", "Die Daten wurden dem Projekt zugefügt"}}));
  EXPECT_EQ(rows("HALLE").size(), 5u) << "01.01.01 to the last of group 01.05";
  EXPECT_EQ(text("TXT103"), "5");
  // The finished run disables PSHOK again, so a second click cannot append the same range twice.
  EXPECT_FALSE(button("PSHOK")->isEnabled());

  mode("RDB2");
  edit("SLE6")->setText("99");
  EXPECT_EQ(messages(), (Messages{{"Falsche Eingabe", "Kapitel 99 nicht gefunden.\r\nEs stehen folgende Kapitel zur "
                                                      "Verfügung.\r\n01,02,03,"}}));
  edit("SLE6")->setText("02");
  ASSERT_TRUE(button("PSHOK")->isEnabled());
  c<QCheckBox>("CHK1")->setChecked(true);
  w->PSHOK();
  const auto written = rows("HALLE");
  // Five rows come from the range and two from chapter 02, so indexes 5 and 6 are the rows of the
  // second run.
  ASSERT_EQ(written.size(), 7u);
  EXPECT_EQ(written[5].first, "02.01.01");
  EXPECT_EQ(written[6].first, "02.03.01");
  // The table object is shared through the context. A run that left another order active would
  // make later number lookups search by the wrong key.
  EXPECT_EQ(context.tables.H_Server->order(), 1u) << "the lookups seek on INPOS again";
}

TEST_F(SchnellWndTest, ProjectsAreCreatedAndDeletedFromTheList) {
  ASSERT_TRUE(open());
  auto* list = c<QListWidget>("LISTBOX1");
  ASSERT_EQ(list->count(), 2);
  // Creating a project takes two calls of PSHNEU: the first only opens the name field, the second
  // creates the project from the name typed there.
  w->PSHNEU();
  ASSERT_TRUE(edit("SLE5")->isEnabled());
  // The button follows the typed text: Neu leaves it disabled, while ../Bau enables it. What the
  // name contains is checked only by the second call, which refuses a name with a path in it and
  // adds nothing to the list.
  edit("SLE5")->setText("Neu");
  EXPECT_FALSE(button("PSHNEU")->isEnabled());
  edit("SLE5")->setText("../Bau");
  EXPECT_TRUE(button("PSHNEU")->isEnabled());
  w->PSHNEU();
  EXPECT_EQ(messages().at(0).first, "Dateiname");
  EXPECT_EQ(edit("SLE5")->text(), "../Bau") << "the refused name waits for a correction";
  EXPECT_EQ(list->count(), 2);
  edit("SLE5")->setText("Müller-Bau");
  w->PSHNEU();
  EXPECT_EQ(list->count(), 3);
  EXPECT_FALSE(edit("SLE5")->isEnabled());
  EXPECT_FALSE(button("PSHNEU")->isEnabled()) << "until a project is picked";

  pick("Müller-Bau");
  EXPECT_TRUE(button("PSHNEU")->isEnabled());
  for (const char* name : {"Müller-Bau", "BAU", "HALLE"}) {
    pick(name);
    // The answer must be queued before PSHDEL, because the question is asked and answered inside
    // that call.
    t.prompter.answer(true);
    w->PSHDEL();
  }
  EXPECT_EQ(list->count(), 0);
  const Messages shown = messages();
  // Deleting the last project leads to the same message that keeps the window from opening without
  // projects.
  EXPECT_EQ(shown.back(), (std::pair<std::string, std::string>{"Projektdaten", common::project::kNoProjectsText}));
  EXPECT_EQ(shown.at(1), (std::pair<std::string, std::string>{"Hinweis", "Die Datei wurde gelöscht ! "}));
}

TEST_F(SchnellWndTest, LongNumbersWidenTheNumberFields) {
  // The length has to be set before open(), because SETUP derives the field limits and the hint
  // text from it. A length of 10 gives 13 characters per field and a hint with eight digits.
  context.edition.POSNR_LAENGE = 10;
  ASSERT_TRUE(open());
  for (const char* name : {"SLE1", "SLE2", "SLE3"}) EXPECT_EQ(edit(name)->maxLength(), 13) << name;
  EXPECT_EQ(text("TXT9"), "Positionsnummer eingeben. Format : 01010101 genau 8 Zeichen");
}

}  // namespace
