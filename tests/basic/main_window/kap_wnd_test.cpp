/*
 * Drives the main window KAP_WND through its public methods and its named child widgets. The
 * fixture points one shared context at the data and temp folders, window() builds a window on it,
 * and SETUP has to succeed before a test relies on open tables or a filled tree. Questions and
 * notices land in t.prompter, where tests preset the answer and read the messages back. The
 * fixture starts with closeWithoutQuestion off, so a test that ends with done(2) turns it on
 * first.
 */
#include "basic/main_window/kap_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "common/catalog/dat_create.h"
#include "common/strings/date.h"
#include "common/tables/table_objects.h"
#include "tests/basic/basic_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/update_timer_cases.h"

namespace {

using namespace basic_test;

struct KapWnd : BasicTest {
  KapWnd() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
    context.switches.closeWithoutQuestion = false;
  }
  std::unique_ptr<basic::KAP_WND> window() {
    // The comma expression counts the call, then returns noticeCloses as it stands at that moment.
    // The lambda captures this, so a window must not outlive the fixture.
    return std::make_unique<basic::KAP_WND>(nullptr, context, [this] { return ++notices, noticeCloses; }, startTime);
  }
  template <class T>
  T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void emptyTable(const char* name) {
    // Index and memo file go too, so the new table starts without leftovers; remove merely returns
    // false where a file is absent.
    for (const char* extension : {".DBF", ".CDX", ".FPT"}) fs::remove(data / (std::string(name) + extension));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(common::catalog::DAT_CREATE(t.prompter, context, {}, data / name, false)) << name;
    t.prompter.clear();
  }
  int notices = 0;
  bool noticeCloses = false;
};

TEST_F(KapWnd, SetUpOpensTheTablesFillsTheTreeAndIsPhotographed) {
  setting("MergeVPText", "true");
  // Not every affirmative word counts: "true" sets CHK1, while "yes" leaves CHK2 clear.
  setting("Kurztext", "yes");
  // Differs from what set-up leaves behind, 2 and true, so the later checks prove that SETUP
  // overwrote both values.
  context.settings.Nachkomma = 4;
  context.settings.RohBezug = false;
  auto w = window();
  ASSERT_TRUE(w->SETUP()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{});
  EXPECT_EQ(w->windowTitle().toStdString(), "QOR-Rozez * Version 24/04/13 * aktueller Pfad = " + data.string() + "/");
  EXPECT_EQ(context.settings.Nachkomma, 2);
  EXPECT_TRUE(context.settings.RohBezug);
  EXPECT_TRUE(child<QCheckBox>(*w, "CHK1")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(*w, "CHK2")->isChecked());
  // No position is shown yet, so the boxes and buttons stay disabled, even CHK1 with its check
  // mark.
  for (const char* off : {"CHK1", "CHK2", "CHK3", "CHK4", "PSHCLIP", "PSHCSV"}) {
    EXPECT_FALSE(child<QWidget>(*w, off)->isEnabled()) << off;
  }
  for (auto* table : {&context.tables.H_Server, &context.tables.P_Server, &context.tables.M_Server,
                      &context.tables.G_Server, &context.tables.Z_Server}) {
    EXPECT_TRUE(common::SERVER_OK(*table));
  }
  auto* tree = child<QTreeWidget>(*w, "TREEVIEW1");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_GT(tree->topLevelItem(0)->childCount(), 0);

  w->show();
  QApplication::processEvents();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(w->grab().save(folder + "/basic_kap_wnd.png"));
  context.switches.closeWithoutQuestion = true;
  w->done(2);
}

TEST_F(KapWnd, TheTemporaryBillHasTheEditionsOwnThirtyEightFields) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  context.switches.closeWithoutQuestion = true;
  // The tables are closed before another process reads the file, so that P_TEMP.DBF is complete on
  // disk.
  common::DATABASECLOSE(context.tables);
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
      "print(','.join(f.name+' '+f.type+str(f.length)+'.'+str(f.decimal_count) for f in t.fields))\" " +
      (temp / "P_TEMP.DBF").string());
  // Each entry is name, type letter, length and decimals: EL_PREIS N11.2 is numeric, 11 wide with
  // 2 decimals, the digit SETUP leaves in Nachkomma. The line feed at the end comes from print.
  EXPECT_EQ(fields,
            "M_SCHALTER C1.0,M_NUMMER C14.0,M_LPREK C14.0,M_TEXT_REK C255.0,M_MG_REK N7.2,M_MENGE N7.2,"
            "M_RECNO N10.0,E_AE100 N8.2,E_AE60 N8.2,E_AE60S N9.2,E_RECNO N10.0,C_SCHALTER C1.0,C_GH C4.0,"
            "C_ART_NUM C15.0,C_ALT_NUM C15.0,C_RECNO N10.0,EL_BEZ C60.0,EL_TYP C27.0,EL_PREIS N11.2,"
            "EL_PREIS_M N11.2,EL_PEH C5.0,EL_MGE C5.0,EL_VMG C5.0,EL_ROHART1 C2.0,EL_BASIS1 C5.0,EL_ROHGEW1 C9.0,"
            "EL_ROHART2 C2.0,EL_BASIS2 C5.0,EL_ROHGEW2 C9.0,EL_ROHART3 C2.0,EL_BASIS3 C5.0,EL_ROHGEW3 C9.0,"
            "EL_ROHART4 C2.0,EL_BASIS4 C5.0,EL_ROHGEW4 C9.0,SUZUSCHLAG N11.2,EL_RECNO N10.0,EL_LINK C2.0\n");
  w->done(2);
}

TEST_F(KapWnd, AnEmptyCatalogueEndsTheSetUpAndTheWindowClosesWithoutAsking) {
  emptyTable("QOR");
  context.switches.closeWithoutQuestion = true;
  auto w = window();
  EXPECT_FALSE(w->SETUP());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text, "Im gewählten Server-Pfad stehen keine QOR-Daten zur Verfügung !");
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  w->endWindow();
  EXPECT_EQ(t.prompter.messages().size(), 1u);
}

TEST_F(KapWnd, EmptyBillTablesShowOnlyTheFirstNoticeAndSwitchTheBillOff) {
  emptyTable("MATERIAL");
  emptyTable("BAUZEIT");
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  // Both tables are empty, yet only the notice for MATERIAL appears; none follows for BAUZEIT.
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Materialverknüpfungen wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht angezeigt werden.");
  EXPECT_FALSE(context.switches.billOfMaterial);
  // BUTTONSET(true) enables CHK1, but CHK3 and PSHCSV need the bill and stay off while
  // billOfMaterial is false.
  w->BUTTONSET(true);
  EXPECT_TRUE(child<QWidget>(*w, "CHK1")->isEnabled());
  EXPECT_FALSE(child<QWidget>(*w, "CHK3")->isEnabled());
  EXPECT_FALSE(child<QWidget>(*w, "PSHCSV")->isEnabled());
  context.switches.closeWithoutQuestion = true;
  w->done(2);
}

TEST_F(KapWnd, GrowingTheWindowMovesTheControlsByTheirRules) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  w->show();
  QApplication::processEvents();
  const auto rect = [&](const char* name) { return child<QWidget>(*w, name)->geometry(); };
  const char* names[] = {"TREEVIEW1", "LISTVIEW1", "PSHEXPAND", "MLE1", "PSHCANCEL", "CHK1", "TXT1", "SLE1"};
  std::map<std::string, QRect> before;
  for (const char* name : names) before[name] = rect(name);
  // 100 splits into halves without rounding. TREEVIEW1 and LISTVIEW1 each take 50 of the width, so
  // LISTVIEW1 starts 50 and ends 100 further right. The height is shared the same way between them
  // and MLE1, which moves down 50 and grows by 50.
  w->resize(w->width() + 100, w->height() + 100);
  QApplication::processEvents();
  const auto expectChange = [&](const char* name, int dx, int dy, int dw, int dh) {
    const QRect was = before[name];
    const QRect now = rect(name);
    EXPECT_EQ(now.x() - was.x(), dx) << name;
    EXPECT_EQ(now.y() - was.y(), dy) << name;
    EXPECT_EQ(now.width() - was.width(), dw) << name;
    EXPECT_EQ(now.height() - was.height(), dh) << name;
  };
  expectChange("TREEVIEW1", 0, 0, 50, 50);
  expectChange("LISTVIEW1", 50, 0, 50, 50);
  expectChange("PSHEXPAND", 0, 50, 0, 0);
  expectChange("MLE1", 0, 50, 100, 50);
  expectChange("PSHCANCEL", 100, 100, 0, 0);
  expectChange("CHK1", 0, 100, 0, 0);
  expectChange("TXT1", 100, 50, 0, 0);
  expectChange("SLE1", 50, 50, 0, 0);
  context.switches.closeWithoutQuestion = true;
  w->done(2);
}

TEST_F(KapWnd, AStoredSizeIsAppliedOnlyWhenNotSmallerThanTheBuiltOne) {
  // The built size: the design's, grown as a whole where the desktop's font needs it.
  const QSize built = window()->size();
  EXPECT_GE(built.width(), basic::KAP_WND::kDesignWidth);
  EXPECT_GE(built.height(), basic::KAP_WND::kDesignHeight);
  const QSize larger = built + QSize(130, 100);
  const struct {
    common::WindowGeometry stored;
    QSize shown;
  } cases[] = {
      {{40, 40, 400, 300}, built},
      {{40, 40, larger.width(), larger.height()}, larger},
  };
  for (const auto& c : cases) {
    // The geometry is stored before each new window. No SETUP runs here, so the size already comes
    // from construction: 400 by 300 is below the built size and ignored, built plus 130 by 100 is
    // taken over.
    context.windowSettings().saveGeometry("KAP_WND", c.stored);
    EXPECT_EQ(window()->size(), c.shown) << c.stored.width;
  }
}

TEST_F(KapWnd, ClosingAsksAndOnYesClosesTheTablesErasesTheBillAndKeepsTheOptions) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  w->show();
  child<QCheckBox>(*w, "CHK2")->setChecked(true);
  // The answer is preset, because click returns only after the question was dealt with.
  t.prompter.answer(false);
  child<QPushButton>(*w, "PSHCANCEL")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(t.prompter.messages()[0].text, "Möchten Sie die Anwendung wirklich beenden ?");
  // After No nothing has been undone: window, tables and temporary bill are all still there.
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_TRUE(fs::exists(temp / "P_TEMP.DBF"));

  t.prompter.answer(true);
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_FALSE(context.tables.H_Server);
  EXPECT_FALSE(fs::exists(temp / "P_TEMP.DBF"));
  // A clear box is stored as "FALSE" here, whereas the parameter dialog writes "0".
  EXPECT_EQ(stored("MergeVPText"), "FALSE");
  EXPECT_EQ(stored("Kurztext"), "TRUE");
  EXPECT_EQ(stored("Stueckl"), "FALSE");
}

TEST_F(KapWnd, TheUpdateTimerFollowsItsSettings) {
  for (const testing_support::UpdateTimerCase& c : testing_support::updateTimerCases()) {
    setting("PRGUpdate", c.prgUpdate);
    setting("UpdateDatum", c.updateDatum);
    setting("Intervall", c.intervall);
    setting("URL", c.url);
    auto w = window();
    ASSERT_TRUE(w->SETUP());
    EXPECT_EQ(w->updateTimerArmed(), c.armed) << c.prgUpdate << " " << c.updateDatum << " " << c.intervall << " " << c.url;
    context.switches.closeWithoutQuestion = true;
    w->done(2);
    // Reset for the next round, so each window is set up with the same switch state.
    context.switches.closeWithoutQuestion = false;
  }
}

// A modeless child as the text search is: it leaves the registry when told to stop.
class SearchChild : public QDialog {
  Q_OBJECT
 public:
  explicit SearchChild(basic::KAP_WND& owner) : QDialog(&owner), m_owner(owner) {
    setObjectName("TSUCH_WND");
    owner.REGISTERCHILD(this);
  }
  // KAP_WND does not know this class; Q_INVOKABLE puts the method in the meta-object, where it can
  // be called by name.
  Q_INVOKABLE void PSHCANCEL() {
    ++cancels;
    m_owner.UNREGISTERCHILD(this);
  }
  int cancels = 0;

 private:
  basic::KAP_WND& m_owner;
};

TEST_F(KapWnd, SearchButtonFontAndChildrenAsTheDialogsUseThem) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  auto* such = child<QPushButton>(*w, "PSHSUCH");
  auto* list = child<ui::ListView>(*w, "LISTVIEW1");

  // Ending a search with BUTTONSETSUCH(true) empties the list only while a term is marked. The
  // first such call drops the row and the mark for kabel, so the row added afterwards survives the
  // second call.
  w->BUTTONSETSUCH(false);
  w->SETMARKTEXTSUCHE("kabel", false);
  w->ADDLISTVIEWITEMS("01.01.0010", "", "", 1);
  EXPECT_FALSE(such->isEnabled());
  w->BUTTONSETSUCH(true);
  EXPECT_TRUE(such->isEnabled());
  EXPECT_EQ(list->rows().rowCount(), 0) << "the hits of the ended search go with their mark";
  w->ADDLISTVIEWITEMS("01.01.0010", "", "", 1);
  w->BUTTONSETSUCH(true);
  EXPECT_EQ(list->rows().rowCount(), 1) << "without a marked term the list stays";

  auto* pane = child<QPlainTextEdit>(*w, "MLE1");
  const QSize size = pane->size();
  QFont larger = w->GETFONT();
  // Eight points more would change a size derived from the font; the pane must keep its own.
  larger.setPointSize(larger.pointSize() + 8);
  w->CHANGEFONT(larger);
  EXPECT_EQ(w->GETFONT().pointSize(), larger.pointSize());
  EXPECT_EQ(pane->size(), size);

  auto* search = new SearchChild(*w);
  context.switches.closeWithoutQuestion = true;
  w->show();
  w->done(2);
  EXPECT_EQ(search->cancels, 1);
  EXPECT_TRUE(w->registeredChildren().empty());
}

}  // namespace

#include "kap_wnd_test.moc"
