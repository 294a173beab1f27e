/*
 * Checks the window that lists the files already read in, as kept in the register VORLAUF.DBF.
 * Each test writes its own register and opens a window on it, then selects rows and presses
 * buttons as a user would. The window holds the register open through context.tables.V_Server, so
 * the tests also check that it is let go when the window closes or refuses to open. The deletion
 * test reads the table back with a separate DBF reader after closing the window.
 */
#include "viewer/import/eindat_wnd.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "common/catalog/structures.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/test_context.h"
#include "tests/viewer/main_tables.h"

namespace {
namespace fs = std::filesystem;
using catalog_test::Row;

struct EinDatWndTest : ::testing::Test {
  testing_support::TestContext t;
  common::Context& context = t.context;
  fs::path data = t.dir / "DATEN";

  void SetUp() override {
    testing_support::createMainTables(data);
    ASSERT_TRUE(dbf::Table::create(data / "BAUZEIT.DBF", {{"NAME", 'C', 10, 0}}, dbf::Driver::Cdx).isOk());
    context.folders.data = data;
    context.settings.DUpdate = "26/12/01";  // as the update check stores it
  }

  // The register with one entry per name, in order.
  void writeRegister(const std::vector<std::string>& names) {
    // Removes an earlier register first, so the table holds just the names given here.
    fs::remove(data / "VORLAUF.DBF");
    std::vector<Row> rows;
    for (const std::string& name : names) rows.push_back(Row{{{"DATNAME", name}, {"VERSION", "2000"}}});
    catalog_test::writeTable(data / "VORLAUF.DBF", common::catalog::DBSTRUC_VORLAUF(), rows);
  }

  static void clickRow(viewer::EINDAT_WND& window, int row) {
    // The handler looks at the list's selection, so the row is selected before it is called. Rows
    // count from 0.
    window.list()->selectionModel()->select(window.list()->model()->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window.LISTVIEWMOUSEBUTTONDOWN();
  }
  static QString cell(viewer::EINDAT_WND& window, int row) {
    return window.list()->model()->index(row, 0).data().toString();
  }
  // The default type is enough for asking whether a control is enabled; reading a text or clicking
  // needs QLabel or QPushButton. A missing control is recorded as a failure and null is returned.
  template <class T = QWidget>
  static T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

TEST_F(EinDatWndTest, AnEmptyRegisterShowsOnlyTheNotice) {
  writeRegister({});
  viewer::EINDAT_WND window(nullptr, context);
  // False tells the caller not to show the window; the register must be closed again by then, as
  // the last check confirms.
  EXPECT_FALSE(window.SETUP());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text, "Es wurden noch keine Dateien eingelesen !");
  EXPECT_FALSE(common::SERVER_OK(context.tables.V_Server));
}

TEST_F(EinDatWndTest, ShowsTheRegisterCountsAndDataState) {
  writeRegister({"ZVEHNORM.001", "ELDANORM.001"});
  {
    // The inner block destroys the table handle, so QOR.DBF is closed before the window opens its
    // tables.
    std::unique_ptr<dbf::Table> qor;
    ASSERT_TRUE(dbf::Table::open(data / "QOR.DBF", {}, qor).isOk());
    ASSERT_TRUE(qor->appendBlank().isOk());
    ASSERT_TRUE(qor->appendBlank().isOk());
  }
  viewer::EINDAT_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  EXPECT_EQ(window.windowTitle(), "eingelesene Dateien");
  EXPECT_EQ(window.list()->model()->rowCount(), 2);
  EXPECT_EQ(cell(window, 0), "ZVEHNORM.001");
  EXPECT_EQ(window.list()->model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Währung"));
  EXPECT_EQ(control<QLabel>(window, "103")->text(), "2");
  EXPECT_EQ(control<QLabel>(window, "108")->text(), "2");
  EXPECT_EQ(control<QLabel>(window, "111")->text(), "0");
  // The stored 26/12/01 is year, month and day, and is shown as 01.12.2026.
  EXPECT_EQ(control<QLabel>(window, "114")->text(), "01.12.2026");
  // The first two entries are never offered for deletion.
  for (int row : {0, 1}) {
    clickRow(window, row);
    EXPECT_FALSE(control(window, "PSHDEL")->isEnabled()) << row;
  }
  // The window manager's close lets go of the register as "Beenden" does.
  window.show();
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(common::SERVER_OK(context.tables.V_Server));
}

TEST_F(EinDatWndTest, DeletingTheThirdEntryMovesTheOthersUp) {
  // Five entries put one deletable row in the middle, with two protected rows before it and two
  // rows after it.
  writeRegister({"A.001", "B.001", "C.001", "D.001", "E.001"});
  viewer::EINDAT_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());

  clickRow(window, 2);
  ASSERT_TRUE(control(window, "PSHDEL")->isEnabled());
  // First the refusal: the list keeps its five rows, but the button goes off.
  t.prompter.answer(false);
  control<QPushButton>(window, "PSHDEL")->click();
  EXPECT_FALSE(control(window, "PSHDEL")->isEnabled());
  EXPECT_EQ(window.list()->model()->rowCount(), 5);

  // The row has to be clicked again, because the button was disabled after the first question.
  clickRow(window, 2);
  t.prompter.answer(true);
  control<QPushButton>(window, "PSHDEL")->click();
  // Message 0 is the question that was refused, message 1 the one accepted. The caption counts
  // from 1, so row 2 appears as record 3.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[1].caption, "Wichtige Anfrage für Satz 3");
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Durch Löschen des Dateinamens wird das erneute Einlesen dieser Datei freigegeben.\r\n"
            "Dadurch wird das Risiko einer Mehrfacheinlesung größer, da nicht mehr gewarnt wird.\r\n\r\n"
            "Soll der selektierte Satz wirklich gelöscht werden ?");
  EXPECT_EQ(window.list()->model()->rowCount(), 4);
  // D.001 moves up from row 3 into the gap.
  EXPECT_EQ(cell(window, 2), "D.001");
  EXPECT_EQ(control<QLabel>(window, "103")->text(), "5") << "counts are read once";
  EXPECT_FALSE(control(window, "PSHDEL")->isEnabled());
  // Closes the window, so the register is released before the other reader opens it.
  control<QPushButton>(window, "PSHCANCEL")->click();

  const nlohmann::json peer = dbf_test::dbfreadDump(data / "VORLAUF.DBF");
  ASSERT_TRUE(peer.is_object());
  std::vector<std::string> names;
  // Character fields are padded with blanks to their full width, so the names are trimmed before
  // the comparison.
  for (const auto& record : peer["records"]) names.push_back(dbf_test::rtrim(record[0].get<std::string>()));
  EXPECT_EQ(names, (std::vector<std::string>{"A.001", "B.001", "D.001", "E.001"}));
}

TEST_F(EinDatWndTest, AClickBesideTheRowsGetsTheHint) {
  writeRegister({"A.001", "B.001", "C.001"});
  viewer::EINDAT_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  // Called without selecting a row first, which is how a click beside the rows reaches the
  // handler.
  window.LISTVIEWMOUSEBUTTONDOWN();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text, "Warum klicken Sie in ein leeres Feld ?");
  window.PSHCANCEL();
}

}  // namespace
