// Amount fields take the focus with their text selected, so that what the user types replaces the value.
#include "ui/select_on_focus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "ui/sle_betrag.h"

namespace {

// A field before, the amount field, a field after.
struct FocusForm {
  // Creating the fields in this order gives the tab chain before, amount, after on which the Tab
  // and Backtab cases rely. The amount is filled in only once the dialog is active, so the focus
  // changes made while opening meet an empty field.
  explicit FocusForm(std::function<QLineEdit*(QWidget*)> make) {
    auto* layout = new QVBoxLayout(&dialog);
    before = new QLineEdit(&dialog);
    amount = make(&dialog);
    after = new QLineEdit(&dialog);
    for (QLineEdit* field : {before, amount, after}) layout->addWidget(field);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    amount->setText(QStringLiteral("55,00"));
  }
  QDialog dialog;
  QLineEdit* before = nullptr;
  QLineEdit* amount = nullptr;
  QLineEdit* after = nullptr;
};

// toLatin1 is enough here because the tests type only digits and a comma.
void typeInto(QWidget& widget, const QString& text) {
  for (const QChar c : text) QTest::keyClick(&widget, c.toLatin1());
}

// Four pixels from the right edge at half height. On a plain edit such a click puts the caret
// behind a short text, so without the selection typing 57,50 would give 55,0057,50.
QPoint nearTheFieldsEnd(const QLineEdit& field) { return {field.width() - 4, field.height() / 2}; }

// The field that make returns belongs to the parent passed in, so the dialog deletes it.
struct AmountFieldKind {
  const char* name;
  std::function<QLineEdit*(QWidget*)> make;
};
// The plain edit shows that selectTextOnFocus does its work without SLEBETRAG.
const std::vector<AmountFieldKind>& amountFieldKinds() {
  static const std::vector<AmountFieldKind> all{
      {"SLEBETRAG", [](QWidget* parent) { return new ui::SLEBETRAG(parent); }},
      {"SLEBETRAG lenient",
       [](QWidget* parent) { return new ui::SLEBETRAG(parent, ui::SLEBETRAG::KeyFilter::Lenient); }},
      {"plain edit",
       [](QWidget* parent) {
         auto* edit = new QLineEdit(parent);
         ui::selectTextOnFocus(*edit);
         return edit;
       }},
  };
  return all;
}

TEST(SelectOnFocus, TypingIntoAnAmountFieldThatTookTheFocusReplacesItsText) {
  struct Way {
    const char* name;
    std::function<void(FocusForm&)> focus;
  };
  const std::vector<Way> ways{
      {"Tab", [](FocusForm& f) { f.before->setFocus(); QTest::keyClick(f.before, Qt::Key_Tab); }},
      {"Backtab", [](FocusForm& f) { f.after->setFocus(); QTest::keyClick(f.after, Qt::Key_Backtab); }},
      {"click", [](FocusForm& f) { f.before->setFocus(); QTest::mouseClick(f.amount, Qt::LeftButton, {}, nearTheFieldsEnd(*f.amount)); }},
  };
  for (const AmountFieldKind& kind : amountFieldKinds()) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(kind.name) + " by " + way.name);
      // A new form for each pair keeps text, selection and focus of the last round out of this
      // one.
      FocusForm form(kind.make);
      way.focus(form);
      ASSERT_TRUE(form.amount->hasFocus());
      EXPECT_EQ(form.amount->selectedText(), "55,00");
      // The first 5 replaces the selected 55,00, so the text holds no comma any more when the
      // typed comma comes to be judged.
      typeInto(*form.amount, QStringLiteral("57,50"));
      EXPECT_EQ(form.amount->text(), "57,50");
    }
  }
}

TEST(SelectOnFocus, CtrlASelectsTheWholeTextAndASecondClickPlacesTheCaret) {
  for (const AmountFieldKind& kind : amountFieldKinds()) {
    SCOPED_TRACE(kind.name);
    FocusForm form(kind.make);
    // The first click brings the focus and with it the selection. The second finds the focus
    // already there and must act as an ordinary click.
    QTest::mouseClick(form.amount, Qt::LeftButton, {}, nearTheFieldsEnd(*form.amount));
    ASSERT_TRUE(form.amount->hasSelectedText());
    QTest::mouseClick(form.amount, Qt::LeftButton, {}, nearTheFieldsEnd(*form.amount));
    EXPECT_FALSE(form.amount->hasSelectedText()) << "a click into the field that has the focus";
    // Ctrl+A has to get past the key filter of both SLEBETRAG kinds as well.
    QTest::keyClick(form.amount, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.amount->selectedText(), "55,00");
    typeInto(*form.amount, QStringLiteral("3"));
    EXPECT_EQ(form.amount->text(), "3");
  }
}

}  // namespace
