/*
 * Drives the window that edits the short mapping table STRUK_K.DBF in a temporary data folder and
 * checks the outcome from outside with dbfread. The fixture writes a page of two articles, the
 * prompter hands its path to the window, and the callback passed to the window turns it into a
 * list of keys. The edits go in through the grid's model, and the window is destroyed before
 * Python opens the file. A second case starts without a table and expects SETUP to refuse with a
 * message.
 */
#include "viewer/dataservice/head_db_wnd.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <fstream>
#include <memory>

#include "common/dataservice/pages/field_mapping.h"
#include "common/dataservice/pages/page_reader.h"
#include "tests/common/dataservice/page_builder.h"
#include "tests/support/command_output.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
namespace ds = common::dataservice;

class HeadDbWnd : public ::testing::Test {
 protected:
  HeadDbWnd() {
    c.folders.data = t.dir / "DATEN_2627/";
    c.folders.download = t.dir / "dl/";
    fs::create_directories(c.folders.data / "Struktur");
    fs::create_directories(c.folders.download);
    std::ofstream(page, std::ios::binary) << dataservice_test::pageText(2, dataservice_test::articles(2));
  }

  // The header-only read as the converter window runs it.
  common::StringList readHeader(const fs::path& file) {
    // Only the header is passed on; the converter lists are scratch space that ends with the call.
    ds::PageReadOptions options;
    options.headerOnly = true;
    options.metaStamm = true;
    ds::ConverterLists lists;
    return ds::JSON2ARRAYS_3(t.prompter, c, lists, file, options, {}).header;
  }

  // Must stand before c, which is a reference into it: members are initialized in declaration
  // order.
  testing_support::TestContext t;
  common::Context& c = t.context;
  fs::path page = c.folders.download / "article_json.txt";
};

TEST_F(HeadDbWnd, ListsAPagesKeysAndEditsTheShortMappingTable) {
  ASSERT_TRUE(ds::PRUEFSTRUKTUR(t.prompter, c, false));  // creates the empty STRUK_K.DBF
  // Held by pointer so that the test can destroy the window before it ends.
  auto editor = std::make_unique<viewer::HEAD_DB_WND>(nullptr, c, false,
                                                      [this](const fs::path& file) { return readHeader(file); });
  ASSERT_TRUE(editor->SETUP());
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("VUZE-Header zu DBase Verknüpfung"));
  EXPECT_EQ(editor->table()->path().filename(), "STRUK_K.DBF");

  // The answer has to be waiting before PSHJSON asks for a file.
  t.prompter.choose(page);
  editor->PSHJSON();
  auto* keys = editor->findChild<QListWidget*>("LISTHEADER");
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->count(), 3);
  EXPECT_EQ(keys->item(0)->text(), QStringLiteral("\"id\""));
  EXPECT_EQ(keys->item(2)->text(), QStringLiteral("\"status\""));

  editor->PSHNEU();
  QAbstractItemModel* grid = editor->view()->model();
  ASSERT_EQ(grid->rowCount(), 1);
  const std::pair<const char*, const char*> cells[] = {
      {"JSON", "article"}, {"EBENE1", "\"name\""}, {"DBF", "ELDANORM"}, {"FELD", "KURZTEXT1"}};
  for (const auto& [field, value] : cells) {
    // The column is looked up by field name, so the test doesn't depend on the order of the
    // fields.
    const int column = static_cast<int>(editor->table()->fieldIndex(field));
    EXPECT_TRUE(grid->setData(grid->index(0, column), QString::fromUtf8(value), Qt::EditRole)) << field;
  }
  // Ends the window's hold on the table before another process reads the file.
  editor.reset();

  const std::string read = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import sys; from dbfread import DBF; "
      "print([(r['JSON'], r['EBENE1'], r['DBF'], r['FELD']) for r in DBF(sys.argv[1], encoding='cp1252')])\" " +
      (c.folders.data / "Struktur" / "STRUK_K.DBF").string());
  EXPECT_EQ(read, "[('article', '\"name\"', 'ELDANORM', 'KURZTEXT1')]\n");
}

TEST_F(HeadDbWnd, AMissingTableIsNotShown) {
  // The page reader may stay empty because this case never calls PSHJSON.
  viewer::HEAD_DB_WND editor(nullptr, c, true, {});
  EXPECT_FALSE(editor.SETUP());
  EXPECT_FALSE(t.prompter.messages().empty());
}

}  // namespace
