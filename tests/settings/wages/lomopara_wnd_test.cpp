#include "settings/wages/lomopara_wnd.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/catalog/structures.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"

namespace {

using namespace catalog_test;

class LomoparaWindow : public CatalogTest {
 protected:
  fs::path lohnmont() const { return data() / "LOHNMONT.DBF"; }
  void writeRows(int count) {
    fs::remove(lohnmont());
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({{{"EINSTAND1", std::to_string(i)}}});
    writeTable(lohnmont(), common::catalog::DBSTRUC_LOHNMONT(), rows);
  }
  template <class T>
  T* find(settings::LOMOPARA_WND& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
};

TEST_F(LomoparaWindow, OpensOnlyOverAnExistingTable) {
  {
    settings::LOMOPARA_WND window(nullptr, context);
    EXPECT_FALSE(window.SETUP());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Die Datei LOHNMONT.DBF fehlt! Starten Sie erst den QOR-Viewer."}));
  }
  struct Case {
    int rows;
    bool listEnabled;
    bool scrollEnabled;
  };
  for (const Case& c : {Case{0, false, false}, Case{13, true, false}, Case{14, true, true}}) {
    writeRows(c.rows);
    settings::LOMOPARA_WND window(nullptr, context);
    ASSERT_TRUE(window.SETUP());
    auto* list = find<ui::ListView>(window, "LISTVIEW1");
    EXPECT_EQ(list->isEnabled(), c.listEnabled) << c.rows;
    EXPECT_EQ(find<QCheckBox>(window, "CHK1")->isEnabled(), c.scrollEnabled) << c.rows;
    EXPECT_EQ(find<QLabel>(window, "TXT102")->text(), QString::number(c.rows));
    if (c.rows == 0) EXPECT_EQ(list->value(0, "PERK1").toString(), "kein Eintrag");
    EXPECT_TRUE(find<QPushButton>(window, "PSHGEN")->isHidden()) << "no zevor.dat";
  }
}

TEST_F(LomoparaWindow, NewRowIsSavedWithDottedRangeAndLoadsBackUndotted) {
  writeRows(2);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.PSHNEU();
  const char* values[9] = {"45,70", "60,00", "46,00", "61,00", "10,00", "12,00", "020000", "010000", "11"};
  const char* names[9] = {"SLE1", "SLE2", "SLE3", "SLE4", "SLE5", "SLE6", "SLE7", "SLE8", "SLE9"};
  for (int i = 0; i < 9; ++i) find<QLineEdit>(window, names[i])->setText(values[i]);
  auto* save = find<QPushButton>(window, "PSHSAVE");
  EXPECT_TRUE(save->isEnabled());
  window.PSHSAVE();
  EXPECT_EQ(texts().back(), "Nummernkreis ist falsch herum ! ");
  EXPECT_EQ(column(lohnmont(), "EINSTAND1").size(), 2u);
  EXPECT_EQ(find<QLabel>(window, "TXT100")->text(), "neuen Satz editieren") << "the new row stays new";

  find<QLineEdit>(window, "SLE7")->setText("010203");
  find<QLineEdit>(window, "SLE8")->setText("010299");
  window.PSHSAVE();
  EXPECT_EQ(texts().back(), "Eine neuer Lohn-Materialzuschlag wurde gespeichert");
  EXPECT_EQ(column(lohnmont(), "ABLPOS"), (std::vector<std::string>{"", "", "01.02.03"}));
  EXPECT_EQ(column(lohnmont(), "BISLPOS")[2], "01.02.99");
  EXPECT_EQ(find<QLabel>(window, "TXT101")->text(), "3") << "the new row is selected";

  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(2);
  EXPECT_EQ(find<QLineEdit>(window, "SLE7")->text(), "010203");
  EXPECT_EQ(find<QLineEdit>(window, "SLE8")->text(), "010299");
  find<QLineEdit>(window, "SLE1")->setText("100000");
  EXPECT_FALSE(save->isEnabled());
}

}  // namespace
