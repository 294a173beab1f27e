/*
 * Drives the real header editor window with Qt key and mouse events on a catalog fixture and
 * checks what its fields, combo boxes and buttons show. The fixture creates VEINTRAG first; each
 * test then loads a data set with SETUP, changes it and reads the widgets back. Stored text that
 * is longer than the keyboard allows is put in through the model, since the window itself could
 * not produce it.
 */
#include "converter/header/vk_wnd.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/export/run/export_tables.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support_qt/find_control.h"

namespace {

using testing_support::control;

using namespace catalog_test;

class HeaderEditorWindow : public CatalogTest {
 protected:
  HeaderEditorWindow() { EXPECT_TRUE(common::exports::DAT_CREATE(prompter, context, "VEINTRAG")); }

};

TEST_F(HeaderEditorWindow, Z2000ShowsItsRowsAndTheSystemChoiceFillsRows14And16) {
  converter::VK_WND editor(nullptr, context);
  ASSERT_TRUE(editor.SETUP("Z2000"));
  editor.show();
  EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("Daten für Vorlauf- und Kundenkontrollsatz - Version: "));
  EXPECT_EQ(control<QLabel>(editor, "TXT301")->text(), "Z2000");
  EXPECT_FALSE(control<QLineEdit>(editor, "SLE2")->isVisible());
  EXPECT_FALSE(control<QLineEdit>(editor, "SLE106")->isVisible());
  EXPECT_TRUE(control<QLineEdit>(editor, "SLE14")->isVisible());
  EXPECT_EQ(control<QLineEdit>(editor, "SLE1")->text().toStdString(), "Leistungspositionen der RIRE-Preisbuchwerkzeug");
  EXPECT_EQ(control<QLineEdit>(editor, "SLE21")->text(), "60");
  EXPECT_EQ(control<QLineEdit>(editor, "SLE41")->text(), "V");
  auto* save = control<QPushButton>(editor, "PSHSAVE");
  EXPECT_FALSE(save->isEnabled());
  auto* cb1 = control<QComboBox>(editor, "CB1");
  auto* cb2 = control<QComboBox>(editor, "CB2");
  EXPECT_EQ(cb2->currentText(), "PC 850");

  const QString shot = QString::fromStdString((dir / "vk_wnd_z2000.png").string());
  EXPECT_TRUE(editor.grab().save(shot));

  // setCurrentIndex moves the selection but does not send activated, which Qt keeps for a choice
  // by the user, so the signal is emitted by hand to run the window's reaction.
  cb1->setCurrentIndex(1);
  emit cb1->activated(1);
  EXPECT_EQ(cb2->currentText(), "ANSI");
  EXPECT_EQ(control<QLineEdit>(editor, "SLE14")->text(), "New Times Roman");
  EXPECT_TRUE(save->isEnabled());

  auto* first = control<QLineEdit>(editor, "SLE1");
  first->setFocus();
  // With the old text selected, the typed keys replace it; otherwise they would be inserted into
  // it.
  first->selectAll();
  QTest::keyClicks(first, "Neu");
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(prompter.messages().back().text, "Der Datensatz wurde gespeichert.");
  EXPECT_FALSE(save->isEnabled());
  // Loading the set again checks the saved state, not what the typing left in the widgets.
  ASSERT_TRUE(editor.SETUP("Z2000"));
  EXPECT_EQ(control<QLineEdit>(editor, "SLE1")->text(), "Neu");
  EXPECT_EQ(cb1->currentText(), "W");

  QTest::mouseClick(control<QPushButton>(editor, "PSHSTANDARD"), Qt::LeftButton);
  EXPECT_EQ(cb1->currentText(), "D");
  EXPECT_FALSE(save->isEnabled());
  QTest::mouseClick(control<QPushButton>(editor, "PSHCANCEL"), Qt::LeftButton);
  EXPECT_FALSE(editor.isVisible());
}

TEST_F(HeaderEditorWindow, ALongStoredTextIsShownWholeAndTypingStopsAtTheLimit) {
  converter::HeaderEditorModel model;
  ASSERT_TRUE(model.setup(prompter, context, "Z0196"));
  // Twenty characters exceed the twelve that the field takes from the keyboard.
  model.edit(13, converter::HeaderEditorModel::Content, std::string(20, '7'));
  ASSERT_TRUE(model.save(prompter, context));
  converter::VK_WND editor(nullptr, context);
  ASSERT_TRUE(editor.SETUP("Z0196"));
  editor.show();
  auto* customer = control<QLineEdit>(editor, "SLE13");
  EXPECT_EQ(customer->text().size(), 20);
  customer->clear();
  customer->setFocus();
  // Fourteen digits are typed and the last two are dropped.
  QTest::keyClicks(customer, "12345678901234");
  EXPECT_EQ(customer->text(), "123456789012");
  auto* gln = control<QLineEdit>(editor, "SLE8");
  gln->clear();
  gln->setFocus();
  // The letter is refused and the digits around it are kept, so 4a0 ends as 40.
  QTest::keyClicks(gln, "4a0");
  EXPECT_EQ(gln->text(), "40");
}

}  // namespace
