// The parameter dialog on the demo catalogue, with the main window as its owner.
#include "basic/parameters/para_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "common/settings/registry.h"
#include "tests/basic/main_window/kap_view_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "ui/windows/metnot_wnd.h"

namespace {

using namespace basic_test;

struct ParaWnd : KapView {
  ParaWnd() {
    // A shown position gives the dialog's changes something to render again; messages from showing
    // it are dropped so the tests count from zero.
    show("01.01.00010");
    t.prompter.clear();
  }
  void open() {
    // A second call replaces the dialog; the new one is built before the old one is destroyed.
    // Tests use this to have changed settings read afresh.
    dialog = std::make_unique<basic::PARA_WND>(w.get(), context);
    ASSERT_TRUE(dialog->SETUP());
  }
  template <class T>
  T* control(const char* name) {
    // Searches the dialog only. CHK1 and CHK3, among others, also exist in the main window, where
    // child() looks.
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Types text into the field as the user does: its text selected and replaced.
  void type(const char* name, const char* text) {
    auto* field = control<QLineEdit>(name);
    field->setFocus();
    field->selectAll();
    // keyClicks sends nothing for an empty text, so Delete removes the selection instead.
    if (*text == '\0') {
      QTest::keyClick(field, Qt::Key_Delete);
    } else {
      QTest::keyClicks(field, QString::fromUtf8(text));
    }
  }
  // Empties the pane, so that a rendering shows.
  void blankPane() { child<QPlainTextEdit>("MLE1")->clear(); }
  // Tells something only after blankPane, since any text in the pane counts.
  bool rendered() { return !pane().empty(); }
  // setCurrentIndex alone does not emit activated, the signal Qt sends for a user's pick, so it is
  // emitted by hand. The method hides KapView::choose, which has to be called with its qualifier.
  void choose(int entry) {
    auto* box = control<QComboBox>("CMB1");
    box->setCurrentIndex(entry);
    emit box->activated(entry);
  }
  // Reads the file from outside, so P_Server has to be closed first. The result ends with the line
  // feed of print.
  std::string decimalsOfPTemp() {
    return testing_support::commandOutput(
        "/usr/bin/python3 -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
        "print([f.decimal_count for f in t.fields if f.name=='EL_PREIS'][0])\" " +
        (temp / "P_TEMP.DBF").string());
  }

  // The main window is the dialog's Qt parent and would delete it as well. As a member of the
  // derived class the dialog is destroyed before the base class and its w.
  std::unique_ptr<basic::PARA_WND> dialog;
};

TEST_F(ParaWnd, SetUpFillsTheFieldsAndLeavesSaveDisabled) {
  setting("PRGUpdate", "");
  setting("RegPara", "0");
  // StartGH counts from 1 and the list from 0, so "2" selects entry 1; "0" and "99" name no entry
  // and fall back to the first.
  const struct {
    const char* startGH;
    int selected;
  } cases[] = {{"0", 0}, {"99", 0}, {"2", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startGH);
    context.settings.StartGH = c.startGH;
    open();
    EXPECT_EQ(control<QLineEdit>("SLE1")->text(), "45,74");
    EXPECT_EQ(control<QLineEdit>("SLE2")->text(), "20");
    EXPECT_EQ(control<QLabel>("TXT11")->text(), QString::fromStdString(context.settings.rawMaterials.basis[0].kind));
    EXPECT_FALSE(control<QLabel>("TXT15")->text().isEmpty());
    EXPECT_FALSE(control<QLineEdit>("SLE3")->text().isEmpty());
    EXPECT_TRUE(control<QCheckBox>("CHK1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CHK2")->isChecked()) << "an empty PRGUpdate shows the box clear";
    EXPECT_FALSE(control<QCheckBox>("CHK3")->isChecked());
    EXPECT_EQ(control<QLineEdit>("SLE7")->text(), "2");
    EXPECT_EQ(control<QComboBox>("CMB1")->currentIndex(), c.selected);
    // Falling back to the first entry is display only: "99" stays "99" in the settings.
    EXPECT_EQ(context.settings.StartGH, c.startGH) << "the process-wide number stays";
    // Filling the fields from code must not count as a change by the user.
    EXPECT_FALSE(dialog->changed());
    EXPECT_FALSE(control<QPushButton>("PSHSAVE")->isEnabled());
  }
  dialog->show();
  QApplication::processEvents();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(dialog->grab().save(folder + "/basic_para_wnd.png"));
}

TEST_F(ParaWnd, StoredAmountsShowWithTheDecimalComma) {
  // Only outer blanks and the separator are touched: "12.5" becomes "12,5" without a second
  // decimal, which is added on saving.
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"55.00", "55,00"}, {" 45,74 ", "45,74"}, {"20", "20"}, {"12.5", "12,5"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    setting("Lohn", c.stored);
    setting("MatZu", c.stored);
    open();
    EXPECT_EQ(control<QLineEdit>("SLE1")->text().toStdString(), c.shown);
    EXPECT_EQ(control<QLineEdit>("SLE2")->text().toStdString(), c.shown);
  }
}

TEST_F(ParaWnd, F1OpensTheEditionsOwnPage) {
  open();
  EXPECT_EQ(dialog->helpTopic(), "ParameterBasic");
  const std::string page = testing_support::fileText(fs::path(QOR_SOURCE_DIR) / "resources/help/ParameterBasic.html");
  EXPECT_NE(page.find("<h1>Programm-Parameter</h1>"), std::string::npos) << "not the viewer's \"Parameter\" page";
}

TEST_F(ParaWnd, EachBoxWritesItsValueAndRendersWhereItAffectsThePosition) {
  open();
  const struct {
    const char* box;
    const char* value;
    bool renders;
  } cases[] = {{"CHK1", "Kalk", true}, {"CHK2", "PRGUpdate", false}, {"CHK3", "RegPara", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    auto* box = control<QCheckBox>(c.box);
    for (const char* expected : {"TRUE", "0"}) {
      // Puts the box into the opposite state first, so the click that counts brings it to the
      // expected one. For "TRUE" a checked box is cleared here; in the round for "0" it is already
      // checked and needs nothing.
      if (box->isChecked() == (std::string(expected) == "TRUE")) box->click();
      // Blanked after the preparing click, so only the counted click can fill the pane.
      blankPane();
      box->click();
      EXPECT_EQ(stored(c.value), expected);
      EXPECT_EQ(rendered(), c.renders);
    }
  }
  EXPECT_FALSE(w->options().kalk) << "the calculation switch follows CHK1";
}

TEST_F(ParaWnd, SavingAsksForChangedQuotationsAndWritesThemJoined) {
  open();
  type("SLE1", "");
  type("SLE2", "12,5");
  type("SLE3", "");
  type("SLE4", "7,5");
  type("SLE5", "300");
  type("SLE6", "0,25");
  EXPECT_TRUE(dialog->changed());
  EXPECT_TRUE(control<QPushButton>("PSHSAVE")->isEnabled());
  // The question comes up inside the click, so its answer is set beforehand.
  t.prompter.answer(true);
  blankPane();
  control<QPushButton>("PSHSAVE")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Sie haben Einträge geändert.\r\nDer Lohn und der Materialzuschlag gilt nur für QOR-Rozez,\r\n"
            "die Rohstoff-Tagesnotizen gelten für die gesamte QOR-Viewer-Familie.\r\n"
            "Möchten Sie alle Änderungen übernehmen ?");
  // SLE3 to SLE6 are joined with semicolons, and the empty SLE3 becomes 0. Lohn and MatZu are
  // brought to two decimals, "12,5" to "12,50", but an empty field is stored empty.
  EXPECT_EQ(stored("TRohNotiz"), "0;7,5;300;0,25");
  EXPECT_EQ(stored("Lohn"), "");
  EXPECT_EQ(stored("MatZu"), "12,50");
  // The main window's options take the saved value too, not just the registry.
  EXPECT_EQ(w->options().matZu, "12,50");
  EXPECT_EQ(context.settings.rawMaterials.quotations[0].quotation, 0);
  EXPECT_TRUE(rendered());
  EXPECT_FALSE(control<QPushButton>("PSHSAVE")->isEnabled());

  // No keeps the registry's quotations; the changed flag stays set.
  type("SLE4", "8");
  t.prompter.clear();
  t.prompter.answer(false);
  control<QPushButton>("PSHSAVE")->click();
  EXPECT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(stored("TRohNotiz"), "0;7,5;300;0,25");
  // The running session works with the declined value: 8 here against 7,5 in the registry.
  EXPECT_EQ(context.settings.rawMaterials.quotations[1].quotation, 8);

  // Without a changed quotation nothing is asked.
  dialog.reset();
  open();
  type("SLE1", "50");
  t.prompter.clear();
  control<QPushButton>("PSHSAVE")->click();
  EXPECT_TRUE(t.prompter.messages().empty());
  EXPECT_EQ(stored("Lohn"), "50,00");
}

TEST_F(ParaWnd, AnotherDigitRebuildsTheBillTableTheSameOneOnlyRenders) {
  open();
  // The digit takes effect while typing, without PSHSAVE: the bill table is open again,
  // exclusively, and the position rendered by the time type returns.
  type("SLE7", "3");
  EXPECT_EQ(context.settings.Nachkomma, 3);
  ASSERT_TRUE(common::SERVER_OK(context.tables.P_Server));
  EXPECT_TRUE(context.tables.P_Server->exclusive());
  EXPECT_TRUE(rendered());
  EXPECT_FALSE(control<QPushButton>("PSHSAVE")->isEnabled());
  // A row in the table shows whether the next digit makes it anew; without the bill shown the rendering
  // leaves the table alone.
  child<QCheckBox>("CHK3")->click();
  ASSERT_TRUE(context.tables.P_Server->appendBlank());
  ASSERT_TRUE(context.tables.P_Server->commit());
  const std::uint32_t rows = context.tables.P_Server->recordCount();
  blankPane();
  type("SLE7", "3");
  EXPECT_TRUE(rendered());
  EXPECT_EQ(context.tables.P_Server->recordCount(), rows) << "the same digit makes nothing anew";
  type("SLE7", "4");
  EXPECT_EQ(context.tables.P_Server->recordCount(), 0u);
  // Closed so that the Python process can read the finished file.
  common::CLOSE_SERVER(t.prompter, context.tables.P_Server);
  EXPECT_EQ(decimalsOfPTemp(), "4\n");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Nachkomma"), "") << "not stored";
}

TEST_F(ParaWnd, ClosingAfterAnotherSupplierAsksWhetherItBecomesTheStandard) {
  // Registry and session start with the same supplier, so the later pick is the only difference on
  // closing.
  setting("StartGH", "1");
  context.settings.StartGH = "1";
  open();
  auto* box = control<QComboBox>("CMB1");
  ASSERT_GE(box->count(), 2);
  blankPane();
  choose(1);
  EXPECT_EQ(context.settings.StartGH, "2");
  // The first four characters of an entry are the supplier's code; entry 1 belongs to StartGH "2".
  EXPECT_EQ(w->options().startGHKZ, box->itemText(1).left(4).toStdString());
  EXPECT_TRUE(rendered());

  t.prompter.answer(false);
  dialog->PSHCANCEL();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Möchten Sie den aktuell gewählten Großhändler als Standard im QOR-Viewer/-Rozez abspeichern ?");
  // No takes back what the pick changed, namely list entry, session number and code, and the
  // registry still holds "1".
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(context.settings.StartGH, "1");
  EXPECT_EQ(w->options().startGHKZ, box->itemText(0).left(4).toStdString());
  EXPECT_EQ(stored("StartGH"), "1");

  open();
  choose(1);
  t.prompter.clear();
  t.prompter.answer(true);
  dialog->PSHCANCEL();
  EXPECT_EQ(stored("StartGH"), "2");
  // The code is stored without its padding, whereas options() keeps all four characters.
  EXPECT_EQ(stored("StartGHKZ"), control<QComboBox>("CMB1")->itemText(1).left(4).trimmed().toStdString());
  EXPECT_EQ(context.settings.StartGH, "2");

  // The same supplier again, or no bill of material: nothing is asked.
  open();
  t.prompter.clear();
  dialog->PSHCANCEL();
  context.switches.billOfMaterial = false;
  open();
  EXPECT_EQ(control<QComboBox>("CMB1")->count(), 0);
  dialog->PSHCANCEL();
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ParaWnd, TheFontGoesToThePaneAndIsStoredInOneWrite) {
  open();
  QFont chosen(QStringLiteral("DejaVu Sans"), 14);
  chosen.setBold(true);
  QFont offered;
  // Takes the place of the font dialog, so nothing blocks; it records the font offered and returns
  // the chosen one.
  dialog->setFontChoice([&](QWidget*, const QFont& initial) {
    offered = initial;
    return chosen;
  });
  const QFont before = w->GETFONT();
  control<QPushButton>("PSHFONT")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "im folgenden Font-Dialog werden nur Schriftart/-größe/-fett gespeichert.\r\n"
            "Andere Parameter existieren nur innerhalb dieser Programmsession.");
  EXPECT_EQ(offered, before);
  EXPECT_EQ(w->GETFONT().pointSize(), 14);
  EXPECT_EQ(stored("FontName"), chosen.family().toStdString());
  EXPECT_EQ(stored("FontPoints"), "14");
  EXPECT_EQ(stored("FontBold"), "1");
  EXPECT_EQ(stored("FontItalic"), "0");
}

TEST_F(ParaWnd, TheQuotationPagesOpenAndAPageIsAskedAboutFirst) {
  open();
  bool shown = false;
  // The click below returns only when the modal window closes, so this is queued beforehand and
  // runs in that window's event loop.
  QTimer::singleShot(0, [&] {
    auto* pages = qobject_cast<ui::METNOT_WND*>(QApplication::activeModalWidget());
    // Without the expected window, shown stays false and the check below reports it, instead of a
    // null pointer being used here.
    if (!pages) return;
    shown = true;
    t.prompter.answer(false);
    // An empty argument leads to the default page; the user is asked before it opens.
    pages->URL_SELEKT({});
    pages->PSHCANCEL();
  });
  control<QPushButton>("PSHINTER")->click();
  EXPECT_TRUE(shown);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Wichtiger Hinweis");
  EXPECT_NE(t.prompter.messages()[0].text.find("http"), std::string::npos) << "the default page";
  EXPECT_TRUE(launcher.links.empty()) << "declined: nothing opened";
}

TEST_F(ParaWnd, ThePositionListStaysWhenTheDialogCloses) {
  setting("StartGH", "1");
  w->show();
  KapView::choose("01.01 ");
  auto* list = child<ui::ListView>("LISTVIEW1");
  ASSERT_EQ(list->rows().rowCount(), 2);
  // Both ways out are tried. The first round types the digit already set, which only renders; the
  // second types 3, which also makes the bill table anew.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    QTimer::singleShot(0, [&] {
      auto* opened = qobject_cast<basic::PARA_WND*>(QApplication::activeModalWidget());
      if (!opened) return;
      // Changes that render the position again, then the way out.
      auto* decimals = opened->findChild<QLineEdit*>("SLE7");
      decimals->setFocus();
      decimals->selectAll();
      QTest::keyClicks(decimals, escape ? "3" : "2");
      QTest::mouseClick(opened->findChild<QCheckBox*>("CHK1"), Qt::LeftButton);
      if (escape) {
        QTest::keyClick(opened, Qt::Key_Escape);
      } else {
        QTest::mouseClick(opened->findChild<QPushButton*>("PSHCANCEL"), Qt::LeftButton);
      }
    });
    // Returns after the queued block has closed the modal dialog.
    QTest::mouseClick(child<QPushButton>("PSHPARAMETER"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(list->rows().rowCount(), 2);
    EXPECT_EQ(shown(), "01.01.00010");
  }
}

TEST_F(ParaWnd, TheMainWindowsButtonOpensTheDialogModal) {
  setting("StartGH", "1");
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* opened = qobject_cast<basic::PARA_WND*>(QApplication::activeModalWidget());
    if (!opened) return;
    // shown turns true only if the modal window is the parameter dialog with this title.
    shown = opened->windowTitle() == "Programm-Parameter";
    opened->PSHCANCEL();
  });
  child<QPushButton>("PSHPARAMETER")->click();
  EXPECT_TRUE(shown);
}

}  // namespace
