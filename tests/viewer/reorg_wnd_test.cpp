/*
 * Drives the reorganisation window and the structure window against small DBF tables in a test
 * folder. Most steps call the windows' own handlers directly and then read the controls, the
 * recorded messages or the table on disk. The reorganisation can be replaced by a recording
 * function, so one test checks the choice of table and sort key and another lets the real rebuild
 * run. The data folder has to be entered in the context before a window is set up, and a table
 * still held open elsewhere makes the reorganisation window refuse to start.
 */
#include "viewer/tables/reorg_wnd.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <fstream>

#include "tests/support/test_context.h"
#include "tests/viewer/main_tables.h"
#include "viewer/tables/dat_wnd.h"

namespace {
namespace fs = std::filesystem;

// The references and the path below are taken from test, so test has to remain the first member.
struct TablesWindowTest : ::testing::Test {
  testing_support::TestContext test;
  common::Context& context = test.context;
  testing_support::RecordingPrompter& prompter = test.prompter;
  fs::path data = test.dir / "DATEN_2122";

  // Replaces the ready-made QOR table by one with six fields of different types and three blank
  // records, figures that the structure test expects again. If an ASSERT fails here, gtest skips
  // the body of the test.
  void SetUp() override {
    testing_support::createMainTables(data);
    fs::remove(data / "QOR.DBF");
    const dbf::Structure fields = {{"LPOSNR", 'C', 10, 0}, {"ILN", 'C', 13, 0}, {"AE100", 'N', 8, 2},
                                   {"GUELTIG", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}, {"LANGTEXT", 'M', 10, 0}};
    ASSERT_TRUE(dbf::Table::create(data / "QOR.DBF", fields, dbf::Driver::Cdx).isOk());
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(data / "QOR.DBF", {}, table).isOk());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(table->appendBlank().isOk());
    table->close();
    context.folders.data = data;
  }

  template <class T = QWidget>
  static T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that has to return one. The message names the control that was not found.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Hands the entry to the handler directly, with no mouse event involved. The entry must occur
  // exactly once, otherwise the ASSERT leaves the helper before the handler is called.
  static void doubleClick(viewer::REORG_WND& window, const char* list, const char* entry) {
    auto* box = control<QListWidget>(window, list);
    const auto items = box->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry;
    window.LISTBOXCLICK(box, items[0]);
  }

  static QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
};

TEST_F(TablesWindowTest, ReorgChoosesTableAndSortKey) {
  viewer::REORG_WND window(nullptr, context);
  std::vector<std::pair<std::string, std::string>> runs;
  // Stands in for the rebuild: it notes table and key and reports success, so the tables on disk
  // stay as they are.
  window.setReorganisation([&](const std::string& table, const std::string& key) {
    runs.emplace_back(table, key);
    return true;
  });
  ASSERT_TRUE(window.SETUP());
  EXPECT_EQ(window.windowTitle(), "Datei-Reorganisation");
  EXPECT_EQ(entries(control<QListWidget>(window, "LST1")),
            QStringList({"BAUZEIT", "ELDANORM", "GHKZ", "GRUPPEN", "HERSTEAN", "INI", "MATERIAL", "QOR", "REFERENZ",
                         "ROHSTOFF", "VORLAUF", "Z_DATEN"}));

  // INI is in the list although its table does not exist; the file is checked when the entry is
  // chosen. A refused choice must leave both buttons off.
  doubleClick(window, "LST1", "INI");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
  EXPECT_EQ(prompter.messages()[0].text, "Datei \r\n" + (data / "INI").string() +
                                             "\r\nist nicht vorhanden !\r\nDie Datei muss ggf. durch das Programm noch "
                                             "erzeugt werden.");
  EXPECT_FALSE(control(window, "PSHOK")->isEnabled());
  EXPECT_FALSE(control(window, "PSHINFO")->isEnabled());

  doubleClick(window, "LST1", "QOR");
  EXPECT_EQ(control<QLabel>(window, "TXT2")->text(), "QOR");
  EXPECT_TRUE(control(window, "PSHOK")->isEnabled());
  EXPECT_TRUE(control(window, "PSHINFO")->isEnabled());
  // The fields are sorted by name here, whereas the table itself begins with LPOSNR.
  EXPECT_EQ(entries(control<QListWidget>(window, "LST2")),
            QStringList({"AE100", "AKTIV", "GUELTIG", "ILN", "LANGTEXT", "LPOSNR"}));
  EXPECT_EQ(control<QLabel>(window, "TXT4")->text(), "keine Sortierung");
  doubleClick(window, "LST2", "LPOSNR");
  EXPECT_EQ(control<QLabel>(window, "TXT4")->text(), "LPOSNR");

  doubleClick(window, "LST1", "MATERIAL");
  EXPECT_EQ(control<QLabel>(window, "TXT4")->text(), "keine Sortierung") << "another table resets the key";
  EXPECT_EQ(entries(control<QListWidget>(window, "LST2")), QStringList({"NAME"}));
  doubleClick(window, "LST1", "QOR");
  doubleClick(window, "LST2", "ILN");
  window.PSHOK();
  // One run with ILN: the LPOSNR chosen earlier was dropped when the table changed. A successful
  // run also empties the choice, so the next one has to start with a table again.
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, std::string>>{{"QOR", "ILN"}}));
  EXPECT_FALSE(control(window, "PSHOK")->isEnabled());
  EXPECT_FALSE(control(window, "PSHINFO")->isEnabled());
  EXPECT_TRUE(control<QLabel>(window, "TXT2")->text().isEmpty());
  // Still the one message about INI, so the replaced reorganisation ends without a notice of its
  // own.
  EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(TablesWindowTest, ReorgRebuildsTheTableWithItsCatalogueStructure) {
  viewer::REORG_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  doubleClick(window, "LST1", "MATERIAL");
  // No function was set with setReorganisation(), so the window's own rebuild runs on the file.
  window.PSHOK();
  EXPECT_EQ(prompter.messages().back().text, "Datei-Reorganisation beendet.");
  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(data / "MATERIAL.DBF", {}, table).isOk());
  // MATERIAL had the single field NAME before. More than one field and no NAME show that the
  // structure comes from the catalogue and not from the old file.
  EXPECT_GT(table->structure().size(), 1u);
  EXPECT_EQ(table->fieldIndex("NAME"), -1) << "a field the catalogue lacks is dropped";
}

TEST_F(TablesWindowTest, ReorgNeedsTheTablesFree) {
  std::unique_ptr<dbf::Table> held;
  dbf::TableOptions shared;
  // Even a shared handle is enough to make SETUP() fail. It stays open until the end of the test,
  // as held is destroyed after the window.
  ASSERT_TRUE(dbf::Table::open(data / "MATERIAL.DBF", shared, held).isOk());
  viewer::REORG_WND window(nullptr, context);
  EXPECT_FALSE(window.SETUP());
  EXPECT_EQ(prompter.messages().back().caption, "Zugriff-Prüfung");
}

TEST_F(TablesWindowTest, StructureInfoShowsTheTable) {
  viewer::DAT_WND window(nullptr, context);
  // The file was created as QOR.DBF, so on a case-sensitive file system SETUP() has to find it
  // from the name in small letters.
  ASSERT_TRUE(window.SETUP(QString::fromStdString((data / "qor.dbf").string())));
  EXPECT_EQ(window.windowTitle(), "Datei-Struktur-Info");
  EXPECT_EQ(control<QLabel>(window, "TXT2")->text(), "ASCCI-Format");
  EXPECT_EQ(control<QLabel>(window, "TXT3")->text(), "DBFCDX");
  EXPECT_EQ(control<QLabel>(window, "TXT4")->text(), "6");
  EXPECT_EQ(control<QLabel>(window, "TXT5")->text(), "3");
  auto* list = control<ui::ListView>(window, "LISTVIEW1");
  const ui::RowModel& rows = list->rows();
  ASSERT_EQ(rows.rowCount(), 6);
  EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::DisplayRole), "Typ");
  EXPECT_EQ(rows.headerData(2, Qt::Horizontal, Qt::DisplayRole), QString::fromUtf8("Länge"));
  // The role holds horizontal and vertical flags together; the mask leaves the horizontal part to
  // compare.
  EXPECT_EQ(rows.data(rows.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
            Qt::AlignHCenter);
  // The rows keep the order of the table: index 2 is the third field, AE100, numeric with 8 places
  // and 2 decimals.
  EXPECT_EQ(rows.data(rows.index(2, 0), Qt::DisplayRole), "AE100");
  EXPECT_EQ(rows.data(rows.index(2, 1), Qt::DisplayRole), "N");
  EXPECT_EQ(rows.data(rows.index(2, 2), Qt::DisplayRole).toString(), "8");
  EXPECT_EQ(rows.data(rows.index(2, 3), Qt::DisplayRole).toString(), "2");
  EXPECT_EQ(rows.data(rows.index(2, 4), Qt::DisplayRole), "AE100");

  // The box works as a jump: ticked it goes to the last of the six rows, index 5, and unticked
  // back to the first.
  control<QCheckBox>(window, "CHK1")->click();
  EXPECT_EQ(list->currentRow(), 5);
  control<QCheckBox>(window, "CHK1")->click();
  EXPECT_EQ(list->currentRow(), 0);

  const fs::path pdf = test.dir / "struktur.pdf";
  bool asked = false;
  // Takes the place of the printer dialog and sends the output to a PDF file. Returning true
  // stands for a confirmed choice.
  window.setPrinterChoice([&](QPrinter& printer) {
    asked = true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  window.PSHDRUCK();
  EXPECT_TRUE(asked);
  QFile printed(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  // A PDF file starts with these five characters; the size below rules out a file that has little
  // more than a header.
  EXPECT_TRUE(printed.read(5) == "%PDF-");
  EXPECT_GT(printed.size(), 1000);
}

TEST_F(TablesWindowTest, StructureInfoOfAnAnsiAndAnEmptyTable) {
  // dBASE III without memo, with the ANSI mark in its version byte.
  std::fstream file(data / "MATERIAL.DBF", std::ios::in | std::ios::out | std::ios::binary);
  // Opened for reading and writing, the file keeps its content, and the first put() overwrites the
  // byte at offset 0, the version byte. Closing it afterwards makes sure the change is on disk
  // before SETUP() reads it.
  file.put(0x07);
  file.close();
  viewer::DAT_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP(QString::fromStdString((data / "MATERIAL.DBF").string())));
  EXPECT_EQ(control<QLabel>(window, "TXT2")->text(), "ANSI-Format");
  EXPECT_EQ(control<QLabel>(window, "TXT3")->text(), "DBFCDX");
  EXPECT_EQ(control<QLabel>(window, "TXT5")->text(), "0");

  viewer::DAT_WND missing(nullptr, context);
  EXPECT_FALSE(missing.SETUP(QString::fromStdString((data / "FEHLT.DBF").string())));
  EXPECT_EQ(prompter.messages().back().caption, "Fehler");
}

TEST_F(TablesWindowTest, LongFileNamesBreakAfterFortyCharacters) {
  // 34 letters and the six characters of /x.dbf make exactly 40, which still fit on one line. With
  // one more, the 41st character moves to a second line, and the umlaut counts as one character
  // and is capitalised too.
  const QString forty = QString(34, QLatin1Char('a')) + "/x.dbf";
  EXPECT_EQ(viewer::DAT_WND::shownFileName(forty), forty.toUpper());
  EXPECT_EQ(viewer::DAT_WND::shownFileName(forty + "ü"), forty.toUpper() + "\nÜ");
}

}  // namespace
