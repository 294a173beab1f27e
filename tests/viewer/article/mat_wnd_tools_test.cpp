// The article window's own-price and daily-quotation dialogs and its maintainer edit mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/article/article_edit.h"
#include "common/domain/raw_materials.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "viewer/article/ep_wnd.h"
#include "viewer/article/kupfer_wnd.h"
#include "viewer/article/mat_wnd.h"

namespace {

// Holds one article window together with the tables and settings it works on. GoogleTest builds
// the fixture anew for each test, so records changed in one test do not reach the next.
class MatWndToolsTest : public ::testing::Test {
 protected:
  // The currency is set before the window exists; the price dialog later shows it in TXT4. SETUP
  // is checked with EXPECT_TRUE because the ASSERT macros contain a return statement that a
  // constructor cannot have.
  MatWndToolsTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    context.setWaiter(waiter);
    context.settings.Waehrung = "EUR";
    common::HOLE_ROSTOFFE(context);
    window = std::make_unique<viewer::MAT_WND>(nullptr, context);
    EXPECT_TRUE(window->SETUP(0, true));
  }
  // The window goes first because it works on the tables closed in the next step. Members are
  // destroyed only after this body, so without the reset the window would outlive its open tables.
  ~MatWndToolsTest() override {
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // The stored field of article or raw-material record recno, trimmed.
  std::string field(const common::TableObject& table, std::uint32_t recno, const char* name) {
    // This moves the record pointer of the very table object the window uses. A test that goes on
    // with another record calls UPDATE afterwards.
    table->goTo(recno);
    return common::alltrim(common::fieldText(*table, name));
  }
  std::string article(std::uint32_t recno, const char* name) { return field(context.tables.A_Server, recno, name); }
  std::string raw(std::uint32_t recno, const char* name) { return field(context.tables.Z_Server, recno, name); }

  template <class T>
  T* in(QWidget& w, const char* name) {
    // The ASSERT macros need a function that returns void, so a missing control is reported by its
    // name and null is returned.
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Text typed by the user.
  void type(QWidget& w, const char* name, const QString& text) {
    auto* edit = in<QLineEdit>(w, name);
    edit->setText(text);
    // setText alone does not emit textEdited, which Qt reserves for user input. Without this
    // signal a handler connected to it would not run.
    emit edit->textEdited(text);
  }
  void choose(QWidget& w, const char* name, const QString& text) {
    auto* list = in<QComboBox>(w, name);
    list->setCurrentIndex(list->findText(text));
    // Setting the index in code does not emit activated, so the choice is announced by hand as if
    // the user had made it.
    emit list->activated(list->currentIndex());
  }
  // Without a message this gives an empty string, so a comparison fails normally instead of
  // calling back() on an empty container.
  std::string lastText() const { return t.prompter.messages().empty() ? "" : t.prompter.messages().back().text; }

  // The order of these members matters: context refers into t, and window comes last so that it is
  // destroyed before everything it refers to.
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  std::unique_ptr<viewer::MAT_WND> window;
};

TEST_F(MatWndToolsTest, OwnPriceFromAPercentageIsSavedAndShown) {
  // The window stands on record 1, the record whose stored fields are read below.
  ASSERT_EQ(window->NSATZ(), 1u);
  viewer::EP_WND dialog(window.get(), context);
  ASSERT_TRUE(dialog.SETUP());
  EXPECT_EQ(in<QLabel>(dialog, "TXT101")->text(), "    12,34");
  EXPECT_EQ(in<QLabel>(dialog, "TXT102")->text(), "10,00");
  EXPECT_EQ(in<QLabel>(dialog, "TXT4")->text(), "EUR");
  EXPECT_FALSE(in<QPushButton>(dialog, "PSHSAVE")->isEnabled());
  // Ten percent on top of 12,34 gives 12,34 x 1,10 = 13,574. The edit shows the third decimal
  // until the price is saved.
  type(dialog, "SLE1", "10");
  EXPECT_EQ(in<QLineEdit>(dialog, "SLE2")->text(), "13,574");
  EXPECT_TRUE(in<QPushButton>(dialog, "PSHSAVE")->isEnabled());
  // Saving rounds 13,574 to 13,57 and stores it in hundredths as 1357,00. The discount is stored
  // in hundredths too, so 12,5 becomes 1250.
  type(dialog, "SLE3", "12,5");
  dialog.PSHSAVE();
  EXPECT_EQ(article(1, "EPRS"), "1357,00");
  EXPECT_EQ(article(1, "ERBS"), "1250");
  EXPECT_EQ(in<QLineEdit>(dialog, "SLE2")->text(), "13,57");
  EXPECT_TRUE(in<QLabel>(*window, "GRUEN16")->isVisibleTo(window.get())) << "the article window marks the own price";

  // 100 lies just beyond the upper limit of 99,99, so the save is refused with a message and the
  // earlier 1250 stays.
  type(dialog, "SLE3", "100");
  dialog.PSHSAVE();
  EXPECT_EQ(t.prompter.messages().back().caption, "Hinweis");
  EXPECT_EQ(lastText(), "Der eigene Rabattsatz muss zwischen -9,99 und 99,99 % liegen.");
  EXPECT_EQ(article(1, "ERBS"), "1250") << "nothing stored";
  type(dialog, "SLE2", "1.234,56");
  // The refused 100 is still in this edit and has to go, or the new price could not be saved
  // either.
  type(dialog, "SLE3", "");
  dialog.PSHSAVE();
  EXPECT_EQ(article(1, "EPRS"), "123456,00") << "the point before the comma separates thousands";

  // An empty price removes the own price: the stored field becomes blank rather than zero, while
  // the dialog shows 0,00.
  type(dialog, "SLE2", "");
  type(dialog, "SLE3", "");
  dialog.PSHSAVE();
  EXPECT_EQ(article(1, "EPRS"), "");
  EXPECT_EQ(in<QLineEdit>(dialog, "SLE2")->text(), "0,00");
}

// The quotation entered here changes the list held in memory and what the windows show, but not
// the setting TRohNotiz.
TEST_F(MatWndToolsTest, DailyQuotationHoldsForTheRunOnly) {
  viewer::KUPFER_WND dialog(window.get(), context);
  ASSERT_TRUE(dialog.SETUP());
  EXPECT_EQ(in<QComboBox>(dialog, "CMB1")->count(), 4);
  EXPECT_EQ(in<QLabel>(dialog, "TXT102")->text(), "150");
  // This entry is never saved. Choosing another metal must drop it, so that a number typed for one
  // metal is not applied to the next.
  type(dialog, "SLE1", "99");
  choose(dialog, "CMB1", "AL");
  EXPECT_EQ(in<QLabel>(dialog, "TXT102")->text(), "230");
  EXPECT_EQ(in<QLineEdit>(dialog, "SLE1")->text(), "");
  // 230 is already the quotation of AL, so there is nothing to save and the button stays disabled.
  type(dialog, "SLE1", "230");
  EXPECT_FALSE(in<QPushButton>(dialog, "PSHSAVE")->isEnabled());
  choose(dialog, "CMB1", "CU");
  type(dialog, "SLE1", "850");
  EXPECT_TRUE(in<QPushButton>(dialog, "PSHSAVE")->isEnabled());
  // The text is copied before saving, so the check below compares with the state before the dialog
  // wrote anything.
  const std::string stored = context.settings.TRohNotiz;
  dialog.PSHSAVE();
  EXPECT_EQ(in<QLabel>(dialog, "TXT102")->text(), "850");
  EXPECT_EQ(context.settings.rawMaterials.quotations[0].quotation, 850);
  EXPECT_EQ(context.settings.TRohNotiz, stored) << "the setting is not touched";
  EXPECT_EQ(in<QLabel>(*window, "TXT153")->text().trimmed(), "850") << "the article window uses it at once";
}

// Follows one article through several edits. Each save ends the edit mode, so each further change
// begins with UPDATE and PSHEDIT; the order counts, because later checks build on values stored
// earlier.
TEST_F(MatWndToolsTest, EditModeOpensSlotsAndSavesOnlyAChangedPrice) {
  context.settings.maintainerMode = true;
  window->UPDATE(1);
  context.tables.A_Server->goTo(1);
  context.tables.A_Server->putString("EPRS", "999,00");  // an own price: the price edit shows it
  context.tables.A_Server->flush();
  // The own price was written straight to the table, so the window has to load the record again
  // before it can show it.
  window->UPDATE(1);
  ASSERT_TRUE(in<QPushButton>(*window, "PSHEDIT")->isEnabled());
  window->PSHEDIT();
  EXPECT_TRUE(in<QComboBox>(*window, "CMB4")->isEnabled());
  EXPECT_TRUE(in<QComboBox>(*window, "CMB5")->isEnabled()) << "the first empty slot is open";
  // Slots open one after another: slot 1 is filled, slot 2 is the first empty one, and slot 3
  // waits until slot 2 is complete.
  EXPECT_FALSE(in<QComboBox>(*window, "CMB6")->isEnabled());
  choose(*window, "CMB5", "AL");
  type(*window, "SLE12", "300");
  type(*window, "SLE13", "230");
  EXPECT_TRUE(in<QComboBox>(*window, "CMB6")->isEnabled()) << "weight and basis of slot 2 open slot 3";
  type(*window, "SLE1", "Mantelleitung NYM");
  window->PSHSAVE();
  EXPECT_EQ(article(1, "BZ1"), "Mantelleitung NYM");
  // 1234 is the supplied price 12,34 in hundredths. The price edit showed the own price and was
  // not touched, so saving must leave PRS alone.
  EXPECT_EQ(article(1, "PRS"), "1234") << "the own price shown is not written over the supplied one";
  // The kind is stored as a code, not as the text in the list: AL becomes 02.
  EXPECT_EQ(raw(1, "RA2"), "02");
  EXPECT_EQ(raw(1, "RG2"), "300");
  EXPECT_EQ(lastText(), "geänderte Daten wurden gespeichert !\r\n\r\nArtikel-Satz 1\r\nRohstoff-Satz 1");

  // CHK1 decides which field the typed price goes to, LPRS when checked and PRS otherwise. Prices
  // are stored in hundredths: 12,5 gives 1250, and 1.234,56 gives 123456. The last row leaves
  // 123456 in PRS, which the refused save below must preserve.
  const struct {
    bool listPrice;
    const char* typed;
    const char* field;
    const char* stored;
  } prices[] = {{false, "12,5", "PRS", "1250"}, {true, "12,5", "LPRS", "1250"}, {false, "1.234,56", "PRS", "123456"}};
  for (const auto& p : prices) {
    window->UPDATE(1);
    in<QCheckBox>(*window, "CHK1")->setChecked(p.listPrice);
    window->PSHEDIT();
    type(*window, "SLE6", p.typed);
    window->PSHSAVE();
    EXPECT_EQ(article(1, p.field), p.stored) << p.typed;
  }

  // A price that is no number is refused; the edit mode stays open.
  t.prompter.clear();
  window->UPDATE(1);
  window->PSHEDIT();
  type(*window, "SLE6", "12,50 EUR");
  // A valid change is typed next to the bad price to show that the refusal covers the whole save,
  // not just the price.
  type(*window, "SLE1", "nicht gespeichert");
  window->PSHSAVE();
  EXPECT_EQ(lastText(),
            "Der Preis >12,50 EUR< ist keine Zahl und wird nicht gespeichert.\r\n"
            "Geben Sie ihn mit Dezimalkomma ein, z. B. 12,50.");
  EXPECT_EQ(article(1, "PRS"), "123456");
  EXPECT_EQ(article(1, "BZ1"), "Mantelleitung NYM");
  EXPECT_FALSE(in<QLineEdit>(*window, "SLE6")->isReadOnly());
  EXPECT_TRUE(in<QPushButton>(*window, "PSHSAVE")->isEnabled());
}

// A raw-material record is not deleted when its article no longer needs it. It gets placeholder
// keys but keeps its supplier, and a later article of that supplier takes it over before a new
// record is appended.
TEST_F(MatWndToolsTest, EditModeFreesAndClaimsRawMaterialRecords) {
  context.settings.maintainerMode = true;
  window->UPDATE(1);
  window->PSHEDIT();
  choose(*window, "CMB4", "");
  EXPECT_EQ(in<QLineEdit>(*window, "SLE10")->text(), "") << "an emptied kind empties its weight";
  window->PSHSAVE();
  EXPECT_EQ(article(1, "RKZ"), "0");
  EXPECT_EQ(raw(1, "KP_Z"), std::string(common::article::kFreeKeyNumber));
  EXPECT_EQ(raw(1, "KP_NR"), std::string(common::article::kFreeKeyArticle));
  EXPECT_EQ(raw(1, "GH_KZ"), "DXL") << "a freed record keeps its supplier";
  EXPECT_EQ(raw(1, "RA1"), "");
  EXPECT_NE(lastText().find("Rohstoff-Satz Kein angehängter Satz"), std::string::npos) << lastText();

  // The next article of the same supplier takes the freed record again.
  const std::uint32_t records = context.tables.Z_Server->recordCount();
  context.tables.A_Server->goTo(2);
  context.tables.A_Server->putString("KP_Z", "HERST");
  // This number has to turn up in raw-material record 1 after the save, which proves that the
  // freed record now belongs to article 2.
  context.tables.A_Server->putString("KP_NR", "100002");
  context.tables.A_Server->flush();
  window->UPDATE(2);
  window->PSHEDIT();
  choose(*window, "CMB4", "CU");
  type(*window, "SLE10", "800");
  type(*window, "SLE11", "150");
  window->PSHSAVE();
  EXPECT_EQ(article(2, "RKZ"), "1");
  EXPECT_EQ(raw(1, "KP_NR"), "100002");
  EXPECT_EQ(raw(1, "RG1"), "800");
  EXPECT_EQ(context.tables.Z_Server->recordCount(), records) << "no record appended";
  EXPECT_NE(lastText().find("Rohstoff-Satz 1"), std::string::npos) << lastText();

  // Without a free record of the supplier a record is appended.
  window->UPDATE(4);
  window->PSHEDIT();
  choose(*window, "CMB4", "AL");
  window->PSHSAVE();
  // Record 1 has been claimed by now and belongs to another supplier anyway, so the material of
  // AB1 lands at the end, in record records + 1.
  EXPECT_EQ(context.tables.Z_Server->recordCount(), records + 1);
  EXPECT_EQ(raw(records + 1, "GH_KZ"), "AB1");
  EXPECT_EQ(raw(records + 1, "RA1"), "02");
}

// Cancelling during an edit only leaves the edit mode. The typed text is dropped, the stored one
// is shown again and the field becomes read-only.
TEST_F(MatWndToolsTest, EscInTheEditModeShowsTheStoredArticleAgain) {
  context.settings.maintainerMode = true;
  window->UPDATE(1);
  window->PSHEDIT();
  type(*window, "SLE1", "geändert");
  window->PSHCANCEL();
  EXPECT_EQ(in<QLineEdit>(*window, "SLE1")->text(), "Mantelleitung");
  EXPECT_TRUE(in<QLineEdit>(*window, "SLE1")->isReadOnly());
  EXPECT_EQ(article(1, "BZ1"), "Mantelleitung");
  EXPECT_EQ(window->result(), 0) << "the window stays open";
}

}  // namespace
