/*
 * Drives the position window against a small demo catalogue in a temporary folder and checks what
 * it shows, which tables it holds open and which messages it raises. Each test first shapes the
 * folder, the settings or the index files, then calls open(), which builds the window and runs its
 * SETUP. From there it presses buttons through their methods or types into the number field, and
 * reads the result back from controls by object name. Window and test share one context, so a test
 * can look at, or write to, the very tables the window is standing on. Messages go to a recording
 * prompter instead of the screen and pile up until cleared, so tests that count them clear it
 * first or allow for the sample data notice.
 */
#include "viewer/position/qorv_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/position/history_table.h"
#include "common/strings/number_text.h"
#include "common/settings/registry.h"
#include "common/strings/rounding.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/child_registry.h"
#include "ui/list_view.h"
#include "viewer/article/ghvgl_wnd.h"
#include "viewer/calculation/kalk_wnd.h"
#include "viewer/text/verkn_wnd.h"

namespace {

namespace fs = std::filesystem;
using common::MessageKind;

// A registered child that writes down what the position window sends it.
class FakeChild : public QWidget {
  Q_OBJECT

 public:
  // The log belongs to the test and is shared by all fakes, so one list shows the order of calls
  // across children. It has to outlive them, since only a reference is kept.
  FakeChild(const QString& name, QStringList& log) : m_log(log) { setObjectName(name); }

  // Q_INVOKABLE makes these callable by name through the meta-object, which a caller holding only
  // a QWidget pointer needs. The names and parameter lists are therefore part of the contract: a
  // renamed method would still compile but no longer be found.
  Q_INVOKABLE void UPDATE() { m_log << objectName() + " UPDATE"; }
  Q_INVOKABLE void SETUP() { m_log << objectName() + " SETUP"; }
  Q_INVOKABLE void KALKUPDATE(const QString& minutes, const QString& material, const QString& base,
                              const QString& raw) {
    // The four figures are joined with a bar so that a test can compare the whole call as one
    // string, order of arguments included.
    m_log << objectName() + " KALKUPDATE " + QStringList{minutes, material, base, raw}.join('|');
  }

 private:
  QStringList& m_log;
};

// Gives each test its own catalogue, settings and window, so nothing a test damages or switches
// reaches the next one.
class QorvWndTest : public ::testing::Test {
 protected:
  QorvWndTest() {
    // The catalogue is written before any window exists, because SETUP opens its tables and judges
    // whether they are empty. The window reads these settings from the context too, so a test that
    // needs other values sets them before open().
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data");
    context.folders.temp = t.dir.path() / "temp";
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    context.setWindowSettings(windowSettings);
    context.switches.preText = true;
    // The demo numbers fit this length: 01.01.00010 is 2 + 2 + 5 digits plus two dots, 11
    // characters in all.
    context.edition.POSNR_LAENGE = 11;
    context.edition.POSNR_SCHEMA = "225";
    context.settings.DUpdate = "26/01/15";
  }
  // The window goes first, while the tables and the context it refers to still exist; only then
  // are the tables closed, before the temporary folder is destroyed with the members.
  ~QorvWndTest() override {
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // The window after its set-up; null when the set-up refused.
  viewer::QORV_WND* open() {
    // On a repeated call the new window is constructed while the old one still exists; the
    // assignment then destroys the old one, before SETUP runs. Tests that reopen in a loop rely on
    // the tables having been closed by then, by PSHCANCEL or by a refused set-up.
    window = std::make_unique<viewer::QORV_WND>(nullptr, context);
    if (!window->SETUP()) window.reset();
    return window.get();
  }

  // Empties a table of the data folder together with its index files.
  void empty(const char* file, std::initializer_list<const char*> tags) {
    // Zapping is done on an exclusively opened table, so this has to run before open(). The ASSERT
    // macros leave only this helper on failure: the test itself carries on, with the failure
    // already recorded.
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    ASSERT_TRUE(dbf::Table::open(platform::findPath(context.folders.data / file), options, table)) << file;
    ASSERT_TRUE(table->zap());
    for (const char* tag : tags) {
      // Each index is built again from the now empty table, so the window meets a table without
      // records and not one with a missing or outdated index.
      ASSERT_TRUE(common::catalog::INDEX(t.prompter, context, *table, context.folders.data / tag,
                                         common::catalog::standardKey(tag), false))
          << tag;
    }
    table->close();
  }
  fs::path indexFile(const char* tag) { return platform::findPath(context.folders.data / (std::string(tag) + ".CDX")); }

  // Appends positions to QOR.DBF with its order INPOS kept.
  void addPositions(int count) {
    // The table is opened, filled and closed here on its own, apart from the window's tables in
    // the context.
    auto table = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
    ASSERT_TRUE(table);
    ASSERT_TRUE(common::openIndex(t.prompter, *table, "INPOS", true));
    for (int n = 0; n < count; ++n) {
      ASSERT_TRUE(table->appendBlank());
      // The counter runs on across calls, so numbers never repeat within a test: the first 495
      // positions get 03.01.00000 to 03.01.00494 and the next call goes on with 03.01.00495.
      // Chapter 03 keeps them behind the demo positions.
      ASSERT_TRUE(table->putString("LPOSNR", "03.01." + common::padl(std::to_string(m_added++), 5, "0")));
      ASSERT_TRUE(table->putString("KATALOG", "01"));
    }
    table->close();
  }

  // Writes fields of the shown position as another window would.
  void changeShown(const std::vector<std::pair<const char*, double>>& numbers, const char* alternative = nullptr) {
    // This is the window's own table, so the current record is the shown position. The controls
    // keep their old values until the test calls UPDATE. Without an alternative number only the
    // numeric fields are written.
    dbf::Table& qor = *context.tables.H_Server;
    ASSERT_TRUE(qor.lockRecord());
    for (const auto& [field, value] : numbers) ASSERT_TRUE(qor.putNumber(field, value));
    if (alternative) ASSERT_TRUE(qor.putString("LPOSNR_A", alternative));
    ASSERT_TRUE(qor.unlock());
  }

  // An empty text matches any message of that kind and caption; otherwise the text has to agree to
  // the last character, line breaks included.
  int count(MessageKind kind, const std::string& caption, const std::string& text = {}) const {
    int n = 0;
    for (const auto& m : t.prompter.messages()) {
      if (m.kind == kind && m.caption == caption && (text.empty() || m.text == text)) ++n;
    }
    return n;
  }

  // Streamed into failing checks, so that a wrong message count also tells which messages came.
  std::string shownMessages() const {
    std::string all;
    for (const auto& m : t.prompter.messages()) all += m.caption + ": " + m.text + "\n";
    return all;
  }
  QString text(const char* name) const { return window->controlText(name); }
  // Searches the window's children at any depth by object name and type. The result is null when
  // the name is unknown or the control is of another type, and callers use it unchecked, so a
  // renamed control ends the test run in a crash and not in a failed check.
  template <class Control = QWidget>
  Control* control(const char* name) const {
    return window->findChild<Control*>(name);
  }
  // Reads the record the table stands on, whereas text("TXT1") reads what is displayed. Tests
  // check both where a failed search could move the record and leave the display as it was.
  std::string currentNumber() const { return common::alltrim(common::fieldText(*context.tables.H_Server, "LPOSNR")); }
  // Sends one key at a time, so the field's change handling runs after each character as it does
  // for a user. setText would deliver the whole number in one change.
  void type(const QString& characters) {
    for (QChar ch : characters) QTest::keyClick(control<QLineEdit>("SLE1"), ch.toLatin1());
  }

  // The order of these members matters: context refers into t, so t comes first, and the window
  // comes after everything it uses, as members are destroyed in reverse order.
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
  common::MemoryWindowSettings windowSettings;
  std::unique_ptr<viewer::QORV_WND> window;
  // Number of positions added so far; the catalogue holds 5 + m_added positions.
  int m_added = 0;
};

const std::string kSampleData = "Der aktuelle Datenpfad enthält nur Musterdaten zu Testzwecken !";

TEST_F(QorvWndTest, AnEmptyCatalogueGivesNoWindow) {
  empty("QOR.DBF", {"INPOS"});
  EXPECT_EQ(open(), nullptr);
  // Exactly one message: the refusal comes alone, without the sample data notice.
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(count(MessageKind::Information, "Daten",
                  "Im aktuellen Datenpfad sind keine Daten vorhanden !\r\n"
                  "Es macht daher keinen Sinn, den Viewer zu öffnen.\r\n\r\n"),
            1);
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
}

TEST_F(QorvWndTest, SampleDataNoticeUpToFiveHundredPositions) {
  const struct {
    int added;
    int notices;
  } steps[] = {{0, 1}, {495, 1}, {1, 0}};  // 5, 500 and 501 positions
  // The steps build on each other, as the positions stay in the table: 5 + 0 = 5, 5 + 495 = 500,
  // 500 + 1 = 501. Only the last crosses the limit, so 500 itself still counts as sample data.
  for (const auto& step : steps) {
    addPositions(step.added);
    t.prompter.clear();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(count(MessageKind::Information, "Daten", kSampleData), step.notices) << 5 + m_added;
    // The tables must be closed before the next step appends to the same file and opens another
    // window.
    window->PSHCANCEL();
    EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  }
}

TEST_F(QorvWndTest, AnEmptyPreTextTableSwitchesThePreTextsOff) {
  empty("VORTEXT.DBF", {"INVOR"});
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(count(MessageKind::Information, "Vortext-Schalter",
                  "Die Vortext-Datei enthält keine Daten. Der Zugriff wurde auf -FALSE- gesetzt."),
            1);
  // An empty table switches the pre-texts off both in the running program and in the stored
  // setting. The next test covers a table that cannot be opened, where only the running program is
  // affected.
  EXPECT_FALSE(context.switches.preText);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "QORVText"), "FALSE");
}

TEST_F(QorvWndTest, APreTextTableThatDoesNotOpenIsLeftAlone) {
  {
    // The inner block matters: the stream is flushed and closed at its end, so the window finds
    // the damaged content on disk and no half-written file.
    std::ofstream broken(platform::findPath(context.folders.data / "VORTEXT.DBF"), std::ios::binary | std::ios::trunc);
    broken << "kein DBF";
  }
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(context.switches.preText);
  // Off for this run only: the stored setting is not touched.
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "QORVText"), "");
  t.prompter.clear();
  // Moving on and asking for the hint must both work without a pre-text table: the position
  // changes and the hint button just stays disabled.
  window->PSHNEXT();
  window->PSHVTHINWEIS();
  EXPECT_EQ(text("TXT1"), "01.01.00020");
  EXPECT_FALSE(control("PSHVTHINWEIS")->isEnabled());
}

TEST_F(QorvWndTest, APreTextTableWithoutItsIndexIsToldAndLeftClosed) {
  std::filesystem::remove(platform::findPath(context.folders.data / "INVOR.CDX"));
  ASSERT_NE(open(), nullptr);
  // The table itself is sound and only its index file is gone. The window still opens, but the
  // table must not stay open without its order, and the pre-texts are switched off as if it were
  // absent.
  EXPECT_EQ(count(MessageKind::Error, "Fehler"), 1) << shownMessages();
  EXPECT_FALSE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_FALSE(context.switches.preText);
}

TEST_F(QorvWndTest, AnEmptyBillOfMaterialShowsTheBookValues) {
  empty("MATERIAL.DBF", {"INMAT"});
  empty("BAUZEIT.DBF", {"INBAU"});
  ASSERT_NE(open(), nullptr);
  // Two tables are empty, yet only two boxes come: the sample data notice and the one about the
  // material links. The build times are not reported as well.
  EXPECT_EQ(t.prompter.messages().size(), 2u) << shownMessages();
  EXPECT_EQ(count(MessageKind::Information, "Daten",
                  "Es sind keine Materialverknüpfungen eingelesen !\r\nDie Stückliste kann nicht angezeigt werden."),
            1);
  // With the evaluation off, its check box is locked and the book value fields stand where the
  // button PSHBUCH was.
  EXPECT_FALSE(context.switches.billOfMaterial);
  EXPECT_FALSE(control("CHK1")->isEnabled());
  EXPECT_TRUE(control("PSHBUCH")->isHidden());
  for (const char* name : {"TXT40", "TXT41", "TXT140", "TXT141", "TXT30"}) EXPECT_FALSE(control(name)->isHidden()) << name;
  EXPECT_EQ(text("TXT51"), "0,00");
  EXPECT_EQ(window->findChild<QTreeView*>("DATALISTVIEW1")->model()->rowCount(), 0);
  // An empty list takes no double click.
  t.prompter.clear();
  window->LISTVIEWMOUSEBUTTONDOUBLECLICK();
  EXPECT_TRUE(t.prompter.messages().empty());
  window->PSHCANCEL();
  // The switch was turned off only because of this catalogue. Closing the window puts it back, so
  // a later window on a filled catalogue evaluates again.
  EXPECT_TRUE(context.switches.billOfMaterial);
}

TEST_F(QorvWndTest, OnlyTheFirstEmptyBillTableIsReported) {
  empty("BAUZEIT.DBF", {"INBAU"});
  empty("REFERENZ.DBF", {"INREF"});
  ASSERT_NE(open(), nullptr);
  // Both tables are empty, but the build times are reported and the references are not: one notice
  // is enough to explain why the bill is not calculated.
  EXPECT_EQ(count(MessageKind::Information, "Daten",
                  "Bauzeiten wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht berechnet werden."),
            1);
  EXPECT_EQ(t.prompter.messages().size(), 2u) << shownMessages();  // and the sample data
  EXPECT_FALSE(context.switches.billOfMaterial);
}

TEST_F(QorvWndTest, EmptyTimeAndRawMaterialTablesStillShowTheBill) {
  empty("BAUZEIT.DBF", {"INBAU"});
  empty("Z_DATEN.DBF", {"INROH"});
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(context.switches.billOfMaterial);
  EXPECT_TRUE(control("PSHBUCH")->isHidden()) << "the book values stand in its place";
  // Lines and prices as evaluated; only the minutes are missing.
  EXPECT_EQ(window->findChild<QTreeView*>("DATALISTVIEW1")->model()->rowCount(), 3);
  EXPECT_EQ(text("TXT51"), "0,00");
  EXPECT_NE(text("TXT50"), "0,00");
}

TEST_F(QorvWndTest, AMissingOrDamagedIndexFileGivesNoWindow) {
  const struct {
    const char* tag;
    bool damaged;
    const char* ending;
  } cases[] = {{"INPOS", false, "konnte nicht gefunden werden"},
               {"INMAT", false, "konnte nicht gefunden werden"},
               {"INGHN", false, "konnte nicht gefunden werden"},
               {"INBAU", true, "konnte nicht geöffnet werden"},
               {"INEAN", true, "konnte nicht geöffnet werden"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const fs::path file = indexFile(c.tag);
    const fs::path kept = file.string() + ".kept";
    // A copy is put aside so that each case damages one index only and starts from an otherwise
    // sound catalogue.
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
    if (c.damaged) {
      // The temporary stream closes at the end of this statement, so the broken content is on disk
      // before open() runs.
      std::ofstream(file, std::ios::binary | std::ios::trunc) << "kein Index";
    } else {
      fs::remove(file);
    }
    t.prompter.clear();
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(count(MessageKind::Error, "Fehler",
                    "Datenbankfehler !\r\nIndex-Datei " + file.string() + "\r\n" + c.ending),
              1)
        << shownMessages();
    // A refused set-up must also give back the tables it had opened before it met the bad index,
    // whichever of them that index belongs to.
    for (const common::TableObject* table : {&context.tables.H_Server, &context.tables.M_Server,
                                             &context.tables.E_Server, &context.tables.A_Server}) {
      EXPECT_FALSE(common::SERVER_OK(*table));
    }
    // Runs even when a check above has failed, since those are EXPECTs: otherwise one bad case
    // would spoil the following ones.
    fs::rename(kept, file);
  }
  // With all index files back in place the window opens again, which shows that the refusals came
  // from the index files and left nothing behind.
  EXPECT_NE(open(), nullptr);
}

TEST_F(QorvWndTest, ClosingByTheFrameClosesTheTablesAsBeendenDoes) {
  ASSERT_NE(open(), nullptr);
  window->show();
  // Lets pending events run before and after the close, so that work the window leaves to the
  // event loop is done before the checks.
  QApplication::processEvents();
  window->close();
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(common::SERVER_OK(context.tables.P_Server));
  // Another program may now have the catalogue to itself (a reorganisation, a restore).
  std::unique_ptr<dbf::Table> exclusive;
  dbf::TableOptions options;
  options.exclusive = true;
  // An exclusive open cannot succeed while another handle holds the file, so this proves the close
  // on the file itself and not only on the table objects.
  EXPECT_TRUE(dbf::Table::open(platform::findPath(context.folders.data / "QOR.DBF"), options, exclusive));
  EXPECT_TRUE(context.switches.billOfMaterial);
}

TEST_F(QorvWndTest, TheTotalsOfTheFirstDemoPositionWorkedOutByHand) {
  // Copper quoted at 712,50; the 1 % rule makes it 712,50 + 7,13 = 719,63.
  context.settings.rawMaterials.quotations[0] = {"CU", 712.5};
  context.settings.RohBezug = true;
  ASSERT_NE(open(), nullptr);
  ASSERT_EQ(text("TXT1"), "01.01.00010");
  auto* suppliers = control<QComboBox>("CMB1");
  // Matched by its beginning, so the test depends neither on what follows the short name in the
  // box nor on the place of the supplier in it.
  const int gh01 = suppliers->findText(QStringLiteral("GH01"), Qt::MatchStartsWith);
  ASSERT_GE(gh01, 0);
  suppliers->setCurrentIndex(gh01);
  window->UPDATE();
  // NYM-J by reference at GH01: 77,04 per 100, copper 43,0 x (719,63 - 150) / 100 / 10 = 24,49 per 100;
  //   1 x 101,53 / 100 = 1,02 with a surcharge of 24,49 / 100 = 0,24; 2,50 and 1,50 minutes.
  // Nail clips by GTIN at GH01: 4 x 4,05 / 100 = 0,16; 4 x 0,50 and 4 x 0,30 minutes.
  // The copper line carries no article and no time.
  EXPECT_EQ(text("TXT51"), "2,70");
  // The sums of the lines above: 1,50 + 4 x 0,30 = 2,70 minutes in TXT51, 2,50 + 4 x 0,50 = 4,50
  // minutes in TXT52, 1,02 + 0,16 = 1,18 for the material. The surcharge 0,24 is the copper share
  // already contained in the 1,02 and is shown beside it, not added again.
  EXPECT_EQ(text("TXT52"), "4,50");
  EXPECT_EQ(text("TXT50"), "1,18");
  EXPECT_EQ(text("TXT54"), "0,24");
}

TEST_F(QorvWndTest, SearchAndChapterButtonsOpenTheirWindows) {
  ASSERT_NE(open(), nullptr);
  t.prompter.clear();
  auto* search = control<QPushButton>("PUSHSUCH");
  search->click();
  ASSERT_TRUE(window->GETCHILD("SUCH_WND"));
  EXPECT_FALSE(search->isEnabled());

  // Puts something into the number field, so that the check below can tell that the chapter button
  // empties it.
  type("0102");
  auto* chapters = control<QPushButton>("PSHKAPITEL");
  chapters->click();
  ASSERT_TRUE(window->GETCHILD("KAP_WND"));
  EXPECT_FALSE(chapters->isEnabled());
  EXPECT_EQ(text("SLE1"), "") << "the number field is emptied first";
  EXPECT_EQ(count(MessageKind::Information, "Kapitel", "noch nicht verfügbar"), 0);

  // Closing the position window ends both, and the tables go with it.
  window->PSHCANCEL();
  // The children may finish their closing in the event loop, so it has to run before they are
  // looked for.
  QApplication::processEvents();
  EXPECT_FALSE(window->GETCHILD("SUCH_WND"));
  EXPECT_FALSE(window->GETCHILD("KAP_WND"));
  EXPECT_FALSE(common::SERVER_OK(context.tables.S_Server));
  EXPECT_TRUE(t.prompter.messages().empty()) << shownMessages();
}

TEST_F(QorvWndTest, ABillTableThatDoesNotOpenGivesNoWindow) {
  // Two tables are removed although one would be enough to refuse the window: a second error box
  // would show that the set-up went on after the first failure.
  fs::remove(platform::findPath(context.folders.data / "REFERENZ.DBF"));
  fs::remove(platform::findPath(context.folders.data / "Z_DATEN.DBF"));
  EXPECT_EQ(open(), nullptr);
  // The sample data and the box of the first table that did not open; no further table is tried.
  EXPECT_EQ(t.prompter.messages().size(), 2u) << shownMessages();
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(common::SERVER_OK(context.tables.M_Server));
}

TEST_F(QorvWndTest, TotalsAreTheSumsOfTheEvaluatedLines) {
  ASSERT_NE(open(), nullptr);
  const char* numbers[] = {"01.01.00010", "01.01.00020", "01.02.00010", "02.01.00010", "02.01.00020"};
  for (int n = 0; n < 5; ++n) {
    if (n > 0) {
      window->PSHNEXT();
      // The number field follows the shown position without the dots: 01.01.00020 appears as
      // 010100020.
      EXPECT_EQ(text("SLE1"), QString(numbers[n]).remove('.'));
    }
    EXPECT_EQ(text("TXT1"), numbers[n]);
    EXPECT_EQ(text("TXT80"), QString::number(context.tables.H_Server->recno()));
    EXPECT_EQ(text("TXT81"), "5");
    // Taken anew for each position, so no reference to the bill table is carried across PSHNEXT.
    dbf::Table& bill = *context.tables.P_Server;
    double real = 0, industrial = 0, material = 0, raw = 0;
    for (std::uint32_t r = 1; r <= bill.recordCount(); ++r) {
      ASSERT_TRUE(bill.goTo(r));
      const double quantity = common::fieldNumber(bill, "M_MENGE");
      // The minutes are rounded line by line before they are added, and the order matters: two
      // lines of 0,125 give 0,13 + 0,13 = 0,26, while rounding their sum would give 0,25. Price
      // and surcharge are already amounts per line in the bill, so they are added without the
      // quantity.
      real += common::round(quantity * common::fieldNumber(bill, "E_AE60"), 2);
      industrial += common::round(quantity * common::fieldNumber(bill, "E_AE100"), 2);
      material += common::fieldNumber(bill, "EL_PREIS");
      raw += common::fieldNumber(bill, "SUZUSCHLAG");
    }
    // With an empty bill all sums would be zero and the comparisons below would prove nothing.
    EXPECT_GT(bill.recordCount(), 0u) << numbers[n];
    EXPECT_EQ(text("TXT51").toStdString(), common::numberText(real, 2)) << numbers[n];
    EXPECT_EQ(text("TXT52").toStdString(), common::numberText(industrial, 2)) << numbers[n];
    EXPECT_EQ(text("TXT50").toStdString(), common::numberText(material, 2)) << numbers[n];
    EXPECT_EQ(text("TXT54").toStdString(), common::numberText(raw, 2)) << numbers[n];
    auto* list = window->findChild<QTreeView*>("DATALISTVIEW1");
    EXPECT_EQ(list->model()->rowCount(), static_cast<int>(bill.recordCount()));
    // The article's record number goes along hidden.
    ASSERT_EQ(list->model()->columnCount(), 8);
    EXPECT_TRUE(list->isColumnHidden(7));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Menge");
  }
  EXPECT_EQ(text("TXT9"), "Schalter und Steckdosen");
  EXPECT_EQ(text("TXT12"), "Schalterprogramm");
  EXPECT_EQ(text("TXT7").size(), 13);
  // The update date 26/01/15 from the fixture is stored as year, month, day and shown in the
  // German order.
  EXPECT_EQ(text("TXT11"), "15.01.2026");
}

TEST_F(QorvWndTest, TheMarkerComparesTheTotalsWithTheBookValues) {
  context.settings.maintainerMode = true;
  ASSERT_NE(open(), nullptr);
  auto marker = [&] { return !control("TXT502")->isHidden(); };
  // The totals are read back from the display, so the book values written next agree with what the
  // user sees, to the cent, and not with a hidden unrounded figure.
  const double minutes = common::val(text("TXT51").toStdString());
  const double material = common::val(text("TXT50").toStdString());
  changeShown({{"AE", minutes}, {"MAT", material}});
  window->UPDATE();
  EXPECT_FALSE(marker());
  // One hundredth is the smallest difference the fields can show, and it is enough to set the
  // marker. Only the minutes are changed; the material still agrees.
  changeShown({{"AE", minutes + 0.01}});
  window->UPDATE();
  EXPECT_TRUE(marker());
  // No number typed yet: no notice, only the marker.
  EXPECT_EQ(count(MessageKind::Information, "Hinweis"), 0);

  auto* suppliers = control<QComboBox>("CMB1");
  ASSERT_GT(suppliers->count(), 1);
  // The book values still differ, but the comparison is made only for the first entry of the
  // supplier box. With another supplier, or with the list switched off by CHK1, the marker is
  // hidden; going back brings it up again.
  suppliers->setCurrentIndex(1);
  window->UPDATE();
  EXPECT_FALSE(marker());
  suppliers->setCurrentIndex(0);
  control<QCheckBox>("CHK1")->click();
  EXPECT_FALSE(marker());
  control<QCheckBox>("CHK1")->click();
  EXPECT_TRUE(marker());

  // A number of the standard length typed in maintainer mode brings the notice.
  type("010100010");
  // Nine digits are typed, but the length counts the dots of the full number 01.01.00010, hence
  // 11.
  EXPECT_EQ(window->LENPOSNR(), 11);
  EXPECT_EQ(count(MessageKind::Information, "Hinweis",
                  "Die aktuell errechneten Werte der Stückliste sind ungleich der kumulierten Werte der Buchausgabe.\r\n"
                  "Eine Kontrolle und ggf. eine Änderung ist per Button -QOR-Buchwerte- möglich."),
            1);
}

TEST_F(QorvWndTest, TheNoticesShowOnlyByTheirRules) {
  // Built directly and not by open(), because the state between construction and SETUP is what is
  // looked at first.
  window = std::make_unique<viewer::QORV_WND>(nullptr, context);
  // Before any position is shown nothing is to be noticed.
  for (const char* name : {"TXT500", "TXT501", "TXT502"}) EXPECT_TRUE(control(name)->isHidden()) << name;
  ASSERT_TRUE(window->SETUP());
  EXPECT_TRUE(control("TXT500")->isHidden());
  dbf::Table& qor = *context.tables.H_Server;
  ASSERT_TRUE(qor.lockRecord());
  ASSERT_TRUE(qor.putLogical("STCKL", true));
  ASSERT_TRUE(qor.unlock());
  window->UPDATE();
  // The notice is about a changed bill, so the test makes sure that there is one behind the flag.
  ASSERT_GT(context.tables.P_Server->recordCount(), 0u);
  EXPECT_FALSE(control("TXT500")->isHidden());
  EXPECT_EQ(text("TXT500"), "Stückl.vom Anwender verändert");
}

TEST_F(QorvWndTest, AMissingChapterIsNotNamedAfterItsGroup) {
  {
    // The block closes this handle before the window opens the same table. The index is opened
    // along with it, so that the order follows the change of the key field from 02 to 09.
    auto groups = common::OPEN_SERVER(t.prompter, context, context.folders.data / "GRUPPEN.DBF");
    ASSERT_TRUE(groups);
    ASSERT_TRUE(common::openIndex(t.prompter, *groups, "INGRUPPE", true));
    bool found = false;
    ASSERT_TRUE(groups->seek("02", dbf::SeekMode::Exact, found).isOk());
    ASSERT_TRUE(found);
    ASSERT_TRUE(groups->lockRecord());
    ASSERT_TRUE(groups->putString("GR", "09"));
    ASSERT_TRUE(groups->unlock());
    groups->close();
  }
  ASSERT_NE(open(), nullptr);
  // The position is found by its own number, although its chapter entry is gone. TXT9 then shows
  // "k.A." in place of a name, while TXT12 is still filled as usual.
  type("0201");
  EXPECT_EQ(text("TXT1"), "02.01.00010");
  EXPECT_EQ(text("TXT9"), "k.A.");
  EXPECT_EQ(text("TXT12"), "Schalterprogramm");
}

TEST_F(QorvWndTest, ChildrenReceiveTheirUpdatesInOrder) {
  ASSERT_NE(open(), nullptr);
  QStringList log;
  FakeChild roh("Roh_wnd", log), verkn("Verkn_wnd", log), kalk("Kalk_wnd", log), info("Info_wnd", log);
  // Registered in the reverse of the expected order, so a window that simply went through its
  // children as they were registered would fail here.
  for (QWidget* child : {static_cast<QWidget*>(&roh), static_cast<QWidget*>(&verkn), static_cast<QWidget*>(&kalk),
                         static_cast<QWidget*>(&info)}) {
    window->REGISTERCHILD(child);
  }
  window->UPDATE();
  const QString figures = QStringList{text("TXT51"), text("TXT50"), text("TXT7"), text("TXT54")}.join('|');
  // The raw material child is the exception: it gets SETUP where the others get an update. The
  // calculation child is handed its four figures as displayed text.
  EXPECT_EQ(log, (QStringList{"Info_wnd UPDATE", "Kalk_wnd KALKUPDATE " + figures, "Verkn_wnd UPDATE", "Roh_wnd SETUP"}));

  // Without the bill evaluation the own calculation gets the book values.
  context.switches.billOfMaterial = false;
  log.clear();
  window->UPDATE();
  // Only minutes and material are replaced by the book values in TXT41 and TXT40; the other two
  // figures stay the same.
  const QString book = QStringList{text("TXT41"), text("TXT40"), text("TXT7"), text("TXT54")}.join('|');
  EXPECT_EQ(log[1], "Kalk_wnd KALKUPDATE " + book);
  EXPECT_EQ(window->calculationFigures()[0], text("TXT41"));
}

TEST_F(QorvWndTest, NavigationButtonsFollowTheRecordPosition) {
  ASSERT_NE(open(), nullptr);
  auto enabled = [&](const char* name) { return control(name)->isEnabled(); };
  EXPECT_FALSE(enabled("PSHSTART"));
  EXPECT_FALSE(enabled("PSHBACK"));
  EXPECT_TRUE(enabled("PSHNEXT"));
  EXPECT_TRUE(enabled("PSHEND"));
  window->PSHEND();
  EXPECT_EQ(text("TXT1"), "02.01.00020");
  EXPECT_FALSE(enabled("PSHNEXT"));
  EXPECT_FALSE(enabled("PSHEND"));
  EXPECT_TRUE(enabled("PSHBACK"));
  // "+" on the last position keeps it.
  window->PSHNEXT();
  EXPECT_EQ(text("TXT1"), "02.01.00020");
  window->PSHBACK();
  // One step back from the last of five positions stands between both ends, so all four buttons
  // are on.
  for (const char* name : {"PSHSTART", "PSHBACK", "PSHNEXT", "PSHEND"}) EXPECT_TRUE(enabled(name)) << name;

  // A table with one visible record stands at its beginning: forward stays enabled.
  dbf::Table& qor = *context.tables.H_Server;
  // Deletes the physical records 2 to 5, so only record 1 is left. The deletion goes through the
  // window's own table, which leaves it on a deleted record until PSHSTART moves it.
  for (std::uint32_t r = 2; r <= 5; ++r) {
    ASSERT_TRUE(qor.goTo(r));
    ASSERT_TRUE(qor.lockRecord());
    ASSERT_TRUE(qor.deleteRecord());
    ASSERT_TRUE(qor.unlock());
  }
  window->PSHSTART();
  EXPECT_FALSE(enabled("PSHBACK"));
  EXPECT_TRUE(enabled("PSHNEXT"));
  EXPECT_TRUE(enabled("PSHEND"));
}

TEST_F(QorvWndTest, TypingSearchesFromTheSecondCharacter) {
  ASSERT_NE(open(), nullptr);
  window->PSHEND();
  // The field holds the number of the last position after PSHEND; without emptying it the typed
  // characters would be added to that number.
  control<QLineEdit>("SLE1")->clear();
  const struct {
    const char* typed;
    const char* shown;
    int length;  // of the key searched
  } steps[] = {
      {"0", "02.01.00020", 0}, {"1", "01.01.00010", 2}, {"0", "01.01.00010", 4},
      {"2", "01.02.00010", 5}, {"0", "01.02.00010", 7},
  };
  // The typed characters add up, and the dots are put in for the search: "01" searches 2
  // characters, "010" becomes 01.0 with 4, "0102" becomes 01.02 with 5 and "01020" becomes 01.02.0
  // with 7. A single character searches nothing, so the last position stays and the length is 0.
  for (const auto& step : steps) {
    type(step.typed);
    EXPECT_EQ(text("TXT1"), step.shown) << step.typed;
    EXPECT_EQ(window->LENPOSNR(), step.length) << step.typed;
  }
  // A character that matches nothing, and a dot, are taken out again.
  for (const char* wrong : {"9", "."}) {
    type(wrong);
    // The field falls back to the last text that led to a position, and display and table record
    // both stay on that position. No message is raised either, as the count below shows.
    EXPECT_EQ(text("SLE1"), "01020") << wrong;
    EXPECT_EQ(text("TXT1"), "01.02.00010") << wrong;
    EXPECT_EQ(currentNumber(), "01.02.00010") << wrong;
  }
  EXPECT_EQ(t.prompter.messages().size(), 1u) << shownMessages();  // the sample data
}

TEST_F(QorvWndTest, OtherCataloguesSearchNothing) {
  ASSERT_NE(open(), nullptr);
  // The same digits 0201 lead to 02.01.00010 in catalogue 01. Here the shown position must stay,
  // and the typed text is kept, not taken out as a wrong character would be.
  context.settings.Katalog = "02";
  window->findChild<QLabel*>("TXT5")->setText("02");
  control<QLineEdit>("SLE1")->setText("0201");
  EXPECT_EQ(text("TXT1"), "01.01.00010");
  EXPECT_EQ(text("SLE1"), "0201");
}

TEST_F(QorvWndTest, ScannedCodes) {
  ASSERT_NE(open(), nullptr);
  // Switches the number field to scanned codes, so that a code of 13 digits is taken apart instead
  // of being searched as typed.
  control<QCheckBox>("CHK10")->click();
  auto* field = control<QLineEdit>("SLE1");
  // The position number sits inside the code: 255, then 010200010, then one closing digit, which
  // gives 01.02.00010. The text stays selected, so the next scan replaces it.
  field->setText("2550102000107");
  EXPECT_EQ(text("TXT1"), "01.02.00010");
  EXPECT_EQ(field->selectedText(), "2550102000107");

  // A number handed back by a child counts as a scan.
  window->LPOSANSLE("2550201000101");
  EXPECT_EQ(text("TXT1"), "02.01.00010");

  // Another code: one box, one classification (the shortened code is no new scan); the shown position
  // stays current although the search of the undecoded code went past it.
  t.prompter.clear();
  field->setText("0150000000000");
  // The box comes only after a pause in the input, so it has to be waited for. The further wait of
  // three pauses gives a second, unwanted box time to appear before the count is checked again.
  QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(t.prompter.messages().size()), 1, 2000);
  QTest::qWait(3 * viewer::QORV_WND::kScanPauseMs);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(count(MessageKind::Information, "undefinierte GTIN", "13\r\n0150000000000"), 1);
  // One character shorter than the 13 that were scanned. This change of the field must not start a
  // new classification, or the box would come again.
  EXPECT_EQ(text("SLE1"), "015000000000");
  EXPECT_EQ(text("TXT1"), "02.01.00010");
  EXPECT_EQ(currentNumber(), "02.01.00010");

  // Numbers of no value are not handed on.
  field->clear();
  window->LPOSANSLE("abc");
  EXPECT_EQ(text("SLE1"), "");
}

TEST_F(QorvWndTest, RecordOrderLocksTheIndexedSearches) {
  ASSERT_NE(open(), nullptr);
  window->PSHNEXT();
  control<QCheckBox>("CHK3")->click();
  // Order 0 means the table is read in record order with no index in charge, so searches by number
  // are locked, including one asked for by a child through LPOSANSLE.
  EXPECT_EQ(context.tables.H_Server->order(), 0u);
  for (const char* name : {"SLE1", "PUSHSUCH", "PSHKAPITEL", "PSHEDITV"}) EXPECT_FALSE(control(name)->isEnabled()) << name;
  EXPECT_EQ(currentNumber(), "01.01.00020");
  window->LPOSANSLE("0201");
  EXPECT_EQ(currentNumber(), "01.01.00020");
  control<QCheckBox>("CHK3")->click();
  EXPECT_NE(context.tables.H_Server->order(), 0u);
  // Switching the order off and on keeps the shown position; only the way to its neighbours
  // changes.
  EXPECT_EQ(text("TXT1"), "01.01.00020");
  for (const char* name : {"SLE1", "PUSHSUCH", "PSHKAPITEL", "PSHEDITV"}) EXPECT_TRUE(control(name)->isEnabled()) << name;
}

TEST_F(QorvWndTest, OptionBoxes) {
  context.settings.BZFAKT = "1,250";
  ASSERT_NE(open(), nullptr);
  auto* list = control<QCheckBox>("CHK1");
  auto* noSurcharge = control<QCheckBox>("CHK2");
  // Switching the list on enables CHK2 and presets it from the setting; switching it off clears
  // and locks it. Both values of the setting are tried, as a box that is always cleared would pass
  // with false alone.
  for (bool setting : {false, true}) {
    context.settings.NoRoLiPr = setting;
    list->click();
    EXPECT_TRUE(noSurcharge->isEnabled());
    EXPECT_EQ(noSurcharge->isChecked(), setting);
    list->click();
    EXPECT_FALSE(noSurcharge->isEnabled());
    EXPECT_FALSE(noSurcharge->isChecked());
  }
  const QString minutes = text("TXT51");
  control<QCheckBox>("CHK4")->click();
  EXPECT_EQ(text("TXT42"), "1,250");
  EXPECT_NE(text("TXT51"), minutes);
  // While the factor applies, the links cannot be edited. Switching it off brings back the factor
  // 1,000 and exactly the former minutes, so the factor is not applied to an already changed
  // figure.
  EXPECT_FALSE(control("PSHMERGE")->isEnabled());
  control<QCheckBox>("CHK4")->click();
  EXPECT_EQ(text("TXT42"), "1,000");
  EXPECT_EQ(text("TXT51"), minutes);

  control<QCheckBox>("CHK5")->click();
  // The choice takes effect at once in the settings and in the stored value, but lasts only as
  // long as the window: closing puts both back to TRUE.
  EXPECT_FALSE(context.settings.RohBezug);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "RohBezug"), "FALSE");
  window->PSHCANCEL();
  EXPECT_TRUE(context.settings.RohBezug);
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "RohBezug"), "TRUE");
}

TEST_F(QorvWndTest, TheHistoryHoldsThePositionsAsShown) {
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(control("PSHHISTORIESAVE")->isEnabled());
  t.prompter.clear();
  // The first call only explains itself and creates the history table, which is what enables the
  // save button.
  window->PSHHISTORIE();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Historie");
  EXPECT_TRUE(common::startsWith(t.prompter.messages()[0].text,
                                 "Die Methode HISTORIE wird jetzt das erste Mal von Ihnen aufgerufen."));
  EXPECT_TRUE(common::historyExists(context));
  EXPECT_TRUE(control("PSHHISTORIESAVE")->isEnabled());
  EXPECT_TRUE(control("PSHHISTORIE")->isEnabled());

  // The history window finds no record yet.
  t.prompter.clear();
  window->PSHHISTORIE();
  EXPECT_EQ(count(MessageKind::Information, "Daten", "Es wurden noch keine Historie-Daten eingelesen !"), 1);
  EXPECT_TRUE(control("PSHHISTORIE")->isEnabled());

  // Gives the position a second number. PSHLEISTUNGSNUMMER switches TXT1 between the two, and the
  // history stores the one on display, so the same position is saved below under A.01.0010 and
  // then under 01.01.00010.
  changeShown({}, "A.01.0010");
  window->PSHLEISTUNGSNUMMER();
  EXPECT_EQ(text("TXT1"), "A.01.0010");
  window->PSHHISTORIESAVE();
  window->PSHLEISTUNGSNUMMER();
  EXPECT_EQ(text("TXT1"), "01.01.00010");

  // With one record saved the window opens now, and its button stays locked while it is open. The
  // second save comes with the window open, so its list has to pick up the new row by itself.
  window->PSHHISTORIE();
  EXPECT_FALSE(control("PSHHISTORIE")->isEnabled());
  ASSERT_TRUE(window->GETCHILD("Historie_wnd"));
  window->PSHHISTORIESAVE();
  auto* history = window->findChild<QWidget*>("Historie_wnd");
  ASSERT_NE(history, nullptr);
  auto* rows = history->findChild<QTreeView*>("DATALISTVIEW1");
  EXPECT_EQ(rows->model()->rowCount(), 2);
  const std::string info = text("TXT4").toStdString();
  // A double click hands the row's number to the position window.
  window->PSHEND();
  // The position window was moved to the end before, so finding 01.01.00010 again can only come
  // from this double click. Row 1 is the second save, the one with the standard number.
  emit rows->doubleClicked(rows->model()->index(1, 0));
  EXPECT_EQ(text("TXT1"), "01.01.00010");

  const std::vector<common::HistoryEntry> entries = common::readHistory(t.prompter, context);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].number, "A.01.0010");
  EXPECT_EQ(entries[1].number, "01.01.00010");
  EXPECT_EQ(entries[0].info, info);
  const QRegularExpression stamp("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$");
  EXPECT_TRUE(stamp.match(QString::fromStdString(entries[0].date)).hasMatch()) << entries[0].date;

  // Closing the position window closes the history window, which gives the button back.
  window->PSHCANCEL();
  EXPECT_FALSE(window->GETCHILD("Historie_wnd"));
  EXPECT_TRUE(control("PSHHISTORIE")->isEnabled());
}

TEST_F(QorvWndTest, DoubleClickNeedsASelectedLine) {
  ASSERT_NE(open(), nullptr);
  auto* list = window->findChild<QTreeView*>("DATALISTVIEW1");
  ASSERT_GT(list->model()->rowCount(), 0);
  t.prompter.clear();
  // Selection and current index are separate in Qt, so both are cleared to leave no line chosen.
  list->clearSelection();
  list->setCurrentIndex(QModelIndex());
  window->LISTVIEWMOUSEBUTTONDOUBLECLICK();
  EXPECT_EQ(count(MessageKind::Information, "Hinweis", "Warum klicken Sie in ein leeres Feld ?"), 1);
  list->setCurrentIndex(list->model()->index(0, 0));
  QString caption;
  bool recordMode = false;
  // The article window is modal, so the call below does not return until it is closed. The timer
  // is set first and fires in the event loop of that window, where it can read the window and
  // close it.
  QTimer::singleShot(0, [&] {
    QWidget* article = QApplication::activeModalWidget();
    ASSERT_NE(article, nullptr);
    caption = article->windowTitle();
    recordMode = article->findChild<QWidget*>("CMB8")->isHidden();
    article->close();
  });
  window->LISTVIEWMOUSEBUTTONDOUBLECLICK();
  // The expected record number comes from the first bill line, matching row 0 selected above, and
  // must appear in the title of the article window.
  const uint32_t recno = context.tables.P_Server->goTo(1) ? static_cast<uint32_t>(common::fieldNumber(
                                                                 *context.tables.P_Server, "EL_RECNO"))
                                                          : 0;
  ASSERT_GT(recno, 0u);
  EXPECT_EQ(caption, QStringLiteral("Materialanzeige > Satz %1").arg(recno)) << "the article of the line";
  EXPECT_TRUE(recordMode);
  EXPECT_TRUE(common::SERVER_OK(context.tables.A_Server)) << "the record mode leaves the tables open";
}

TEST_F(QorvWndTest, PreTextHintsOfTheFamily) {
  context.edition.POSNR_LAENGE = 7;  // the family key: the first 6 characters of METAVTNR
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(control("PSHVTHINWEIS")->isEnabled());
  QString caption, shown;
  QTimer::singleShot(0, [&] {
    QWidget* viewer = QApplication::activeModalWidget();
    ASSERT_NE(viewer, nullptr);
    caption = viewer->windowTitle();
    shown = viewer->findChild<QPlainTextEdit*>()->toPlainText();
    viewer->close();
  });
  // The true result goes with a hint that was found and shown. As before, the timer set above
  // closes the modal viewer.
  EXPECT_TRUE(window->PSHVTHINWEIS());
  EXPECT_EQ(caption, "Vortext-Zusatzhinweis >01.01.1 (01.01.)");
  EXPECT_TRUE(shown.startsWith("(01.01.9) HINWEIS: Verlegung nach DIN VDE 0100-520.")) << shown.toStdString();

  // Only the first other pre-text of the family is asked: without "<B>" there it answers no.
  auto preTexts = context.tables.VT_Server.get();
  // The new pre-text 01.01.5 sorts before 01.01.9, which carries the hint, and so becomes the
  // first other one of the family. It has no "<B>", and the search does not go on to 01.01.9.
  ASSERT_TRUE(preTexts->appendBlank());
  ASSERT_TRUE(preTexts->putString("VT_ID", "01.01.5"));
  ASSERT_TRUE(preTexts->putMemo("VT_BEZ", "Zusatztext ohne Hinweis"));
  ASSERT_TRUE(preTexts->unlock());
  window->UPDATE();
  EXPECT_FALSE(control("PSHVTHINWEIS")->isEnabled());
}

TEST_F(QorvWndTest, SearchTextIsMarkedInTheTexts) {
  ASSERT_NE(open(), nullptr);
  for (bool caseSensitive : {false, true}) {
    // Without regard to case "kabel" marks "Kabel". The second pass asks for the exact spelling
    // and must leave nothing marked, the mark of the first pass included.
    window->UPDATE("kabel", caseSensitive);
    const QString pre = control<QPlainTextEdit>("MLE1")->textCursor().selectedText();
    EXPECT_EQ(pre, caseSensitive ? "" : "Kabel") << caseSensitive;
  }
  window->UPDATE("NYM", true);
  EXPECT_EQ(control<QPlainTextEdit>("MLE2")->textCursor().selectedText(), "NYM");
  EXPECT_EQ(control<QPlainTextEdit>("MLE4")->textCursor().selectedText(), "NYM");
}

TEST_F(QorvWndTest, JumpsToTheNextAndPreviousPreText) {
  ASSERT_NE(open(), nullptr);
  // Going forward from 01.01.00010 skips 01.01.00020 and lands in the next chapter, while going
  // back stops at 01.01.00020 first. From the last position there is no further pre-text, and the
  // position is kept.
  window->PSHNVT();
  EXPECT_EQ(text("TXT1"), "01.02.00010");
  window->PSHVVT();
  EXPECT_EQ(text("TXT1"), "01.01.00020");
  window->PSHVVT();
  EXPECT_EQ(text("TXT1"), "01.01.00010");
  window->PSHEND();
  window->PSHNVT();
  EXPECT_EQ(text("TXT1"), "02.01.00020");
}

TEST_F(QorvWndTest, MinutesSwitchBetweenDecimalAndDuration) {
  ASSERT_NE(open(), nullptr);
  const QString minutes = text("TXT51");
  window->PSHZEIT();
  EXPECT_TRUE(text("TXT51").contains(':')) << text("TXT51").toStdString();
  // The second call must bring back exactly the same text, so the duration is a matter of display
  // and costs no accuracy.
  window->PSHZEIT();
  EXPECT_EQ(text("TXT51"), minutes);
}

TEST_F(QorvWndTest, TheStoredSizeIsSharedByThePanes) {
  // Stored before open(), so the window finds it when it is set up. The extra 150 in height
  // divides evenly by three, giving the 50 for each pane checked below.
  windowSettings.saveGeometry("QORV_WND", {0, 0, viewer::QORV_WND::kDesignWidth + 200,
                                           viewer::QORV_WND::kDesignHeight + 150});
  ASSERT_NE(open(), nullptr);
  window->show();
  EXPECT_EQ(window->size(), QSize(viewer::QORV_WND::kDesignWidth + 200, viewer::QORV_WND::kDesignHeight + 150));
  // The larger stored size does not raise the minimum: the user can still shrink the window to the
  // design size.
  EXPECT_EQ(window->minimumSize(), QSize(viewer::QORV_WND::kDesignWidth, viewer::QORV_WND::kDesignHeight));
  // The three panes grow by a third of the height each; the bottom row moves by all of it.
  EXPECT_EQ(control("MLE1")->width(), 980 + 200);
  EXPECT_EQ(control("MLE1")->height(), 88 + 50);
  EXPECT_EQ(control("DATALISTVIEW1")->height(), 108 + 50);
  EXPECT_EQ(control("PSHCANCEL")->geometry().topLeft(), QPoint(930 + 200, 700 + 150));
  EXPECT_EQ(control("SLE1")->y(), 714 + 150);
  window->resize(1300, 1000);
  window->PSHCANCEL();
  // The size at the time of closing is stored, replacing the larger one it started with.
  EXPECT_EQ(windowSettings.loadGeometry("QORV_WND").width, 1300);
}

TEST_F(QorvWndTest, TheCalculationWindowsOpenOnTheShownPosition) {
  ASSERT_NE(open(), nullptr);
  window->show();
  t.prompter.clear();
  window->PSHKALK();
  auto* calculation = window->findChild<viewer::KALK_WND*>();
  ASSERT_NE(calculation, nullptr);
  EXPECT_TRUE(calculation->isVisible());
  EXPECT_FALSE(control("PSHKALK")->isEnabled()) << "one own calculation at a time";
  calculation->PSHCANCEL();
  // The calculation window is not modal, so PSHKALK returned at once and the button is given back
  // when the child has gone, which may take a turn of the event loop.
  QTRY_VERIFY_WITH_TIMEOUT(control("PSHKALK")->isEnabled(), 2000);

  // The modal ones: note which window came up, then close it.
  for (auto open : {&viewer::QORV_WND::PUSHROH, &viewer::QORV_WND::PSHPOSTREE, &viewer::QORV_WND::PSHGHVERGLEICH}) {
    QString shown;
    QTimer::singleShot(0, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = modal->metaObject()->className();
        modal->close();
      }
    });
    (window.get()->*open)();
    // An empty name means that no modal window was up when the timer fired. The three windows are
    // not told apart here.
    EXPECT_FALSE(shown.isEmpty());
  }
  EXPECT_TRUE(t.prompter.messages().empty()) << shownMessages();
}

TEST_F(QorvWndTest, TheSupplierComparisonSetsTheShownBillBesideTheChosenSuppliers) {
  ASSERT_NE(open(), nullptr);
  window->show();
  t.prompter.clear();
  int billArticles = 0;
  dbf::Table& bill = *context.tables.P_Server;
  for (bool more = bill.goTop().isOk(); more && !bill.eof(); more = bill.skip(1).isOk()) {
    // Lines without an article, such as the copper line, have no record number and do not appear
    // in the comparison, so they are left out of the expected row count.
    billArticles += common::fieldNumber(bill, "EL_RECNO") > 0;
  }
  ASSERT_GT(billArticles, 0);
  // Starting at -1, a value no list can give, makes the checks fail if the timer never reached the
  // comparison window.
  int rows = -1, columns = -1, columnsWithSupplier = -1;
  QString offer;
  QTimer::singleShot(0, [&] {
    auto* comparison = qobject_cast<viewer::GHVGL_WND*>(QApplication::activeModalWidget());
    ASSERT_NE(comparison, nullptr);
    auto* list = comparison->findChild<ui::ListView*>("LISTVIEW1");
    auto* suppliers = comparison->findChild<ui::ListView*>("100");
    rows = list->model()->rowCount();
    columns = list->model()->columnCount();
    ASSERT_EQ(suppliers->value(0, "KZ").toString(), "GH01");
    suppliers->selectionModel()->select(suppliers->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    comparison->SELEKTION();
    columnsWithSupplier = list->model()->columnCount();
    offer = list->value(0, "GH01_PREIS").toString();
    comparison->PSHCANCEL();
  });
  window->PSHGHVERGLEICH();
  EXPECT_EQ(rows, billArticles);
  // Choosing one supplier adds five columns to the list; the offer is read from the one named
  // after the supplier, GH01_PREIS.
  EXPECT_EQ(columnsWithSupplier, columns + 5);
  EXPECT_TRUE(offer.endsWith(" €")) << offer.toStdString() << ": every demo article is at GH01 too";
  EXPECT_TRUE(t.prompter.messages().empty()) << shownMessages();
}

TEST_F(QorvWndTest, TheLinkEditorSavesAndTheBillIsShownAnew) {
  ASSERT_NE(open(), nullptr);
  window->show();
  QString caption, rowsAfterSave;
  bool registered = false;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<viewer::VERKN_WND*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    caption = editor->windowTitle();
    registered = window->GETCHILD("Verkn_wnd");
    // The answer is laid ready before the steps that may ask a question, as nobody is there to
    // answer one while the editor is open.
    t.prompter.answer(true);
    editor->PSHNEU();
    editor->MERGE({"", "", "123456", "Dose", "AP"});
    editor->PSHSAVE();
    rowsAfterSave = editor->findChild<QLabel*>("TXT104")->text();
    editor->PSHCANCEL();
  });
  control<QPushButton>("PSHMERGE")->click();
  EXPECT_EQ(caption, "Stücklisten-Verknüpfungen zu Leistungsposition > 01.01.00010");
  EXPECT_TRUE(registered);
  // The three lines of the first demo position plus the one merged in. The list of the position
  // window shows four as well, without any UPDATE by the test, so closing the editor refreshes it.
  EXPECT_EQ(rowsAfterSave, "4");
  EXPECT_FALSE(window->GETCHILD("Verkn_wnd"));
  EXPECT_EQ(window->findChild<QTreeView*>("DATALISTVIEW1")->model()->rowCount(), 4);
}

TEST_F(QorvWndTest, InputWaitsWhileASaveWaitsForItsLock) {
  // The table has to exist before open(), so that PSHHISTORIESAVE has something to write to and
  // does not meet the first-call explanation.
  ASSERT_TRUE(common::createHistory(t.prompter, context));
  ASSERT_NE(open(), nullptr);
  window->show();
  ASSERT_TRUE(window->isVisible());
  std::unique_ptr<dbf::Table> other;
  ASSERT_TRUE(dbf::Table::open(common::historyPath(context), {}, other));
  // A second handle locks the whole history file, so the save below cannot get its lock and has to
  // wait.
  ASSERT_TRUE(other->lockFile());
  waiter.onWait([&](std::size_t waits) {
    // Runs inside the save, at its first wait. Mouse click, direct call and both ways of closing
    // must have no effect now: moving on or closing the tables would pull the position from under
    // the unfinished save.
    if (waits == 1) {
      EXPECT_TRUE(window->busy());
      QTest::mouseClick(control<QPushButton>("PSHNEXT"), Qt::LeftButton);
      window->PSHNEXT();
      window->close();
      window->PSHCANCEL();
      EXPECT_TRUE(window->isVisible());
      EXPECT_EQ(text("TXT1"), "01.01.00010");
      EXPECT_TRUE(common::SERVER_OK(context.tables.H_Server));
    }
    // Releasing the lock only at the second wait shows that the save tries again, and lets it
    // finish.
    if (waits == 2) other->unlock();
  });
  window->PSHHISTORIESAVE();
  // Exactly one entry: the save went through once, in spite of the waiting and the input in
  // between.
  EXPECT_EQ(common::readHistory(t.prompter, context).size(), 1u);
  EXPECT_EQ(text("TXT1"), "01.01.00010");
  // The close asked for during the wait follows from the event loop.
  QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 2000);
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
}

// The window on the demo catalogue as a picture under the build folder, with the figures it shows.
TEST_F(QorvWndTest, Screenshot) {
  ASSERT_NE(open(), nullptr);
  window->show();
  EXPECT_FALSE(text("TXT1").isEmpty());
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  // Checks only that a picture was written, not how it looks. An earlier picture of the same name
  // is overwritten.
  EXPECT_TRUE(window->grab().save(folder + "/qorv_wnd.png"));
}

}  // namespace

#include "qorv_wnd_test.moc"
