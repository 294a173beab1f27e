/*
 * Drives the tab pages of the converter window through real clicks and key strokes and checks what
 * each choice does to the labels, the arrows, the file names and the shared state. Each test calls
 * shown() first, since the other helpers work on the window it creates, and then selects a page,
 * which decides where child() looks for a control. A page reports a choice to the window, which
 * updates its labels, its start number and its buttons; confirming the start number then makes the
 * file names. Changing the page throws that away again, so choices have to be made after
 * selectPage.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <fstream>

#include "converter/window/norm_wnd.h"
#include "tests/converter/converter_fixture.h"

namespace {

using namespace converter_test;

struct NormWndPages : ConverterTest {
  // No start-up runs here, so the folders are set by hand, with the closing slash the start-up
  // would give them.
  NormWndPages() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
  }
  // Ends a window that was opened. The switch has to be raised before done(), or the close would
  // ask its question. The body runs before the members and the base are destroyed, so the context
  // and the folders are still there for the cleaning up.
  ~NormWndPages() override {
    if (!w) return;
    context.switches.closeWithoutQuestion = true;
    w->done(2);
  }
  // The window set up and shown, its target folder target, a project chosen and the tabs offered.
  converter::NORM_WND& shown() {
    // The function stands for the update notice; false means that it does not ask for the window
    // to be closed.
    w = std::make_unique<converter::NORM_WND>(nullptr, context, [] { return false; }, startTime);
    EXPECT_TRUE(w->SETUP());
    w->show();
    // Stands in for the target folder button. The folder is held twice, in the state and as the
    // text of TXT4, and both are set to the same value.
    w->state().displays.targetFolder = target.string() + "/";
    child<QLabel>("TXT4")->setText(QString::fromStdString(target.string() + "/"));
    // The project list needs an entry before SETALLRDB is called.
    child<QComboBox>("CMB1")->addItem(QStringLiteral("TEST1"));
    w->SETALLRDB();
    // Setting up may have shown prompts; the tests count their messages from here.
    t.prompter.clear();
    return *w;
  }
  // A control of the window, else of the page shown (the pages share their controls' names).
  template <class T>
  T* child(const char* name) {
    // The window's own controls win. For SLE1 or CHK11 this finds the window's control whichever
    // page is shown, while RDB1 comes from the current page. A name that both levels use, such as
    // FI1, has to be looked up on the page itself when the page's one is meant.
    T* found = w->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!found) found = w->TAB()->currentWidget()->findChild<T*>(QString::fromLatin1(name));
    // Records a failure but still returns null, so a caller that uses the result at once will
    // crash after this message.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) {
    auto* button = child<QAbstractButton>(name);
    // Qt ignores click() on a disabled button, which would let a test go on without the step it
    // relies on. The assertion ends just this helper, not the calling test.
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
  }
  void selectPage(int page) { w->TAB()->setCurrentIndex(page); }
  QString text(const char* name) { return child<QLabel>(name)->text(); }
  // The five output names from top to bottom, in the order of the marks CHK2 to CHK6.
  std::vector<QString> names() {
    std::vector<QString> out;
    for (const char* name : {"TXT5", "TXT6", "TXT7", "TXT8", "TXT9"}) out.push_back(text(name));
    return out;
  }
  void screenshot(const QString& file) {
    // Lets pending layout and paint events run, so that the picture shows the current state.
    QApplication::processEvents();
    const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(folder + "/" + file));
  }
  // Looks at the window alone, with no fallback to the page, because the pages use CHK names too.
  // Returns null when there is no such mark.
  QCheckBox* outputMark(const char* name) {
    return w->findChild<QCheckBox*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  }

  // Just a path: the folder is not created here, so a test decides whether it exists.
  fs::path target = t.dir / "Ziel";
  std::unique_ptr<converter::NORM_WND> w;
};

TEST_F(NormWndPages, TheInfoPageListsTheSteps) {
  shown();
  auto* info = w->TAB()->widget(0);
  EXPECT_EQ(info->objectName(), QStringLiteral("TAB1_PAGE0"));
  const auto texts = info->findChildren<QLabel*>();
  // One hint and seven steps. The hint is named 100 and step 7 is named 107.
  ASSERT_EQ(texts.size(), 8);
  EXPECT_EQ(info->findChild<QLabel*>("100")->text(),
            QStringLiteral("Hinweis: Achten Sie auf den grünen Pfeil, er wird Ihnen den Weg zur Dateierstellung weisen."));
  EXPECT_EQ(info->findChild<QLabel*>("107")->text(),
            QStringLiteral("7. Nach Anzeige der Dateinamen bestätigen Sie diese mit dem großen OK-Button."));
}

TEST_F(NormWndPages, TheRirePageShowsItsModelAndReportsToTheWindow) {
  shown();
  selectPage(1);
  auto* page = w->TAB()->widget(1);
  EXPECT_EQ(page->objectName(), QStringLiteral("TAB1_PAGE1"));
  EXPECT_EQ(page->findChild<QRadioButton*>("RDB1")->text(), QStringLiteral("RIRE- ELDANORM Version 2000 A"));
  EXPECT_TRUE(page->findChild<QRadioButton*>("RDB2")->isEnabled());
  EXPECT_FALSE(page->findChild<QRadioButton*>("RDB3")->isEnabled());
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK21")->isChecked());
  // Locked until a variant is chosen; the click on RDB2 below releases it.
  EXPECT_FALSE(page->findChild<QCheckBox*>("CHK1")->isEnabled());
  EXPECT_EQ(page->findChild<QCheckBox*>("CHK16")->toolTip(),
            QStringLiteral("Dateierweiterung auf .099 für separateReferenz- und Artikeldatei"));

  click("RDB2");
  EXPECT_TRUE(page->findChild<QRadioButton*>("RDB2")->isChecked());
  // Asked of the page and not through child(), because the window has an arrow FI1 of its own.
  EXPECT_FALSE(page->findChild<QLabel*>("FI1")->isHidden());
  EXPECT_EQ(text("TXT21"), QStringLiteral("0196"));
  EXPECT_EQ(text("TXT22"), QStringLiteral("NHT"));
  // Choosing a variant offers 001 as the start number, so the names can be made without typing.
  EXPECT_EQ(child<QLineEdit>("SLE1")->text(), QStringLiteral("001"));
  EXPECT_TRUE(child<QPushButton>("PSHEXT")->isEnabled());
  EXPECT_FALSE(child<QLabel>("FI5")->isHidden());
  // The upper limit follows from the four numbered ZVEHNORM files: 996 gives .996, .997, .998 and
  // .999, the last extension of three digits.
  EXPECT_EQ(text("TXT10"), QStringLiteral("3 stellige Startnummer für Datei-Erweiterung eingeben ( 001 bis 996 )\n"
                                          "bestehende Zahl ggf. mit EINGABE bestätigen"));

  // Ticking the bill of material fills the supplier box from GHKZ.DBF.
  click("CHK1");
  auto* suppliers = page->findChild<QComboBox*>("CMB2");
  EXPECT_TRUE(suppliers->isEnabled());
  ASSERT_EQ(suppliers->count(), 3);
  EXPECT_EQ(suppliers->currentIndex(), 0);
  // Ticked by the click on CHK1, not by the test.
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK12")->isChecked());
  EXPECT_TRUE(page->findChild<QLabel*>("FI1")->isHidden());
  // The label is put together from the options: NHT alone becomes NHTMEC with the bill of
  // material.
  EXPECT_EQ(text("TXT22"), QStringLiteral("NHTMEC"));
  // Only the first four characters are compared; the rest of the entry comes from the supplier's
  // record.
  EXPECT_EQ(w->state().CCMB2TEXT.substr(0, 4), "DXL ");
  // Emits the signal as a user's choice would, without moving the box itself. The index counts
  // from 0 and the state from 1, so index 2 arrives as 3.
  suppliers->activated(2);
  EXPECT_EQ(w->state().NCMB2ITEM, 3u);
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK24")->isEnabled());

  click("PSHEXT");
  // Four consecutive numbers for the first file group and the start number itself for the second.
  EXPECT_EQ(names(), (std::vector<QString>{"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM.001"}));
  for (const char* mark : {"CHK2", "CHK3", "CHK4", "CHK5", "CHK6"}) EXPECT_TRUE(outputMark(mark)->isChecked()) << mark;
  EXPECT_TRUE(child<QPushButton>("PSHOK")->isEnabled());
  EXPECT_FALSE(child<QLabel>("FI6")->isHidden());
  EXPECT_EQ(text("TXT10"), QStringLiteral("OK-Button betätigen."));
  // ALIST counts from 0, so entry 4 is the fifth name, shown in TXT9.
  EXPECT_EQ(w->state().ALIST[4], "ELDANORM.001");
  // The state goes by the number in the control's name: 6 is CHK6, the mark beside the fifth name.
  EXPECT_TRUE(w->state().checkBox(6));
  // The target folder holds none of these names, so no warning about existing files appears.
  EXPECT_TRUE(t.prompter.messages().empty());

  screenshot("norm_wnd_rire.png");
}

TEST_F(NormWndPages, TheDatanormPageChecksItsCodeAndReportsToTheWindow) {
  shown();
  // The settings write the factor with a decimal comma. The click on CHK19 at the end brings it to
  // the page and into the state unchanged.
  context.settings.BZFAKT = "1,500";
  selectPage(2);
  auto* page = w->TAB()->widget(2);
  EXPECT_EQ(page->objectName(), QStringLiteral("TAB1_PAGE2"));
  EXPECT_EQ(w->TAB()->tabText(2), QStringLiteral("DATANORM"));
  EXPECT_EQ(page->findChild<QCheckBox*>("CHK8")->text(),
            QStringLiteral("Artikelpreise  Nettopreise / markiert = Listenpreise"));
  EXPECT_EQ(page->findChild<QGroupBox*>("GRP5")->title(), QStringLiteral("zur Übernahme mehrerer Artikel-Lieferanten    "));
  EXPECT_EQ(page->findChild<QCheckBox*>("CHK26")->toolTip(), page->findChild<QCheckBox*>("CHK7")->toolTip());
  auto* code = page->findChild<QLineEdit*>("SLE2");
  EXPECT_EQ(code->toolTip(), QStringLiteral("Beachten Sie die Hinweise in der HILFE  F1-Taste"));
  EXPECT_EQ(code->text(), QStringLiteral("10"));
  // The code shows its default but cannot be edited before a variant is chosen.
  EXPECT_FALSE(code->isEnabled());
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK21")->isChecked());

  click("RDB1");
  EXPECT_EQ(text("TXT21"), QStringLiteral("DATA4"));
  EXPECT_EQ(text("TXT22"), QStringLiteral("TABZC"));
  ASSERT_TRUE(code->isEnabled());
  // Selected first, so that the typed digit replaces the 10 and is not appended to it.
  code->selectAll();
  // Refused while typing: one message, and the field and the state both go back to 10.
  QTest::keyClicks(code, "7");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Fehler");
  EXPECT_EQ(code->text(), QStringLiteral("10"));
  EXPECT_EQ(w->state().CDATATXTK, "10");
  code->selectAll();
  QTest::keyClicks(code, "4");
  // An accepted digit reaches the state at once, without leaving the field.
  EXPECT_EQ(w->state().CDATATXTK, "4");

  click("CHK1");
  EXPECT_EQ(text("TXT22"), QStringLiteral("TABZCJ"));
  EXPECT_EQ(text("TXT23"), QStringLiteral("ABZ"));
  EXPECT_EQ(page->findChild<QComboBox*>("CMB2")->count(), 3);
  // Ticked and locked together: with the supplier list in use the user cannot take this option
  // back.
  EXPECT_FALSE(page->findChild<QCheckBox*>("CHK12")->isEnabled());
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK12")->isChecked());
  EXPECT_TRUE(w->state().checkBox(26));
  // The code typed before survives the later click on an option.
  EXPECT_EQ(w->state().CDATATXTK, "4");
  click("CHK19");
  EXPECT_EQ(page->findChild<QLabel*>("TXT24")->text(), QStringLiteral("1,500"));
  // CBAUFAKTOR has two uses: here it takes the factor, on the CSV page the separator.
  EXPECT_EQ(w->state().CBAUFAKTOR, "1,500");
  screenshot("norm_wnd_datanorm.png");
}

TEST_F(NormWndPages, TheGaebPageDrivesTheBlankSuppressionSwitch) {
  shown();
  selectPage(3);
  auto* page = w->TAB()->widget(3);
  EXPECT_EQ(page->objectName(), QStringLiteral("TAB1_PAGE3"));
  EXPECT_EQ(page->findChild<QRadioButton*>("RDB23")->text(), QStringLiteral("GAEBXML - DA84"));
  EXPECT_EQ(page->findChild<QCheckBox*>("CHK15")->text(),
            QStringLiteral("Kurztext bis 245   / markiert = Infotext max.20 Zeichen"));
  EXPECT_EQ(page->findChild<QCheckBox*>("CHK16")->toolTip(),
            QStringLiteral("sortiert Leistungen in Folge der Ordnungszahlen, kumuliert die Mengen"));
  // Ticked from the outset, before any variant is chosen.
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK16")->isChecked());

  click("RDB13");
  click("CHK14");
  // The tick also sets this switch in the state, besides being recorded as check box 14 below.
  EXPECT_TRUE(w->state().suppressBlanks);
  EXPECT_EQ(text("TXT21"), QStringLiteral("GAEB 2000-DA84"));
  // Radio buttons too go by the number in their name, so 13 is RDB13.
  EXPECT_TRUE(w->state().button(13));
  EXPECT_TRUE(w->state().checkBox(14));
  screenshot("norm_wnd_gaeb.png");

  // Leaving the page and coming back resets it. The switch has to fall with the tick, or the next
  // output would suppress blanks without showing it.
  selectPage(2);
  selectPage(3);
  EXPECT_FALSE(w->state().suppressBlanks);
  click("RDB21");
  // After the reset the option is off but can be chosen again for the new variant.
  EXPECT_FALSE(page->findChild<QCheckBox*>("CHK14")->isChecked());
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK14")->isEnabled());
  EXPECT_EQ(text("TXT21"), QStringLiteral("GAEB XML-DA81"));
}

TEST_F(NormWndPages, TheCsvPageSendsItsSeparatorWithTheNextClick) {
  shown();
  selectPage(4);
  auto* page = w->TAB()->widget(4);
  EXPECT_EQ(page->objectName(), QStringLiteral("TAB1_PAGE4"));
  EXPECT_EQ(page->findChild<QCheckBox*>("CHK15")->text(),
            QStringLiteral("Kurztext bis 245 / markiert= Infotext max.20 Zeichen "));
  auto* separator = page->findChild<QLineEdit*>("SLE3");
  EXPECT_EQ(separator->text(), QStringLiteral(";"));
  EXPECT_FALSE(separator->isEnabled());

  // The first variant keeps the separator read-only; the second one lets the user change it.
  click("RDB1");
  EXPECT_EQ(text("TXT21"), QStringLiteral("ANSI_CSV_LPos"));
  EXPECT_TRUE(separator->isReadOnly());
  click("RDB2");
  ASSERT_TRUE(separator->isEnabled());
  EXPECT_FALSE(separator->isReadOnly());
  separator->selectAll();
  QTest::keyClicks(separator, ",");
  // Typing alone does not report the new separator, so the state still holds the old one.
  EXPECT_EQ(w->state().CBAUFAKTOR, ";");
  // The click on another control carries the typed separator along; from here on the state holds
  // the comma.
  click("CHK10");
  EXPECT_EQ(w->state().CBAUFAKTOR, ",");
  EXPECT_EQ(text("TXT21"), QStringLiteral("CSV-Suchbaum"));
  screenshot("norm_wnd_csv.png");
}

TEST_F(NormWndPages, TheArticlePageOffersItsOutputsWithTheSupplierList) {
  shown();
  selectPage(5);
  // Selecting this page shows a notice of its own, which must not count below.
  t.prompter.clear();
  auto* page = w->TAB()->widget(5);
  EXPECT_EQ(page->objectName(), QStringLiteral("TAB1_PAGE5"));
  EXPECT_EQ(page->findChild<QRadioButton*>("RDB4")->toolTip(),
            QStringLiteral("Warengruppendatei zu den Artikeln als DATANORM.WRG ausgeben"));
  // This output needs a supplier, so the list is filled and released.
  click("RDB3");
  EXPECT_EQ(text("TXT21"), QStringLiteral("DATPREIS"));
  auto* suppliers = page->findChild<QComboBox*>("CMB2");
  EXPECT_EQ(suppliers->count(), 3);
  EXPECT_TRUE(suppliers->isEnabled());
  click("CHK15");
  click("CHK14");
  EXPECT_TRUE(t.prompter.messages().empty());
  // This click on CHK15 is answered with an error, and the box ends up ticked on the page and in
  // the state alike. The two must agree, since the output goes by the state.
  click("CHK15");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Fehler");
  EXPECT_TRUE(page->findChild<QCheckBox*>("CHK15")->isChecked());
  EXPECT_TRUE(w->state().checkBox(15));
  click("RDB4");
  // The product group file has the fixed name DATANORM.WRG, so its extension takes the place of a
  // start number.
  EXPECT_EQ(child<QLineEdit>("SLE1")->text(), QStringLiteral("WRG"));
  EXPECT_FALSE(suppliers->isEnabled());
  // Locking the list does not clear the supplier already recorded in the state.
  EXPECT_EQ(w->state().CCMB2TEXT.substr(0, 4), "DXL ");
  screenshot("norm_wnd_articles.png");
}

TEST_F(NormWndPages, ChangingThePageEmptiesTheNamesAndTheArticlePageAlwaysWarns) {
  shown();
  // Names are made on the RIRE page first, so that there is something to be emptied.
  selectPage(1);
  click("RDB1");
  click("PSHEXT");
  ASSERT_EQ(text("TXT5"), QStringLiteral("ZVEHNORM.001"));
  // Leaves the notice of the article page as the one message to be counted.
  t.prompter.clear();
  selectPage(5);
  EXPECT_EQ(text("TXT5"), QString());
  EXPECT_EQ(text("TXT21"), QString());
  EXPECT_EQ(child<QLineEdit>("SLE1")->text(), QString());
  // Both buttons go off with the names: without a variant there is nothing to confirm or to write.
  EXPECT_FALSE(child<QPushButton>("PSHOK")->isEnabled());
  EXPECT_FALSE(child<QPushButton>("PSHEXT")->isEnabled());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Artikel-Daten dieses TAB's werden immer komplett ausgegeben, unabhängig vom gewählten Projekt.");
  // The RIRE page was reset: its variant is gone.
  EXPECT_FALSE(w->TAB()->widget(1)->findChild<QRadioButton*>("RDB1")->isChecked());
  // The reset clears the choice but not the offer, so the variant can be chosen again on return.
  EXPECT_TRUE(w->TAB()->widget(1)->findChild<QRadioButton*>("RDB1")->isEnabled());
}

// A ticked option clears the output marks until the start number is confirmed again: "OK" goes with them.
TEST_F(NormWndPages, AnOptionTickedAfterTheNamesDisablesOkUntilTheNamesAreMadeAgain) {
  shown();
  selectPage(1);
  click("RDB2");
  click("PSHEXT");
  EXPECT_TRUE(child<QPushButton>("PSHOK")->isEnabled());
  EXPECT_TRUE(outputMark("CHK2")->isChecked());
  // Changes an option after the names were made. Names and options would no longer belong
  // together, hence the marks are taken back.
  click("CHK21");
  EXPECT_FALSE(outputMark("CHK2")->isChecked());
  EXPECT_FALSE(child<QPushButton>("PSHOK")->isEnabled());
  // The button for the start number stays usable, which click() itself asserts, so one more click
  // makes the names anew.
  click("PSHEXT");
  EXPECT_TRUE(outputMark("CHK2")->isChecked());
  EXPECT_TRUE(child<QPushButton>("PSHOK")->isEnabled());
}

TEST_F(NormWndPages, TypedStartNumbersOfThreeDigitsBelow997MakeTheNames) {
  shown();
  selectPage(1);
  click("RDB2");
  click("CHK1");
  auto* start = child<QLineEdit>("SLE1");
  // Choosing the variant has filled in 001, which must go before typing.
  start->clear();
  // Two digits do not make names by themselves; the small button takes them and pads 12 to 012.
  QTest::keyClicks(start, "12");
  EXPECT_EQ(text("TXT5"), QString());
  EXPECT_FALSE(child<QPushButton>("PSHOK")->isEnabled());
  click("PSHEXT");
  EXPECT_EQ(text("TXT5"), QStringLiteral("ZVEHNORM.012"));

  QTest::keyClicks(start, "3");  // "123"
  // The third digit makes the names without a click.
  EXPECT_EQ(names(), (std::vector<QString>{"ZVEHNORM.123", "ZVEHNORM.124", "ZVEHNORM.125", "ZVEHNORM.126", "ELDANORM.123"}));
  EXPECT_TRUE(child<QPushButton>("PSHOK")->isEnabled());
  // 997 would need 997 to 1000, and 1000 no longer fits into three digits.
  start->setText(QStringLiteral("997"));
  EXPECT_FALSE(child<QPushButton>("PSHOK")->isEnabled());
  // The refused number leaves the names of 123 standing, but OK is off, so they cannot be used by
  // mistake.
  EXPECT_EQ(text("TXT5"), QStringLiteral("ZVEHNORM.123"));
  // The small OK takes it without the check.
  start->setText(QStringLiteral("999"));
  click("PSHEXT");
  // TXT8 is the fourth name: 999 + 3 = 1002, an extension of four digits.
  EXPECT_EQ(text("TXT8"), QStringLiteral("ZVEHNORM.1002"));
}

TEST_F(NormWndPages, ExistingFilesAreWarnedAboutAndTheServiceModeOffersTheHeaderData) {
  // Set before the window is built, since setting up decides whether the service options are
  // shown.
  context.settings.maintainerMode = true;
  fs::create_directories(target);
  // Has the first name that start number 001 will produce, so exactly one file is in the way.
  std::ofstream(target / "ZVEHNORM.001") << "alt";
  shown();
  EXPECT_FALSE(child<QCheckBox>("CHK11")->isEnabled());
  selectPage(1);
  click("RDB1");
  EXPECT_FALSE(child<QCheckBox>("CHK11")->isHidden());
  EXPECT_TRUE(child<QCheckBox>("CHK11")->isEnabled());
  click("CHK1");
  // This is the window's CHK12, not the box of the same name on the RIRE page: child() prefers the
  // window. It stays hidden until CHK10 is ticked.
  EXPECT_TRUE(child<QCheckBox>("CHK12")->isHidden());
  click("CHK10");
  EXPECT_FALSE(child<QCheckBox>("CHK12")->isHidden());
  click("CHK12");
  click("CHK11");
  EXPECT_TRUE(w->state().extraInfo);
  EXPECT_TRUE(w->state().htmlTags);
  EXPECT_EQ(text("TXT23"), QStringLiteral("IHPTZ"));
  t.prompter.clear();
  click("PSHEXT");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Achtung !");
  // Compares the sentence with the count of 1 and leaves out the rest of the text.
  EXPECT_EQ(t.prompter.messages()[0].text.substr(0, 36), "Im Zielpfad befindet sich 1 Datei/en");
  EXPECT_EQ(text("TXT10"), QStringLiteral("gegebenenfalls Vorlaufsatz-Daten editieren,\nOK-Button betätigen."));
  // The header data can be edited once the names are made, as the hint above says.
  EXPECT_TRUE(child<QPushButton>("PUSHVK")->isEnabled());
}

TEST_F(NormWndPages, TheTargetFolderButtonKeepsOrChoosesTheFolder) {
  shown();
  const std::string folder = target.string() + "/";
  // Yes to the question whether the folder shown is to be kept.
  t.prompter.answer(true);
  click("PSHDATEI");
  // The data folder holds no project yet: the project list says so and stays off.
  EXPECT_EQ(captions(t.prompter), (std::vector<std::string>{"Auswahl Zielpfad", "Hinweis", "Projektdaten"}));
  EXPECT_FALSE(child<QComboBox>("CMB1")->isEnabled());
  // The fixture does not create the folder, so the button has made it; the second prompt,
  // "Hinweis", announced that.
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(text("TXT4").toStdString(), folder);
  EXPECT_EQ(text("TXT10"), QStringLiteral("Projekt wählen oder neu anlegen"));
  // The arrow moves on from the folder to the project.
  EXPECT_FALSE(child<QLabel>("FI2")->isHidden());
  EXPECT_TRUE(child<QLabel>("FI1")->isHidden());
  EXPECT_TRUE(child<QPushButton>("PUSHPROJEKT")->isEnabled());
  // A folder alone does not open the tabs; a project has to be chosen as well.
  EXPECT_FALSE(w->TAB()->isEnabled());
  EXPECT_EQ(w->TAB()->currentIndex(), 0);
  // The article page needs no project: its outputs are offered with the tabs.
  EXPECT_TRUE(w->TAB()->widget(5)->findChild<QRadioButton*>("RDB1")->isEnabledTo(w->TAB()));
  // The tabs are disabled as a whole, so isEnabled() would be false on each page. Asking relative
  // to the tab widget shows the state set on the button and its page.
  EXPECT_FALSE(w->TAB()->widget(4)->findChild<QRadioButton*>("RDB1")->isEnabledTo(w->TAB()));

  // No, then a folder that cannot be made and a cancelled second dialog: nothing is shown.
  t.prompter.clear();
  t.prompter.answer(false);
  // Two levels are missing, and just one can be made, so this choice fails and a second dialog
  // follows.
  t.prompter.choose(t.dir / "fehlt" / "tief");
  t.prompter.choose(std::nullopt);
  click("PSHDATEI");
  EXPECT_EQ(text("TXT4"), QString());
  EXPECT_EQ(text("TXT10"), QStringLiteral("Ordner für Ziel Dateien wählen/bestätigen oder neu anlegen"));
  EXPECT_FALSE(child<QLabel>("FI1")->isHidden());
  // The choice is stored before the folder is made, so it remains in the settings although making
  // it failed.
  EXPECT_EQ(stored("OutQuellPath"), (t.dir / "fehlt/tief/").string());

  // With nothing shown the dialog opens at once.
  t.prompter.clear();
  t.prompter.choose(target);
  click("PSHDATEI");
  EXPECT_EQ(text("TXT4").toStdString(), folder);
  // The question whether to keep the folder is left out, because no folder is shown that could be
  // kept.
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{"Projektdaten"});
}

}  // namespace
