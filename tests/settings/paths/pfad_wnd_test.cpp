/*
 * The tests run the settings window over a freshly built installation and compare what its widgets
 * show, what the settings store holds and which messages were raised. Values the window is to load
 * are stored before it is built, while answers and chosen paths are queued just before the button
 * method that asks for them. Widgets are reached by object name, so a renamed one fails here. Two
 * kinds of input are kept apart: the tested check boxes write to the store at once, whereas
 * parameter fields and the data path wait for Save.
 */
#include "settings/paths/pfad_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/settings/registry_window_settings.h"
#include "dbf/table.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/startup_doubles.h"
#include "settings/startup/settings_startup.h"

namespace {

using namespace settings_test;

// The context gets a recording launcher, so a program the window wants to start is noted in
// launcher.started instead of being run.
struct PfadWnd : SettingsTest {
  PfadWnd() { context.setLauncher(launcher); }
  // Builds the window without a parent and on a fixed clock, so the session time it stores is
  // predictable. Messages recorded up to the end of SETUP are dropped, which lets a test compare
  // captions() with an exact list. EXPECT is used because gtest's ASSERT macros need a function
  // returning void.
  std::unique_ptr<settings::PFAD_WND> window() {
    auto w = std::make_unique<settings::PFAD_WND>(nullptr, context, [] { return startTime(); });
    EXPECT_TRUE(w->SETUP());
    t.prompter.clear();
    return w;
  }
  template <class T>
  static T* find(QWidget& w, const char* name) {
    // findChild matches on the type as well as the name and returns null if either differs; the
    // failure then names the widget that was asked for.
    T* child = w.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static QLineEdit* field(QWidget& w, const char* name) { return find<QLineEdit>(w, name); }
  static std::string text(QWidget& w, const char* name) { return field(w, name)->text().toStdString(); }
  // setText raises textChanged but moves no focus and skips validators, so a rule that acts on
  // leaving a field needs a real focus change as well.
  static void type(QWidget& w, const char* name, const char* text) { field(w, name)->setText(QString::fromUtf8(text)); }

  testing_support::RecordingLauncher launcher;
};

TEST_F(PfadWnd, ShowsEverySettingAndStartsUnchanged) {
  // 11 and 9 lie outside their choices on purpose: the window has to fall back to RDB1 and to list
  // entry 0. NullWert has to reappear as the tick in CHK2.
  setting("OfficeVers", "11");
  setting("StartGH", "9");
  setting("NullWert", "TRUE");
  {
    // The inner block ends the table object's life before the window is built. Emptying ROHART in
    // record 4 must disable exactly one of the two fields checked: SLE100 belongs to record 1, so
    // record 4 is SLE103, while SLE102 for record 3 stays enabled.
    std::unique_ptr<dbf::Table> raw;
    ASSERT_TRUE(dbf::Table::open(data / "ROHSTOFF.DBF", {}, raw));
    ASSERT_TRUE(raw->goTo(4));
    ASSERT_TRUE(raw->putString("ROHART", ""));
    ASSERT_TRUE(raw->close());
  }
  // The fixture leaves this folder empty for the start-up to fill. No start-up runs here, so the
  // test sets it itself; the window title shows it.
  context.folders.data = dataPath();
  auto w = window();
  EXPECT_EQ(w->windowTitle().toStdString(), "Systemeinstellungen * Version 24/04/13 * aktueller Daten-Pfad = " + dataPath());
  EXPECT_TRUE(find<QRadioButton>(*w, "RDB1")->isChecked()) << "OfficeVers 11 is none of the six";
  EXPECT_EQ(text(*w, "SLE1"), dataPath());
  EXPECT_EQ(text(*w, "SLE5"), temp.string() + "/");
  EXPECT_EQ(find<QLabel>(*w, "TXT100")->text(), "CU");
  EXPECT_EQ(find<QLabel>(*w, "TXT104")->text(), "150");
  EXPECT_EQ(text(*w, "SLE100"), "150,00");
  EXPECT_TRUE(field(*w, "SLE102")->isEnabled());
  EXPECT_FALSE(field(*w, "SLE103")->isEnabled()) << "a row without a kind";
  EXPECT_EQ(text(*w, "SLE112"), "1,000");
  EXPECT_EQ(text(*w, "SLE109"), "EUR");
  EXPECT_EQ(find<QLabel>(*w, "TXT108")->text(), "EUR");
  // WordParam holds eight parts, DOCX;ARIAL;10;15;15;20;15;40. SLE21 shows the first and SLE28 the
  // eighth, so these two checks catch a shift in between.
  EXPECT_EQ(text(*w, "SLE21"), "DOCX");
  EXPECT_EQ(text(*w, "SLE28"), "40");
  EXPECT_TRUE(find<QCheckBox>(*w, "CHK2")->isChecked());
  EXPECT_FALSE(find<QCheckBox>(*w, "CHK5")->isChecked());
  auto* suppliers = find<QComboBox>(*w, "CMB1");
  ASSERT_EQ(suppliers->count(), 3);
  EXPECT_EQ(suppliers->currentIndex(), 0) << "StartGH beyond the list";
  // List entries count from 0 and records from 1, so entry 1 carries record 2.
  EXPECT_EQ(suppliers->itemData(1).toUInt(), 2u) << "the record number";
  EXPECT_TRUE(suppliers->itemText(1).startsWith("GH01 <> Elektro-Großhandel Nord   "));
  EXPECT_FALSE(find<QPushButton>(*w, "PSHSAVE")->isEnabled());
  EXPECT_FALSE(find<QCheckBox>(*w, "CHK7")->isEnabled());
  EXPECT_FALSE(w->changed());

  // Processing the pending events lets the shown window lay itself out before it is grabbed. The
  // folder is made first because saving an image does not create one.
  w->show();
  QApplication::processEvents();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(w->grab().save(folder + "/pfad_wnd.png"));
}

// Each box is clicked twice, so both TRUE and FALSE are written whatever it started with: a box
// that was off stores TRUE, then FALSE. After these fourteen clicks changed() must still be false.
TEST_F(PfadWnd, EveryCheckBoxIsStoredAtOnce) {
  auto w = window();
  struct Case {
    const char* box;
    const char* value;
  };
  for (const Case& c : {Case{"CHK1", "StartWnd"}, Case{"CHK2", "NullWert"}, Case{"CHK4", "RohBezug"},
                        Case{"CHK5", "NoRoLiPr"}, Case{"CHK8", "WndMove"}, Case{"CHK9", "QORVText"},
                        Case{"CHK10", "Visual"}}) {
    auto* box = find<QCheckBox>(*w, c.box);
    const bool before = box->isChecked();
    box->click();
    EXPECT_EQ(stored(c.value), before ? "FALSE" : "TRUE") << c.box;
    box->click();
    EXPECT_EQ(stored(c.value), before ? "TRUE" : "FALSE") << c.box;
  }
  EXPECT_FALSE(w->changed()) << "the upper group needs no Save";
}

// Both bounds are inclusive: 0,85 and 2,00 pass without a message, while 0,84 and 2,01, one
// hundredth outside, are replaced by the nearer bound and explained in a notice. The window is
// shown because a hidden widget cannot take the focus.
TEST_F(PfadWnd, TheConstructionTimeFactorIsKeptWithinItsBoundsOnLeavingTheField) {
  auto w = window();
  w->show();
  struct Case {
    const char* typed;
    const char* shown;
    const char* notice;
  };
  for (const Case& c : {Case{"0,84", "0,85", "Der Bauzeitwert kann minimal 0,85 sein."}, Case{"0,85", "0,85", nullptr},
                        Case{"2,00", "2,00", nullptr}, Case{"2,01", "2,00", "Der Bauzeitwert kann maximal 2,00 sein."}}) {
    t.prompter.clear();
    QLineEdit* factor = field(*w, "SLE112");
    factor->setText(c.typed);
    // The bounds are applied on leaving the field, so the focus has to enter SLE112 and then move
    // on to SLE107. Events are processed after each move so that it has taken effect before the
    // text is read.
    factor->setFocus();
    QApplication::processEvents();
    field(*w, "SLE107")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(text(*w, "SLE112"), c.shown) << c.typed;
    if (c.notice) {
      ASSERT_EQ(captions(), std::vector<std::string>{"Hinweis"}) << c.typed;
      EXPECT_EQ(last().text, c.notice);
    } else {
      EXPECT_EQ(captions(), std::vector<std::string>{}) << c.typed;
    }
  }
}

TEST_F(PfadWnd, CancelWarnsOnceAboutUnsavedChangesThenClosesWithoutSaving) {
  // Puts window geometry into the same store the test reads at the end. It is declared before the
  // window and is therefore destroyed after it, so the window can use it until its own end.
  common::RegistryWindowSettings geometry(context);
  context.setWindowSettings(geometry);
  auto w = window();
  type(*w, "SLE104", "99,00");
  EXPECT_TRUE(find<QPushButton>(*w, "PSHSAVE")->isEnabled());
  // The first call only warns and leaves the edit in place. The second closes without another
  // message: captions() stays at one entry and LohnParam keeps the value read between the two
  // calls, so 99,00 is lost.
  w->PSHCANCEL();
  EXPECT_EQ(captions(), std::vector<std::string>{"Hinweis"});
  EXPECT_EQ(last().text, "Sie haben Änderungen durchgeführt !\r\nSpeichern Sie diese oder verlassen Sie das Programm erneut.");
  const std::string wages = stored("LohnParam");
  w->PSHCANCEL();
  EXPECT_EQ(captions().size(), 1u);
  EXPECT_EQ(stored("LohnParam"), wages);
  EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
  const auto key = context.store.openKey(platform::RegistryRoot::CurrentUser, "Software\\SORBA\\QOR_Viewer\\PFAD_WND");
  ASSERT_TRUE(key.has_value()) << "the geometry goes under the family's key and the window's name";
  EXPECT_EQ(key->value("Breite"), std::to_string(w->width()));
}

TEST_F(PfadWnd, ClosingOffersToStartTheCallingProgramAgain) {
  const fs::path viewer = context.folders.program / "QOR_VIEWER";
  // The file only has to exist for the question to be asked. The launcher records the start, so
  // the script itself is not run.
  std::ofstream(viewer) << "#!/bin/sh\n";
  struct Case {
    bool exists;
    bool yes;
    std::size_t started;
  };
  for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, false, 0}}) {
    // The setting is written anew in each round because closing empties LastExe, whether the
    // program was started, declined or gone.
    setting("LastExe", c.exists ? viewer.string() : (t.dir / "weg").string());
    launcher.started.clear();
    auto w = window();
    if (c.exists) t.prompter.answer(c.yes);
    w->PSHCANCEL();
    if (c.exists) {
      ASSERT_EQ(captions(), std::vector<std::string>{"QOR-Programm User ausführen"});
      EXPECT_EQ(last().text, "Möchten Sie das Programm\r\n" + viewer.string() + "\r\njetzt wieder starten ?");
    } else {
      EXPECT_EQ(captions(), std::vector<std::string>{}) << "a file that is gone";
    }
    // Stops the test on a wrong count, so that element 0 is read only when one start was recorded.
    ASSERT_EQ(launcher.started.size(), c.started);
    if (c.started) {
      EXPECT_EQ(launcher.started[0].program, viewer);
    }
    EXPECT_EQ(stored("LastExe"), "");
    EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
  }
}

TEST_F(PfadWnd, SaveStoresTheParametersOrOnlyAChangedPath) {
  auto w = window();
  // Each entry is one Save has to tidy up: a missing decimal is added, an empty amount becomes
  // 0,00, the currency is put in capitals, and 7 in SLE108 is brought down to 4.
  type(*w, "SLE104", "45,7");
  type(*w, "SLE110", "");
  type(*w, "SLE109", "chf");
  type(*w, "SLE108", "7");
  w->PSHSAVE();
  EXPECT_EQ(text(*w, "SLE104"), "45,70");
  EXPECT_EQ(text(*w, "SLE110"), "0,00");
  EXPECT_EQ(text(*w, "SLE109"), "CHF");
  EXPECT_EQ(text(*w, "SLE108"), "4");
  EXPECT_EQ(stored("TRohNotiz"), "150,0000;230,0000;500,0000;90,0000") << "quotations with the decimals saved";
  EXPECT_EQ(stored("StartGH"), "1");
  EXPECT_FALSE(w->changed());
  EXPECT_FALSE(find<QPushButton>(*w, "PSHSAVE")->isEnabled());

  // A changed path saves only the path; No restores the old one, and the loading after it takes the year's
  // parameters of that folder anew.
  type(*w, "SLE104", "60,00");
  // The new folder exists, so the path itself gives no reason for a complaint and the only message
  // is the question about the switch.
  fs::create_directories(t.dir / "Daten_2526");
  type(*w, "SLE1", (t.dir / "Daten_2526").string().c_str());
  t.prompter.answer(false);
  w->PSHSAVE();
  EXPECT_EQ(captions(), std::vector<std::string>{"Wechsel des Zielpfads"});
  // These are PK1, LOHN1, PK2 and LOHN2 from the fixture's STDPARAM.DAT. SLE104 showed 45,70 after
  // the first Save and 60,00 was typed since; ending on 45,74 proves that neither survived the
  // reloading.
  EXPECT_EQ(stored("LohnParam"), "14,25;45,74;17,53;52,22");
  EXPECT_EQ(stored("InstallPath"), dataPath());
  EXPECT_EQ(text(*w, "SLE1"), dataPath());
  EXPECT_EQ(stored("PfadWechsel"), "FALSE") << "the loading after the switch took the year's parameters anew";
  EXPECT_EQ(text(*w, "SLE104"), "45,74");
}

// The window as the start-up runs it; while it runs, the user corrects the data path, saves and closes.
class CorrectedPathWindow final : public settings::PFAD_WND {
 public:
  CorrectedPathWindow(common::Context& context, testing_support::RecordingPrompter& prompter, std::string path)
      : PFAD_WND(nullptr, context, [] { return startTime(); }), m_prompter(prompter), m_path(std::move(path)) {}
  void run() override {
    // Queued before the base class runs, because run() returns only once the window is closed. The
    // zero timer fires from the event loop inside it, when the window is really running.
    QTimer::singleShot(0, this, [this] {
      findChild<QLineEdit*>("SLE1")->setText(QString::fromStdString(m_path));
      // Save asks about the switched path, so the answer must be waiting before PSHSAVE. Saving
      // first also leaves PSHCANCEL no unsaved change to warn about, and the window closes and
      // ends run().
      m_prompter.answer(true);
      PSHSAVE();
      PSHCANCEL();
    });
    PFAD_WND::run();
  }

 private:
  // Belongs to the test fixture, which must outlive the window.
  testing_support::RecordingPrompter& m_prompter;
  std::string m_path;
};

// Goes through the whole start-up, so the messages come in order: first the start-up's complaint
// about the missing folder, last the question raised by Save. The corrected path must reach both
// the store and the context.
TEST_F(PfadWnd, StartsOnAStoredPathThatDoesNotExistAndSavesACorrectedOne) {
  const std::string missing = (t.dir / "Daten_fehlt/").string();
  setting("InstallPath", missing);
  testing_support::WindowListDesktop desktop;
  settings::SettingsStartup startup(context, desktop, [this] {
    return std::make_unique<CorrectedPathWindow>(context, t.prompter, dataPath());
  });
  ASSERT_TRUE(startup.START());
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().front().caption, "Benutzer-Datenpfad");
  EXPECT_EQ(t.prompter.messages().front().text, "Es konnte nicht auf den Pfad\r\n" + missing + "\r\ngewechselt werden !");
  EXPECT_EQ(last().caption, "Wechsel des Zielpfads");
  EXPECT_EQ(stored("InstallPath"), dataPath());
  EXPECT_EQ(context.folders.data, dataPath());
}

TEST_F(PfadWnd, ChoosingTheDataPathOnlyFillsTheFieldAndOffersTheCopy) {
  auto w = window();
  auto* copy = find<QCheckBox>(*w, "CHK7");
  auto* save = find<QPushButton>(*w, "PSHSAVE");
  const std::string other = (t.dir / "Daten_2526").string();
  // This folder is not created on disk; picking it is accepted all the same.
  t.prompter.choose(fs::path(other));
  w->PSHPFAD1();
  EXPECT_EQ(text(*w, "SLE1"), other + "/");
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(w->changed());
  EXPECT_EQ(stored("InstallPath"), dataPath()) << "Save stores it";

  // The tick is set by hand so that the second, identical choice has something to undo.
  copy->setChecked(true);
  t.prompter.choose(fs::path(other));
  w->PSHPFAD1();
  EXPECT_FALSE(copy->isChecked()) << "the same path again";
  EXPECT_FALSE(copy->isEnabled());

  // A refused name leaves the earlier choice in the field, yet Save is switched off although that
  // path still differs from the stored one.
  t.prompter.choose(fs::path(other + "/Neuer Ordner"));
  w->PSHPFAD1();
  EXPECT_EQ(last().caption, "Problem");
  EXPECT_EQ(text(*w, "SLE1"), other + "/");
  EXPECT_FALSE(save->isEnabled()) << "a refused folder disables Save";
}

TEST_F(PfadWnd, TheStandardValuesFillTheFieldsAndStoreNothing) {
  // The two switches are stored as the opposite of their standard values, so CHK1 must turn on and
  // CHK2 off for the test to pass.
  setting("StartWnd", "FALSE");
  setting("NullWert", "TRUE");
  setting("ExcelPrgPath", "/usr/bin/localc");
  setting("TextProg", "/usr/bin/gedit");
  auto w = window();
  type(*w, "SLE1", "/getippt/");
  w->PSHSTANDARD();
  EXPECT_EQ(captions(), std::vector<std::string>{});
  EXPECT_EQ(text(*w, "SLE1"), dataPath());
  EXPECT_EQ(text(*w, "SLE104"), "45,74");
  // The field now says DOC while the store, checked below, still says DOCX. SLE100 likewise shows
  // a plain 150 where loading gives 150,00.
  EXPECT_EQ(text(*w, "SLE21"), "DOC");
  EXPECT_EQ(text(*w, "SLE100"), "150");
  EXPECT_TRUE(find<QCheckBox>(*w, "CHK1")->isChecked());
  EXPECT_FALSE(find<QCheckBox>(*w, "CHK2")->isChecked());
  EXPECT_EQ(stored("StartWnd"), "FALSE") << "set on the screen only";
  EXPECT_EQ(stored("WordParam"), "DOCX;ARIAL;10;15;15;20;15;40");
}

TEST_F(PfadWnd, TheSpreadsheetProgramPressesItsVersionAndARefusedRadioStaysPressed) {
  auto w = window();
  // The version is taken from the chosen path: the folder Office15 belongs to Office 2013, hence
  // RDB5 and the stored 13. The file need not exist.
  t.prompter.choose(fs::path("/opt/Office15/EXCEL.EXE"));
  w->PSHPFAD3();
  EXPECT_TRUE(find<QRadioButton>(*w, "RDB5")->isChecked());
  EXPECT_EQ(text(*w, "SLE3"), "/opt/Office15/EXCEL.EXE");
  EXPECT_EQ(stored("OfficeVers"), "13");

  t.prompter.answer(false);
  // A click presses the radio button before its handler can ask, so after No the screen shows RDB3
  // while the store keeps 13.
  find<QRadioButton>(*w, "RDB3")->click();
  EXPECT_EQ(last().caption, "Wechsel der Excel-Automations-Server-DLL");
  EXPECT_TRUE(find<QRadioButton>(*w, "RDB3")->isChecked());
  EXPECT_EQ(stored("OfficeVers"), "13");
}

TEST_F(PfadWnd, TheWageParameterEditorOpensOnlyOverItsTable) {
  // window() still expects SETUP to succeed without this table; the button is what reports it
  // missing.
  fs::remove(data / "LOHNMONT.DBF");
  auto w = window();
  w->PSHLOHNMONT();
  EXPECT_EQ(captions().size(), 1u);
  EXPECT_EQ(last().text, "Die Datei LOHNMONT.DBF fehlt! Starten Sie erst den QOR-Viewer.");
}

TEST_F(PfadWnd, EnterMovesToTheNextField) {
  auto w = window();
  w->show();
  QLineEdit* wage = field(*w, "SLE104");
  wage->setFocus();
  QApplication::processEvents();
  QTest::keyClick(wage, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), wage);
  // Return must move the focus without also closing the window.
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
