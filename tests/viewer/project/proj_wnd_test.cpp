// The project window: set-up, loading, totals, selection and closing.
#include "viewer/project/proj_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>
#include <QHeaderView>
#include <QMainWindow>
#include <QTest>

#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/caption_width.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProjectRow;
using Messages = std::vector<std::pair<std::string, std::string>>;

// Worked price: 30 minutes at 45.74 an hour give 22.87, 10 of material plus 20 percent gives
// 12.00, together the unit price 34.87. The totals expected further down are built on these
// figures, so a change to a field here moves them.
const ProjectRow kPriced{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45.74, .mat = 10,
                         .matproz = 20, .ep = 34.87, .info = "Abzweigdose"};

// The constructor leaves the catalogue open and two projects on disk, but builds no window. A test
// calls open() and then SETUP() itself, because some tests have to change settings, files or the
// owner first.
class ProjWndTest : public ::testing::Test {
 protected:
  ProjWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    // The catalogue number 01.02.0030 has eight digits once its two dots are left out, the length
    // set here.
    context.edition.POSNR_LAENGE = 8;
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 30, .mat = 100});
    // The copy without a unit price still carries time, wage and material, so it separates the
    // sums that use the unit price from those that do not. SUMME then holds one head row, one
    // priced and one unpriced line.
    ProjectRow unpriced = kPriced;
    unpriced.ep = 0;
    testing_support::writeProject(t.prompter, context, "SUMME",
                                  {{.lposnr = "*T01", .info = "17.12.2026", .pproz = "0"}, kPriced, unpriced});
    testing_support::writeProject(t.prompter, context, "LEER", {});
  }

  // When a test calls this again, the new window is built before the assignment destroys the old
  // one, so both exist for a moment on the same context.
  void open(QWidget* owner = nullptr) { w = std::make_unique<viewer::PROJ_WND>(owner ? owner : &plainOwner, context); }
  // findChild() gives null for an unknown object name and the callers use the result unchecked, so
  // the names passed to these helpers must match the ones the window sets.
  QLabel* label(const char* name) { return w->findChild<QLabel*>(name); }
  QString text(const char* name) { return label(name)->text(); }
  QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
  QCheckBox* box(const char* name) { return w->findChild<QCheckBox*>(name); }
  QTreeView* lines() { return w->findChild<QTreeView*>("DATALISTVIEW1"); }
  QListWidget* projects() { return w->findChild<QListWidget*>("LISTBOX1"); }
  // Hidden columns stay in the model, so columnCount() alone would not tell whether the marker
  // fields are on display.
  int visibleColumns() {
    int count = 0;
    for (int c = 0; c < lines()->model()->columnCount(); ++c) count += lines()->isColumnHidden(c) ? 0 : 1;
    return count;
  }
  // Rows count from 0 and records from 1: selecting row 1 of SUMME makes record 2 the selected
  // one.
  void selectRow(int row) { lines()->setCurrentIndex(lines()->model()->index(row, 0)); }
  // Reduced to pairs of caption and text, the whole list can be compared in one expectation, which
  // also proves that no further message came. Questions are recorded here as well as notices.
  Messages messages() const {
    Messages out;
    for (const auto& message : t.prompter.messages()) out.emplace_back(message.caption, message.text);
    return out;
  }

  // context below is a reference into t, so t has to be declared, and thereby built, before it.
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  // Declared before w so that it is destroyed after it: a Qt parent deletes its children, and w
  // would be left pointing at a deleted window. An owner local to a test dies before the fixture
  // does, so such a test has to reset w itself.
  QWidget plainOwner;
  std::unique_ptr<viewer::PROJ_WND> w;
};

TEST_F(ProjWndTest, FromTheMenuNoProjectIsLoaded) {
  // A remembered name is in the settings, yet SETUP() without an argument must not load it: the
  // project table stays closed and just the list of projects is filled.
  context.settings.Projekt = "SUMME";
  open();
  ASSERT_TRUE(w->SETUP());
  EXPECT_EQ(w->windowTitle(), "Projekt-Fenster");
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  EXPECT_EQ(text("TXT101"), "");
  ASSERT_EQ(projects()->count(), 2);
  EXPECT_EQ(projects()->item(0)->text(), "LEER");
  EXPECT_EQ(projects()->item(1)->text(), "SUMME");
  EXPECT_EQ(visibleColumns(), 8);
  EXPECT_FALSE(button("PSHDRUCK")->isEnabled());
  EXPECT_FALSE(button("PSHSAVEPROJEKT")->isEnabled());
  EXPECT_TRUE(button("PSHNORM")->isEnabled());
  EXPECT_EQ(text("TXT103"), "EUR");
  EXPECT_EQ(text("TXT108"), "19.0");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProjWndTest, LoadingShowsTheLinesAndTheirTotals) {
  open();
  ASSERT_TRUE(w->SETUP());
  w->LADEPROJEKT("SUMME", "DBF");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(text("TXT101"), "SUMME");
  EXPECT_EQ(context.settings.Projekt, "SUMME");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"), "SUMME");
  EXPECT_EQ(lines()->model()->rowCount(), 3);
  EXPECT_EQ(visibleColumns(), 10) << "PL and P% with the marker fields";
  EXPECT_EQ(lines()->model()->headerData(7, Qt::Horizontal).toString(), "Info *> Text aus Übergabe-Datei");
  // This sum uses the unit price, so the unpriced line adds nothing: 2 x 34.87 = 69.74. The 19
  // percent on it are 13.25, which makes 82.99.
  EXPECT_EQ(text("TXT102"), "69,74");
  EXPECT_EQ(text("TXT104"), "13,25");
  EXPECT_EQ(text("TXT105"), "82,99");
  // Wage and material come from the fields of the line instead of its unit price, so both lines
  // count: 2 x 22.87 x 2 = 91.48 for wage and 2 x 12.00 x 2 = 48.00 for material.
  EXPECT_EQ(text("TXT112"), "91,48");
  EXPECT_EQ(text("TXT113"), "48,00");
  // Two pieces at 30 minutes on two lines are 120 minutes. Ticking CHK20 below turns the same time
  // into 2:00:00 without loading the project again.
  EXPECT_EQ(text("TXT111"), "120,00");
  EXPECT_EQ(text("170"), "3");
  EXPECT_TRUE(button("PSHPRJKOPF")->isEnabled());
  EXPECT_TRUE(button("PSHDEL")->isEnabled());
  EXPECT_TRUE(button("PSHSAVEPROJEKT")->isEnabled());
  EXPECT_FALSE(button("PSHCHANGE")->isEnabled());
  box("CHK20")->setChecked(true);
  EXPECT_EQ(text("TXT111"), "2:00:00");
}

TEST_F(ProjWndTest, AnEmptyProjectAsksForCalculationData) {
  open();
  ASSERT_TRUE(w->SETUP());
  w->LADEPROJEKT("LEER", "DBF");
  EXPECT_EQ(text("TXT102"), "") << "the displays stay blank";
  // The parentheses around the braced list keep the preprocessor from splitting it at its commas
  // into several macro arguments.
  EXPECT_EQ(messages(), (Messages{{"Projektdaten",
                                   "Das Projekt enthält keine Daten zur Berechnung der Leistungspositionen.\r\n"
                                   "Bitte editieren Sie zuerst per Änderungs-Dialog die Einträge.\r\n"
                                   "(Doppelklick auf eine Positionszeile und Änderungs-Button)"}}));
  t.prompter.clear();
  // The same empty project stays silent with the switch off. The prompter has to be cleared first,
  // or the earlier hint would still be in the list.
  context.switches.billOfMaterial = false;
  w->LADEPROJEKT("LEER", "DBF");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ProjWndTest, AProtectedProjectIsShownReadOnly) {
  // Two things make a project protected: a file without write permission and a name that begins
  // with a dot.
  for (const std::string name : {"GESCHUETZT", ".VERBORGEN"}) {
    SCOPED_TRACE(name);
    const fs::path file = common::calc::projectTablePath(context, name);
    if (name == "GESCHUETZT") {
      testing_support::writeProject(t.prompter, context, name, {kPriced});
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    } else {
      // The rename adds the dot and leaves the table as it was, so the name alone must be what
      // protects this one.
      testing_support::writeProject(t.prompter, context, "VERBORGEN", {kPriced});
      fs::rename(common::calc::projectTablePath(context, "VERBORGEN"), file);
    }
    t.prompter.clear();
    open();
    ASSERT_TRUE(w->SETUP());
    w->LADEPROJEKT(QString::fromStdString(name), "DBF");
    // ASSERT and not EXPECT, because the next lines index the first message.
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
    EXPECT_EQ(t.prompter.messages()[0].text,
              name + " ist ein geschütztes Projekt und kann nicht verändert werden.\r\n"
                     "Es dient zur Generierung der RIRE-ELDA-DATANORM-Dateien per QOR-Ravavezur.\r\n"
                     "Zur individuellen Änderung, bzw.Bearbeitung muss es in ein neues Projekt übernommen werden.\r\n"
                     "HILFE mit F1-Taste");
    EXPECT_TRUE(w->blocked());
    for (const char* off : {"PSHDEL", "PSHNEUZEILE", "PSHSAVEPROJEKT"}) EXPECT_FALSE(button(off)->isEnabled()) << off;
    EXPECT_FALSE(w->findChild<QSpinBox*>("VS1")->isEnabled());
    // Row 0 is a position here, as this project has no head row. Taking up a position normally
    // turns on the delete and change buttons, so the step shows that the protection outranks it.
    selectRow(0);
    w->SETLVZEILE(true);
    for (const char* off : {"PSHDELZEILE", "PSHNEUZEILE", "PSHCHANGEZEILE"}) EXPECT_FALSE(button(off)->isEnabled()) << off;
  }
}

TEST_F(ProjWndTest, HiddenAndTemplateListsKeepTheStoredProject) {
  // The registry and the settings part ways here: the loaded name goes into context.settings,
  // while the registry must still say ALT afterwards.
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "Projekt", "ALT");
  open();
  ASSERT_TRUE(w->SETUP());
  // setChecked() does not emit clicked(), unlike the click() in the list box test, so a handler
  // tied to clicking does not run here.
  box("CHK8")->setChecked(true);
  box("CHK11")->setChecked(true);
  t.prompter.choose(std::nullopt);  // no templates: the project-folder step asks for a folder
  w->LADEPROJEKT("SUMME", "DBF");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"), "ALT");
  EXPECT_EQ(context.settings.Projekt, "SUMME");
}

TEST_F(ProjWndTest, ATableThatDoesNotOpenLeavesTheProjectCommandsOff) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // window looks for the file. It has the name of a table but no table header, and opening it must
  // fail.
  std::ofstream(context.folders.data / "Projekt" / "KAPUTT.DBF") << "kein DBF";
  open();
  ASSERT_TRUE(w->SETUP());
  w->LADEPROJEKT("KAPUTT", "DBF");
  ASSERT_FALSE(messages().empty()) << "the table layer tells why";
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  for (const char* off : {"PSHDEL", "PSHZUSAMMEN", "PSHSAVEPROJEKT", "PSHNEUZEILE"}) {
    EXPECT_FALSE(button(off)->isEnabled()) << off;
  }
}

TEST_F(ProjWndTest, ColumnsFollowTheTableAndThePositionNumberLength) {
  // An older project table without the line markers.
  dbf::Structure older = common::catalog::projectStructure();
  // Takes out the fields at indexes 8 and 9, the two markers, which leaves eight of the ten
  // columns visible.
  older.erase(older.begin() + 8, older.begin() + 10);
  ASSERT_TRUE(dbf::Table::create(context.folders.data / "Projekt" / "ALT.DBF", older, dbf::Driver::Cdx));
  // The column does not grow in step with the number: length 8 gives a width of 8 characters,
  // length 14 one of 12.
  for (const auto& [length, width] : {std::pair{8, 8}, std::pair{14, 12}}) {
    context.edition.POSNR_LAENGE = length;
    open();
    ASSERT_TRUE(w->SETUP("ALT"));
    EXPECT_EQ(visibleColumns(), 8);
    EXPECT_EQ(lines()->header()->sectionSize(0), ui::columnWidth(*lines()->header(), 0, width)) << length;
  }
}

TEST_F(ProjWndTest, SelectingAndTakingUpLines) {
  open();
  ASSERT_TRUE(w->SETUP());
  w->LADEPROJEKT("SUMME", "DBF");
  t.prompter.clear();
  selectRow(1);
  // Selecting shows the record and its time, 2 x 30 = 60 minutes, but does not yet open the line
  // for changes: the delete button stays off until the line is taken up.
  EXPECT_EQ(w->selectedRecno(), 2u);
  EXPECT_EQ(text("TXT501"), "2");
  EXPECT_EQ(text("TXT114"), "60,00");
  EXPECT_TRUE(button("PSHNEUZEILE")->isEnabled());
  EXPECT_FALSE(button("PSHDELZEILE")->isEnabled());

  // The window has to be on screen here, otherwise the check after the Return key that it is still
  // visible would prove nothing.
  w->show();
  lines()->setFocus();
  QTest::keyClick(lines(), Qt::Key_Return);
  EXPECT_TRUE(w->isVisible()) << "Enter takes the line up and never closes the window";
  EXPECT_TRUE(button("PSHDELZEILE")->isEnabled());
  EXPECT_TRUE(button("PSHCHANGEZEILE")->isEnabled());
  EXPECT_FALSE(button("PSHNEUZEILE")->isEnabled());
  auto* quantity = w->findChild<QLineEdit*>("SLE4");
  EXPECT_TRUE(quantity->isEnabled());
  EXPECT_EQ(quantity->text(), "2");

  // Row 0 is the head row *T01. It has no quantity or time, so the edit is locked and the time
  // display goes blank.
  selectRow(0);
  w->SETLVZEILE(true);
  EXPECT_FALSE(button("PSHDELZEILE")->isEnabled()) << "a head row cannot be deleted";
  EXPECT_FALSE(quantity->isEnabled());
  EXPECT_EQ(text("TXT114"), "");
  EXPECT_TRUE(messages().empty());
  w->close();
}

TEST_F(ProjWndTest, BeendenDuringAnOutputOnlyAsksItToStop) {
  QMainWindow shell;
  // The QMainWindow as owner is what makes this a call from the shell, with the wider closing of
  // tables checked at the end.
  open(&shell);
  ASSERT_TRUE(w->SETUP("SUMME"));
  w->show();
  w->setOutputRunning(true);
  button("PSHCANCEL")->click();
  // A second click while the output runs must not close the window either: the cancel flag is set
  // and the project table stays open.
  button("PSHCANCEL")->click();
  EXPECT_TRUE(context.cancel);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(common::SERVER_OK(context.tables.D_Server));

  w->setOutputRunning(false);
  button("PSHCANCEL")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  EXPECT_FALSE(context.tables.H_Server) << "opened from the shell: the other global tables close too";
  EXPECT_NE(context.windowSettings().loadGeometry("PROJ_WND").width, 0);
  w.reset();  // before its owner
}

TEST_F(ProjWndTest, ClosingFromTheCalculationKeepsItsTables) {
  open();
  ASSERT_TRUE(w->SETUP("SUMME"));
  w->show();
  // The same button with a plain owner closes the project table alone, because the caller goes on
  // using the catalogue table.
  button("PSHCANCEL")->click();
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  EXPECT_TRUE(common::SERVER_OK(context.tables.H_Server));
}

TEST_F(ProjWndTest, AnEmptyCatalogueRefusesTheWindow) {
  // The catalogue opened by the fixture has to be closed and dropped before its files are replaced
  // by a table that has the structure but no record.
  common::CLOSE_SERVER(t.prompter, context.tables.H_Server);
  context.tables.H_Server.reset();
  fs::remove(context.folders.data / "QOR.DBF");
  fs::remove(context.folders.data / "QOR.FPT");
  std::unique_ptr<dbf::Table> empty =
      testing_support::createAndOpen(context.folders.data / "QOR.DBF", common::catalog::DBSTRUC_QOR());
  // Releases the new table, so that SETUP() meets the empty catalogue as a file and not as one
  // held open by the test.
  empty.reset();
  open();
  EXPECT_FALSE(w->SETUP("SUMME"));
  EXPECT_EQ(messages(), (Messages{{"Daten", "Es wurden noch keine Daten eingelesen !"}}));
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
}

TEST_F(ProjWndTest, TheHeadRewriteReloadsTheWindow) {
  open();
  ASSERT_TRUE(w->SETUP());
  w->LADEPROJEKT("SUMME", "DBF");
  // The six pairs replace the one head row by *T01 to *T06, so the list grows from 3 to 6 + 2 = 8
  // rows. Head rows carry no price, hence the unchanged sum.
  w->PROJEKTTEMPDBF({{"17.12.2026", "0"}, {"QOR-Viewer", "0"}, {"ASCII", "0"}, {"1", "0"}, {"Titel", "0"}, {"9", "0"}});
  EXPECT_EQ(w->APROJEKT().size(), 6u);
  EXPECT_EQ(lines()->model()->rowCount(), 8);
  EXPECT_EQ(text("TXT102"), "69,74");
  const auto rows = testing_support::projectRows(context, "SUMME");
  // The sixth value is passed in as 9 and read back as 2, so this entry is not copied as given.
  EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"*T06", "2"}));
}

TEST_F(ProjWndTest, TheLayoutPlacesTheRightColumnForTheWindowSize) {
  open();
  ASSERT_TRUE(w->SETUP("SUMME"));
  // Design pixels times the window's scale factors, which are above 1 where the desktop's font needs room.
  const auto x = [this](double design) { return static_cast<int>(std::lround(design * w->scaleX())); };
  // Each distance is scaled and rounded on its own, so the expectations have to do the same: 50 at
  // a factor of 1.25 is 62.5 and becomes 63.
  const auto y = [this](double design) { return static_cast<int>(std::lround(design * w->scaleY())); };
  const QWidget* cancel = button("PSHCANCEL");
  // The button is 40 wide and starts 50 before the edge, which leaves a margin of 10. In a window
  // of 800 x 600 at factor 1 it sits at 750, 550.
  EXPECT_EQ(cancel->geometry(), QRect(w->width() - x(50), w->height() - y(50), x(40), y(40)));
  w->show();
  w->resize(w->width() + 100, w->height() + 60);
  EXPECT_EQ(cancel->geometry(), QRect(w->width() - x(50), w->height() - y(50), x(40), y(40)));
  EXPECT_EQ(lines()->width(), w->width() - x(520));
  EXPECT_EQ(w->dynamicLayout().entries().size(), 31u);
  EXPECT_FALSE(w->grab().isNull());
  w->close();
}

// An owner that takes the project name as the calculation window does.
class NameOwner : public QWidget {
  Q_OBJECT

 public:
  // Q_INVOKABLE lets the method be called by its name through the meta-object, without the caller
  // knowing the class. The name and the parameter type are therefore what has to match.
  Q_INVOKABLE void UPDATE(const QString& name) { names.push_back(name); }
  QStringList names;
};

TEST_F(ProjWndTest, TheNameEditDecidesNewAndRename) {
  open();
  ASSERT_TRUE(w->SETUP());
  auto* name = w->findChild<QLineEdit*>("SLE1");
  // One letter is too short for a name, so both buttons wait for more. They follow the text in the
  // edit: PSHCHANGE turns on below although no project is open.
  QTest::keyClicks(name, "M");
  EXPECT_FALSE(button("PSHNEU")->isEnabled());
  EXPECT_FALSE(button("PSHCHANGE")->isEnabled());
  name->insert(QStringLiteral("üller-Bau"));  // typed; QTest types ASCII only
  EXPECT_TRUE(button("PSHNEU")->isEnabled());
  EXPECT_TRUE(button("PSHCHANGE")->isEnabled());
  // Sent straight to the edit, the event runs the leave handling without a shown window or real
  // focus. sendEvent() does not take ownership, so the same event serves again below.
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(name, &leave);
  EXPECT_EQ(name->text(), "Müller-Bau") << "the name the transfer into a project takes";
  EXPECT_TRUE(t.prompter.messages().empty());
  button("PSHNEU")->click();
  EXPECT_TRUE(fs::exists(common::calc::projectTablePath(context, "Müller-Bau")));
  EXPECT_EQ(projects()->count(), 3);

  // A name that would leave the project folder is refused on leaving the edit and by the rename.
  ASSERT_TRUE(w->SETUP("SUMME"));
  t.prompter.clear();
  name->setText("../Bau");
  QApplication::sendEvent(name, &leave);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Dateiname");
  EXPECT_EQ(t.prompter.messages()[0].text, common::catalog::projectNameRefusal("../Bau"));
  // Answers the rename question with Yes. The list then holds the refusal from leaving the edit,
  // the question and the second refusal, and the file SUMME must still be there.
  t.prompter.answer(true);
  button("PSHCHANGE")->click();
  ASSERT_EQ(t.prompter.messages().size(), 3u) << "asked, then refused";
  EXPECT_EQ(t.prompter.messages()[2].text, common::catalog::projectNameRefusal("../Bau"));
  EXPECT_TRUE(fs::exists(common::calc::projectTablePath(context, "SUMME")));
}

TEST_F(ProjWndTest, RenameDeleteAndMerge) {
  NameOwner owner;
  open(&owner);
  ASSERT_TRUE(w->SETUP("SUMME"));
  projects()->setCurrentRow(0);  // LEER highlighted: the open project is the one renamed
  w->findChild<QLineEdit*>("SLE1")->setText("Gesamt");
  t.prompter.answer(false);
  button("PSHCHANGE")->click();
  EXPECT_EQ(messages().back().second, "Soll der Dateiname\r\nSUMME.DBF\r\nwirklich in\r\nGesamt\r\ngeändert werden ?");
  EXPECT_TRUE(button("PSHCHANGE")->isEnabled()) << "after No the rename can be asked again";
  t.prompter.answer(true);
  button("PSHCHANGE")->click();
  EXPECT_TRUE(fs::exists(common::calc::projectTablePath(context, "LEER")));
  EXPECT_EQ(text("TXT101"), "Gesamt");
  EXPECT_EQ(context.settings.Projekt, "Gesamt");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"), "Gesamt");
  // Exactly one entry: neither SETUP() nor the rename answered with No may have told the owner a
  // name.
  EXPECT_EQ(owner.names, QStringList{"Gesamt"});
  EXPECT_TRUE(common::SERVER_OK(context.tables.D_Server)) << "the renamed project is the open one";
  EXPECT_EQ(lines()->model()->rowCount(), 3);
  EXPECT_EQ(text("170"), "3");

  t.prompter.clear();
  // The file chosen for the merge is the open project itself, which must end in an error.
  t.prompter.choose(common::calc::projectTablePath(context, "Gesamt"));
  w->PSHZUSAMMEN();
  EXPECT_EQ(messages().back().first, "Fehler");
  t.prompter.choose(context.folders.data / "Projekt" / "LEER.DBF");
  t.prompter.answer(true);
  w->PSHZUSAMMEN();
  EXPECT_EQ(messages().back().first, "Zusammenführung von Projektdateien");
  EXPECT_EQ(lines()->model()->rowCount(), 3) << "an empty project adds no line";

  t.prompter.clear();
  t.prompter.answer(true);
  w->PSHDEL();
  EXPECT_EQ(messages(), (Messages{{"Löschen des aktuellen Projektes", "Soll das Projekt Gesamt.DBF wirklich gelöscht werden ?"}}));
  EXPECT_FALSE(fs::exists(common::calc::projectTablePath(context, "Gesamt")));
  EXPECT_EQ(context.settings.Projekt, "");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"), "");
  EXPECT_EQ(text("TXT101"), "");
  EXPECT_EQ(text("170"), "") << "no count of a deleted project";
  EXPECT_EQ(owner.names.back(), "");

  t.prompter.clear();
  w->PSHZUSAMMEN();
  EXPECT_EQ(messages(), (Messages{{"Hinweis", "Keine Zieldatei ausgewählt. Abbruch"}}));
  w.reset();  // before its owner
}

TEST_F(ProjWndTest, TheListBoxesSwitchBetweenProjectsAndTemplates) {
  // The content is no table at all, so the lists must be filled from the file names without
  // opening the files.
  std::ofstream(context.folders.data / "Projekt" / "VORLAGE.PRJ") << "x";
  std::ofstream(context.folders.data / "Projekt" / ".VERSTECKT.DBF") << "x";
  open();
  ASSERT_TRUE(w->SETUP("SUMME"));
  box("CHK11")->click();
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  ASSERT_EQ(projects()->count(), 1);
  EXPECT_EQ(projects()->item(0)->text(), "VORLAGE");
  box("CHK8")->click();
  EXPECT_FALSE(box("CHK11")->isChecked());
  // .VERSTECKT, LEER and SUMME: the box adds the names with a leading dot, and the dot sorts
  // before the letters.
  EXPECT_EQ(projects()->count(), 3);
  EXPECT_EQ(projects()->item(0)->text(), ".VERSTECKT");
}

}  // namespace

#include "proj_wnd_test.moc"
