/*
 * Tests the article window in its two roles: opened from the main menu, where it opens and closes
 * the tables itself, and opened by an owner for one record, where the tables belong to the opener.
 * SETUP picks the role from its arguments, and this decides which controls are visible and whether
 * the number can be typed. The searches and browse buttons then move the article position, which
 * the tests read back through NSATZ. Owners made for the tests record what the window passes to
 * them, while links and messages end up in the launcher and the prompter.
 */
#include "viewer/article/mat_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/article/article_lookup.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/position_owner_stub.h"

namespace {

using common::MessageKind;

// The link editor as the article window sees it: it takes a handed-over article.
class LinkEditorStub : public QWidget, public ui::ChildRegistry {
  Q_OBJECT

 public:
  // Holds the list from the latest call, so the hand-over test can compare content and order.
  QStringList merged;

 public slots:
  // As a slot it can be called by name through Qt's meta-object system. That needs Q_OBJECT, and
  // since the class is defined in a .cpp file, the moc include at the end as well.
  void MERGE(const QStringList& article) { merged = article; }
};

class MatWndTest : public ::testing::Test {
 protected:
  MatWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    context.setLauncher(launcher);
    // The 1 percent rule is on by default in these tests; the expected surcharge amounts depend on
    // it.
    context.settings.RohBezug = true;
  }
  ~MatWndTest() override {
    // The window has to go while its tables and its owner still exist, so it is released before
    // the tables are closed.
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // The window of the main menu after its set-up; null when it refused.
  viewer::MAT_WND* openMenu() {
    // The new window is constructed before the assignment destroys the previous one, and SETUP
    // runs after that. A test that opens twice calls PSHCANCEL in between, which also closes the
    // tables of a menu window.
    window = std::make_unique<viewer::MAT_WND>(nullptr, context);
    if (!window->SETUP(0, true)) window.reset();
    return window.get();
  }
  // The window opened by owner for one record, the tables open as an opener has them.
  viewer::MAT_WND* openRecord(QWidget* owner, std::uint32_t recno, bool transfer = false) {
    // In record mode the window expects open tables. They are opened only when they are not open
    // yet, so the helper can also be called after a menu window has closed them.
    if (!common::SERVER_OK(context.tables.A_Server)) {
      EXPECT_TRUE(common::article::openArticleTables(t.prompter, context));
    }
    window = std::make_unique<viewer::MAT_WND>(owner, context);
    if (!window->SETUP(recno, false, transfer)) window.reset();
    return window.get();
  }

  QString text(const char* name) const {
    QWidget* control = window->findChild<QWidget*>(name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    ADD_FAILURE() << name;
    return {};
  }
  QWidget* control(const char* name) const { return window->findChild<QWidget*>(name); }
  QCheckBox* box(const char* name) const { return window->findChild<QCheckBox*>(name); }
  // Setting the text triggers the same reaction as typing, including the search that starts by
  // itself for some suppliers.
  void type(const QString& number) { window->findChild<QLineEdit*>("SLE7")->setText(number); }
  void chooseSupplier(int index) {
    auto* suppliers = window->findChild<QComboBox*>("CMB8");
    suppliers->setCurrentIndex(index);
    // The window reacts to a choice by the user, and setCurrentIndex() alone does not emit that
    // signal.
    emit suppliers->activated(index);
  }
  // This is a copy of everything recorded so far. It does not empty the prompter, so tests clear
  // it where they count again.
  std::vector<testing_support::RecordedMessage> messages() const { return t.prompter.messages(); }
  // Looks for an exact pair of caption and text anywhere in the record, so other messages before
  // or after it do not matter.
  bool told(const std::string& caption, const std::string& message) const {
    for (const auto& m : t.prompter.messages()) {
      if (m.caption == caption && m.text == message) return true;
    }
    return false;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingLauncher launcher;
  // Owners outlive the window, which they would otherwise delete as their child.
  testing_support::PositionOwnerStub owner;
  LinkEditorStub editor;
  std::unique_ptr<viewer::MAT_WND> window;
};

TEST_F(MatWndTest, MenuModeShowsTheStartSuppliersFirstArticle) {
  context.settings.rawMaterials.quotations[0].quotation = 650;
  ASSERT_NE(openMenu(), nullptr);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(window->windowTitle(), "Materialanzeige > Satz 1");
  EXPECT_TRUE(text("CMB8").startsWith("DXL  <> Original-Daten der DXL"));
  EXPECT_EQ(window->findChild<QComboBox*>("CMB8")->count(), 4);
  EXPECT_TRUE(control("TXT104")->isHidden());
  EXPECT_FALSE(control("PSHVERGLEICH")->isHidden());
  EXPECT_TRUE(control("PSHSEND")->isHidden());
  EXPECT_EQ(text("SLE7"), "100001");
  EXPECT_FALSE(window->findChild<QLineEdit*>("SLE7")->isReadOnly()) << "the number edit is open for input";
  EXPECT_TRUE(window->findChild<QLineEdit*>("SLE1")->isReadOnly());
  EXPECT_EQ(text("SLE1"), "Mantelleitung");
  EXPECT_EQ(text("SLE8"), "4006381333931");
  EXPECT_EQ(text("TXT103").trimmed(), "NYM3X15");
  EXPECT_EQ(text("TXT103").size(), 35) << "as stored";
  EXPECT_EQ(text("CMB2"), "M");
  EXPECT_EQ(text("CMB1"), "Ring");
  EXPECT_EQ(text("CMB3"), "1");
  EXPECT_EQ(text("SLE6"), "12,34");
  EXPECT_EQ(text("TXT121"), "10");
  EXPECT_EQ(text("TXT122"), "1,23");
  EXPECT_EQ(text("CMB4"), "CU");
  EXPECT_EQ(text("SLE10"), "1200");
  EXPECT_EQ(text("SLE11"), "150");
  EXPECT_EQ(text("TXT153"), "650");
  // The quotation plus 1 percent less the basis is 650 * 1.01 - 150 = 506.5 per 100 kg. For 1200
  // grams that makes 6.078, shown as 6,08.
  EXPECT_EQ(text("TXT154"), "6,08") << "the 1 % rule is on";
  EXPECT_EQ(text("TXT117"), "       6,08");
  // The price agrees with adding the rounded amounts: 12,34 less the discount of 1,23 plus 6,08 is
  // 17,19. Carrying the unrounded values through would give 17,18. The leading blanks fill the
  // text to eleven characters.
  EXPECT_EQ(text("TXT118"), "      17,19");
  EXPECT_EQ(text("TXT130"), "      17,19");
  EXPECT_EQ(text("TXT112"), "EUR");
  EXPECT_EQ(text("TXT119"), "Datenersteller Eckpreis");
  EXPECT_EQ(text("TXT155"), "12,500");
  EXPECT_EQ(text("TXT60"), "");
  EXPECT_TRUE(control("PSHGOOGLE")->isEnabled());
  EXPECT_TRUE(control("PSHINFO")->isEnabled());
  EXPECT_TRUE(control("PSHURL")->isEnabled());
  EXPECT_FALSE(control("PSHEDIT")->isEnabled()) << "not in maintainer mode";
  EXPECT_TRUE(control("PSHVERGLEICH")->isEnabled()) << "more than one supplier";
  EXPECT_EQ(window->NROHSATZ(), 1u);

  // Ending the window closes every global table.
  window->PSHCANCEL();
  EXPECT_TRUE(messages().empty());
  for (const common::TableObject* table : {&context.tables.A_Server, &context.tables.C_Server,
                                           &context.tables.E_Server, &context.tables.Z_Server}) {
    EXPECT_FALSE(common::SERVER_OK(*table));
  }
}

TEST_F(MatWndTest, SetUpRefusals) {
  // The switch is read by SETUP, which refuses with a message; openMenu() then returns null.
  context.switches.billOfMaterial = false;
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_TRUE(told("Daten", "keine Stückliste vorhanden !"));

  context.switches.billOfMaterial = true;
  t.prompter.clear();
  context.settings.StartGH = "9";
  ASSERT_NE(openMenu(), nullptr) << "a start supplier past the list takes the first";
  EXPECT_EQ(text("CMB8").left(4), "DXL ");
  // Cancelling closes the tables, so the next menu window starts from the same state as the first.
  window->PSHCANCEL();

  // This supplier is in the list but has no article. The window still opens, with empty fields and
  // the position behind the last of five records, hence Satz 6.
  context.settings.StartGH = "4";
  ASSERT_NE(openMenu(), nullptr);
  EXPECT_EQ(window->windowTitle(), "Materialanzeige > Satz 6") << "no article: the position after the last";
  EXPECT_EQ(text("SLE1"), "");
  EXPECT_EQ(text("TXT118"), "");
}

TEST_F(MatWndTest, TypeAheadForThePublishersNumbers) {
  ASSERT_NE(openMenu(), nullptr);
  // For this supplier the search starts by itself at the sixth character. Five leave the shown
  // article alone; six are taken as a prefix, and the field is then filled with the complete
  // number found.
  type("20000");
  EXPECT_EQ(text("SLE1"), "Mantelleitung") << "five characters do nothing";
  type("200001");
  EXPECT_EQ(window->NSATZ(), 3u);
  EXPECT_EQ(text("SLE7"), "2000010") << "the full number of the first article of the prefix";
  EXPECT_EQ(text("TXT60"), "Prüfziffer falsch");
  EXPECT_FALSE(control("PSHGOOGLE")->isEnabled());
  EXPECT_EQ(text("TXT155"), "0,00") << "a reference without construction time";
  EXPECT_TRUE(control("PSHNEXT")->isEnabled()) << "the publisher's last article is followed by the next supplier's";

  window->PSHBACK();
  EXPECT_EQ(window->NSATZ(), 2u);
  // A failed search clears the fields but keeps the position at record 2, so PSHNEXT leads to
  // record 3.
  type("999999");
  EXPECT_TRUE(told("VUZE-Nummer", "Nummer DXL 999999 nicht gefunden !"));
  EXPECT_EQ(text("SLE1"), "");
  EXPECT_EQ(text("SLE7"), "");
  EXPECT_FALSE(control("PSHINFO")->isEnabled());
  window->PSHNEXT();
  EXPECT_EQ(window->NSATZ(), 3u) << "browsing goes on from the article shown before";
}

TEST_F(MatWndTest, OtherSuppliersSearchWithOk) {
  ASSERT_NE(openMenu(), nullptr);
  // Choosing a supplier moves straight to its first article, here record 4.
  chooseSupplier(1);
  EXPECT_EQ(window->NSATZ(), 4u) << "the supplier's first article";
  EXPECT_EQ(text("TXT60"), "");
  // The search button needs five characters: A100 leaves it disabled, A1000 enables it. PSHCR
  // itself has no such limit, so a direct call finds A10001 from just A1.
  type("A100");
  EXPECT_FALSE(control("PSHCR")->isEnabled());
  type("A1000");
  EXPECT_TRUE(control("PSHCR")->isEnabled());
  type("A1");
  window->PSHCR();
  EXPECT_EQ(text("SLE7"), "A10001") << "Enter searches with any text";
  EXPECT_FALSE(control("PSHSTART")->isEnabled());
  EXPECT_TRUE(control("PSHNEXT")->isEnabled());
  type("ZZ");
  window->PSHCR();
  EXPECT_TRUE(told("GH-Nummer", "Nummer AB1 ZZ nicht gefunden !"));
  EXPECT_EQ(text("SLE1"), "");

  t.prompter.clear();
  // A supplier without articles locks browsing and options, but cancelling and typing a number
  // must stay possible, or the user could not get on.
  chooseSupplier(3);
  EXPECT_TRUE(told("Hinweis", "Dieser Lieferant hat keinen Datenbestand !"));
  EXPECT_FALSE(control("PSHNEXT")->isEnabled());
  EXPECT_FALSE(control("CHK1")->isEnabled());
  EXPECT_TRUE(control("PSHCANCEL")->isEnabled());
  EXPECT_FALSE(window->findChild<QLineEdit*>("SLE7")->isReadOnly());

  chooseSupplier(2);
  // PSHEND and PSHSTART run through the articles of all suppliers in the order of supplier and
  // number, not of records. The end is record 5, and the start is record 4, which belongs to
  // another supplier than the one just chosen. The supplier box therefore has to follow the
  // article.
  window->PSHEND();
  EXPECT_EQ(window->NSATZ(), 5u);
  EXPECT_FALSE(control("PSHEND")->isEnabled());
  EXPECT_TRUE(control("PSHSTART")->isEnabled());
  window->PSHSTART();
  EXPECT_EQ(window->NSATZ(), 4u) << "the first record by supplier and number";
  EXPECT_EQ(text("CMB8").left(4), "AB1 ") << "the shown article's supplier is selected";
}

TEST_F(MatWndTest, RecordModeAndTheListPriceNotice) {
  // Record 5 is fixed by the caller, so everything that leads to another article is hidden and the
  // number is read-only.
  ASSERT_NE(openRecord(&owner, 5), nullptr);
  for (const char* hidden : {"CMB8", "PSHSUCH", "PSHGRUPPE", "PSHEDIT", "PSHSAVE", "PSHSTART", "PSHBACK", "PSHNEXT",
                             "PSHEND", "PSHVERGLEICH"}) {
    EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
  }
  EXPECT_FALSE(control("TXT104")->isHidden());
  EXPECT_EQ(text("TXT104"), "GH01");
  EXPECT_TRUE(window->findChild<QLineEdit*>("SLE7")->isReadOnly());

  const std::string notice =
      "Der rohstoffhaltige Artikel gehört zum Datenbestand eines Original-Großhändlers.\r\n"
      "Es kann sein, dass in den Listenpreis bereits vom GH der Rohstoffzuschlag eingerechnet wurde.\r\n"
      "Damit ergibt sich dann eine doppelte Berechnung.\r\n"
      "Beachten Sie dann nur den Preis ohne Rohstoffanteil.";
  // With this setting, ticking the list price also ticks and unlocks CHK2, which blanks the
  // surcharge amount. Unticking takes both back. The notice appears on either change, so two
  // messages are expected.
  context.settings.NoRoLiPr = true;
  box("CHK1")->click();
  EXPECT_EQ(text("SLE6"), "15,00");
  EXPECT_EQ(text("TXT119"), "Datenersteller Listenpreis (Brutto)");
  EXPECT_TRUE(box("CHK2")->isChecked());
  EXPECT_TRUE(box("CHK2")->isEnabled());
  EXPECT_EQ(text("TXT117"), "") << "no surcharge while 131 is ticked";
  box("CHK1")->click();
  EXPECT_FALSE(box("CHK2")->isChecked());
  EXPECT_FALSE(box("CHK2")->isEnabled());
  ASSERT_EQ(messages().size(), 2u) << "on ticking and on unticking";
  EXPECT_EQ(messages()[0].caption, "Hnweis Rohstoff");
  EXPECT_EQ(messages()[1].text, notice);

  // The 1 % rule is stored and the position window told.
  box("CHK3")->click();
  EXPECT_FALSE(context.settings.RohBezug);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "RohBezug"), "FALSE");
  EXPECT_EQ(owner.ruleChanged, 1);

  // Enter keeps the shown article.
  t.prompter.clear();
  const QString number = text("SLE7");
  ASSERT_FALSE(number.isEmpty());
  // Return would start a search in menu mode. Here it must neither search nor report anything, and
  // the record stays the same.
  QTest::keyClick(window->findChild<QLineEdit*>("SLE7"), Qt::Key_Return);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(window->NSATZ(), 5u);
  EXPECT_EQ(text("SLE7"), number);

  window->PSHCANCEL();
  // The opener goes on working with the tables, so a record window must not close them when it
  // ends.
  EXPECT_TRUE(common::SERVER_OK(context.tables.A_Server)) << "the opener's tables stay open";
}

TEST_F(MatWndTest, RecordZeroIsSetUpLikeTheMenu) {
  // Record 0 names no article, so the supplier choice is shown and the first article appears, as
  // from the menu. The window still counts as opened by an owner: the comparison is hidden, and
  // the tables stay open after PSHCANCEL.
  ASSERT_NE(openRecord(&owner, 0), nullptr);
  EXPECT_FALSE(window->menuMode());
  EXPECT_FALSE(control("CMB8")->isHidden());
  EXPECT_TRUE(control("PSHVERGLEICH")->isHidden());
  EXPECT_EQ(window->NSATZ(), 1u);
  window->PSHCANCEL();
  EXPECT_TRUE(common::SERVER_OK(context.tables.A_Server));
}

TEST_F(MatWndTest, HandOverDescriptionAndLinks) {
  // The third argument asks for the hand-over, which makes PSHSEND visible. The owner is the
  // editor here because it has the MERGE slot.
  ASSERT_NE(openRecord(&editor, 1, true), nullptr);
  EXPECT_FALSE(control("PSHSEND")->isHidden());

  QString shown;
  // PSHINFO blocks in a modal viewer, so the text is read from a timer set beforehand. Closing the
  // viewer lets the call return.
  QTimer::singleShot(0, [&] {
    if (QWidget* viewer = QApplication::activeModalWidget()) {
      shown = viewer->findChild<QPlainTextEdit*>()->toPlainText();
      viewer->close();
    }
  });
  window->PSHINFO();
  EXPECT_TRUE(shown.startsWith("Erweiterte Beschreibung:")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("* unbekannte Textquelle: kann undefinierte Zeichen enthalten. *"));
  EXPECT_TRUE(shown.endsWith("KabelLeitung"));

  // Opening a link is preceded by a question, so the answer is queued first. The same holds for
  // the web search below, which uses the article's GTIN as its search term.
  t.prompter.answer(true);
  window->PSHURL();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].caption, "Wichtiger Hinweis");
  EXPECT_EQ(launcher.links, std::vector<std::string>{"https://example.org/a"});

  t.prompter.answer(true);
  window->PSHGOOGLE();
  EXPECT_EQ(launcher.links.back(), "https://www.google.com/search?q=4006381333931");
  EXPECT_FALSE(control("PSHGOOGLE")->isEnabled());

  window->PSHSEND();
  // The order is fixed, since the list carries no field names: GTIN, type, number and the two text
  // lines.
  EXPECT_EQ(editor.merged, (QStringList{"4006381333931", "NYM3X15", "100001", "Mantelleitung", "NYM-J 3x1,5"}));
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MatWndTest, AnAddressThatIsNoWebLinkIsNotOpened) {
  ASSERT_NE(openRecord(&owner, 2), nullptr);
  EXPECT_EQ(text("TXT155"), "3,000") << "found through the GTIN";
  // No answer is queued, because the address is rejected before any question and the launcher is
  // never called.
  window->PSHURL();
  EXPECT_TRUE(told("Hinweis", "Die Adresse ist kein http- oder https-Link und wird nicht geöffnet."));
  EXPECT_TRUE(launcher.nothingStarted());
  // Neither zero nor text names a record, so both calls leave the shown article 100002 in place.
  window->ARTIKELANSLE("0");
  window->ARTIKELANSLE("abc");
  EXPECT_EQ(text("SLE7"), "100002");
}

TEST_F(MatWndTest, ControlOperationsSkipMissingNumbers) {
  ASSERT_NE(openMenu(), nullptr);
  window->CLEAR();
  EXPECT_EQ(text("TXT118"), "");
  EXPECT_EQ(text("SLE1"), "");
  EXPECT_FALSE(control("CMB2")->isEnabled());
  EXPECT_FALSE(window->findChild<QLineEdit*>("SLE7")->isReadOnly());
  EXPECT_EQ(text("TXT200"), "das Rohstoffgewicht (Gramm) bezieht sich auf die Preiseinheit");
  // The call covers the numbers 1 to 7 of one kind of control. Numbers in the range without a
  // control are passed over, and CMB2, disabled by CLEAR, becomes enabled again.
  window->CLEARCONTROL(1, 7, "cmb", true, false);
  EXPECT_TRUE(control("CMB2")->isEnabled()) << "names compare without regard to case";
  EXPECT_TRUE(control("CMB8")->isEnabled());
}

TEST_F(MatWndTest, Screenshots) {
  context.settings.rawMaterials.quotations[0].quotation = 650;
  ASSERT_NE(openMenu(), nullptr);
  window->show();
  const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(window->grab().save(folder + "/mat_wnd_menu.png"));
  // The menu window closes the tables here, and openRecord() opens them again for the second
  // picture.
  window->PSHCANCEL();
  ASSERT_NE(openRecord(&owner, 5), nullptr);
  window->show();
  EXPECT_TRUE(window->grab().save(folder + "/mat_wnd_record.png"));
}

}  // namespace

#include "mat_wnd_test.moc"
