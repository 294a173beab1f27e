/*
 * Tests the list control from its column table to the painted pixels. CREATELVCOLUMNS sets up the
 * columns and appends a hidden one for the record number; FILLLISTVIEW then puts in rows whose
 * cells follow that column order. Values are read back by row and column name, and a click on a
 * header is passed on with the name of its column. The last test grabs the shown list and measures
 * how well the selected row can be read.
 */
#include "ui/list_view.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// The position window's bill-of-material list.
const std::vector<ui::ListColumn> kBillColumns = {
    {"Menge", "M_MENGE", 6, 0},    {"Bezeichnung", "EL_BEZ", 15, 0},    {"Type", "EL_TYP", 12, 0},
    {"Preis", "EL_PREIS", 8, 1},   {"RohZuschlag", "SUZUSCHLAG", 8, 1}, {"AE60S", "E_AE60S", 8, 1},
    {"LINK", "EL_LINK", 4, 0},
};

// The first seven cells follow kBillColumns and the eighth feeds the hidden record number. Row 3,
// for example, holds "Artikel 3" and the number 30, so a row can be told from its position.
std::vector<ui::ListRow> rows(int count) {
  std::vector<ui::ListRow> result;
  for (int i = 1; i <= count; ++i) {
    result.push_back({QString::number(i), "Artikel " + QString::number(i), "T", "1,00", "0,00", "2,50", "", i * 10});
  }
  return result;
}

TEST(ListView, ColumnsFromTheTablePlusTheHiddenRecordNumber) {
  ui::ListView view;
  view.CREATELVCOLUMNS(kBillColumns, "EL_RECNO");
  const auto& columns = view.rows().columns();
  // Seven columns come from the table, and the record number is added as the eighth.
  ASSERT_EQ(view.rows().columnCount(), 8);
  EXPECT_EQ(columns[7].name, "EL_RECNO");
  EXPECT_EQ(columns[7].caption, "");
  EXPECT_EQ(columns[7].width, 0);
  EXPECT_TRUE(view.isColumnHidden(7));
  EXPECT_FALSE(view.isColumnHidden(6));
  EXPECT_EQ(view.rows().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Menge");
  EXPECT_EQ(view.rows().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Preis");
  const int charWidth = view.fontMetrics().averageCharWidth();
  // Widths in the table count characters: 15 for this column against 4 for column 6, which is
  // compared next.
  EXPECT_GE(view.header()->sectionSize(1), 15 * charWidth);
  EXPECT_LT(view.header()->sectionSize(6), view.header()->sectionSize(1));
  const auto right = view.rows().data(view.rows().index(0, 3), Qt::TextAlignmentRole);  // no rows yet
  // Without rows the index itself is invalid, so the model answers with an empty value.
  EXPECT_FALSE(right.isValid());
  view.FILLLISTVIEW(rows(1));
  // The last figure of a column entry sets the alignment: 1 for "Preis" puts it to the right, 0
  // for "Bezeichnung" to the left.
  EXPECT_TRUE(view.rows().data(view.rows().index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() &
              Qt::AlignRight);
  EXPECT_TRUE(view.rows().data(view.rows().index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
              Qt::AlignLeft);
}

TEST(ListView, ColumnsAreNeverNarrowerThanTheirCaptionsAndShareTheRoomLeft) {
  ui::ListView view;
  view.resize(900, 200);
  view.CREATELVCOLUMNS(kBillColumns, "EL_RECNO");
  const QHeaderView& header = *view.header();
  int total = 0;
  // Column 7 is left out because it is hidden and takes no room.
  for (int column = 0; column < 7; ++column) {
    // "RohZuschlag" has 11 characters but a table width of 8, so here the caption decides and not
    // the table.
    EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column << " (\"RohZuschlag\" in 8)";
    total += header.sectionSize(column);
  }
  EXPECT_GT(header.sectionSize(1), header.sectionSize(0)) << "by their characters";
  // Together with the next check, the seven widths must add up to between 841 and 900 pixels.
  EXPECT_GT(total, 900 - 60) << "the room of the list is used";
  EXPECT_LE(total, 900);
}

TEST(ListView, FillReplacesTheRowsUnlessThereAreNone) {
  ui::ListView view;
  view.CREATELVCOLUMNS(kBillColumns, "EL_RECNO");
  EXPECT_TRUE(view.FILLLISTVIEW(rows(5)));
  EXPECT_EQ(view.rows().rowCount(), 5);
  // An empty fill reports false and leaves the five old rows standing, so a caller must look at
  // the result to know that the list is out of date.
  EXPECT_FALSE(view.FILLLISTVIEW({}));
  EXPECT_EQ(view.rows().rowCount(), 5);
  auto three = rows(3);
  std::reverse(three.begin(), three.end());
  EXPECT_TRUE(view.FILLLISTVIEW(three));
  ASSERT_EQ(view.rows().rowCount(), 3);
  // The reversed rows stay in the order given: filling does not sort, and the record number moves
  // with its row.
  EXPECT_EQ(view.rows().data(view.rows().index(0, 1), Qt::DisplayRole).toString(), "Artikel 3");
  EXPECT_EQ(view.value(0, "EL_RECNO").toInt(), 30);
  EXPECT_EQ(view.value(2, "EL_RECNO").toInt(), 10);
  // An unknown column name gives an invalid value, not an error.
  EXPECT_FALSE(view.value(0, "NOFIELD").isValid());
}

TEST(ListView, HeaderClickNamesTheColumnAndTheToggleResets) {
  ui::ListView view;
  view.CREATELVCOLUMNS({{"Leistung", "LPOS", 12, 0}, {"Info/Kurzbez.", "SUCH", 30, 0}});
  QSignalSpy spy(&view, &ui::ListView::columnClicked);
  // Emitting the header's signal stands in for a click, so the list need not be shown.
  emit view.header()->sectionClicked(1);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
  EXPECT_EQ(spy.at(0).at(1).toString(), "SUCH");
  view.setSortToggle(true);
  view.SETCOLUMNFALSE();
  EXPECT_FALSE(view.sortToggle());
  // Without a second argument the hidden column is called RECNO.
  EXPECT_EQ(view.rows().columns().back().name, "RECNO");
}

// The marked row's text stands out from its background, with and without the focus in the list.
TEST(ListView, TheMarkedRowStaysReadable) {
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    ui::ListView view;
    ui::showGridLines(view);
    view.CREATELVCOLUMNS(kBillColumns, "EL_RECNO");
    view.FILLLISTVIEW(rows(3));
    view.resize(640, 200);
    view.show();
    view.setCurrentIndex(view.rows().index(1, 0));
    if (focused) {
      view.activateWindow();
      view.setFocus();
      // The window system grants the focus with a delay, so the test waits up to two seconds
      // before it paints.
      ASSERT_TRUE(QTest::qWaitFor([&] { return view.hasFocus(); }, 2000));
    } else {
      view.clearFocus();
    }
    ASSERT_TRUE(view.selectionModel()->isRowSelected(1, {}));
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(view.rows().index(1, 1));
    // The background is sampled near the right edge, away from the left-aligned "Artikel 2".
    const int background = image.pixelColor(cell.right() - 3, cell.center().y()).lightness();
    int contrast = 0;
    for (int x = cell.left(); x < cell.right(); ++x) {
      // The outermost pixel rows are skipped so that a grid line does not count as text.
      for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
        // Keeps the largest difference in lightness, on a scale of 0 to 255. A background of 200
        // with text at 30, for example, gives 170 and passes the limit of 120.
        contrast = std::max(contrast, std::abs(image.pixelColor(x, y).lightness() - background));
      }
    }
    EXPECT_GT(contrast, 120) << "text lightness apart from the background " << background;
  }
}

}  // namespace

