/*
 * Sends key events to the two line edits and checks which characters reach their text. The amount
 * field is tested on two levels: judge is asked directly with a text and a character, then typed
 * events show the same rules on a live widget, with the tones counted through toneSounded. The
 * mask field turns plus and minus into calls on an owner that has the matching invokable methods.
 * Events go straight to the widget, so no window has to be shown or active.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <QDialog>
#include <QKeyEvent>

#include "ui/sle_betrag.h"
#include "ui/sle_maske.h"

namespace {

using ui::SLEBETRAG;
using Verdict = ui::SLEBETRAG::Verdict;

// Key and text are given separately, so a test can send the control character that goes with a
// shortcut, such as \x16 for Ctrl+V. sendEvent returns after delivery, so the events can live on
// the stack.
void type(QWidget& widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&widget, &release);
}

void typeText(QWidget& widget, const QString& text) {
  // Qt's letter keys have the codes of the capitals, so a is sent as Key_A with the text a. Digits
  // and comma stay as they are.
  for (const QChar c : text) type(widget, Qt::Key(c.toUpper().unicode()), QString(c));
}

// A second separator of either kind is dropped with a tone, other unwanted characters are dropped
// silently. Backspace must pass, or the field could not be corrected.
TEST(SLEBETRAG, JudgeTable) {
  struct Case {
    const char* text;
    char32_t character;
    Verdict verdict;
  };
  const Case cases[] = {
      {"", U'7', Verdict::Default},           {"12", U',', Verdict::Default},
      {"12", U'.', Verdict::Default},         {"1,2", U',', Verdict::DropWithTone},
      {"1.2", U',', Verdict::DropWithTone},   {"1,2", U'.', Verdict::DropWithTone},
      {"1,2", U'5', Verdict::Default},        {"1,2", U'\b', Verdict::Default},
      {"", U'\b', Verdict::Default},          {"12", U'a', Verdict::Drop},
      {"12", U' ', Verdict::Drop},            {"12", U'-', Verdict::Drop},
      {"12", U'+', Verdict::Drop},            {"12", 22, Verdict::Drop},
      {"12", U'\u00e4', Verdict::Drop},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SLEBETRAG::judge(QString::fromUtf8(c.text), c.character), c.verdict)
        << c.text << " + " << static_cast<unsigned>(c.character);
  }
}

TEST(SLEBETRAG, TypingAnAmount) {
  SLEBETRAG edit;
  int tones = 0;
  QObject::connect(&edit, &SLEBETRAG::toneSounded, [&tones] { ++tones; });
  // Step by step: a and the blank are dropped, the first comma gives 12, and 5 gives 12,5. Then x
  // is dropped, the point and the second comma sound a tone each, and 7 ends it at 12,57.
  typeText(edit, "1a2 ,5x.,7");
  EXPECT_EQ(edit.text(), "12,57");
  EXPECT_EQ(tones, 2);

  type(edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit.text(), "12,5");
  // Left puts the caret before the 5, so Delete removes that digit and the comma stays.
  type(edit, Qt::Key_Left, "");
  type(edit, Qt::Key_Delete, "\x7f");
  EXPECT_EQ(edit.text(), "12,");
  type(edit, Qt::Key_Home, "");
  typeText(edit, "9");
  EXPECT_EQ(edit.text(), "912,");

  // The whole text selected still holds a comma: a comma beeps although it would replace the selection.
  edit.selectAll();
  typeText(edit, ",");
  EXPECT_EQ(edit.text(), "912,");
  EXPECT_EQ(tones, 3);
}

TEST(SLEBETRAG, ControlCharactersAreDropped) {
  SLEBETRAG source;
  source.setText("345");
  source.selectAll();
  source.copy();
  SLEBETRAG edit;
  // Ctrl+V carries character 22, which the strict filter drops before the line edit can paste.
  type(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "");
  edit.paste();  // the context menu's paste is not filtered
  EXPECT_EQ(edit.text(), "345");
}

TEST(SLEBETRAG, TheLenientFilterPassesBlankAndClipboardKeysAndDropsASecondSeparatorQuietly) {
  struct Case {
    const char* text;
    char32_t character;
    Verdict verdict;
  };
  // 3, 22 and 24 are the characters of Ctrl+C, Ctrl+V and Ctrl+X.
  const Case cases[] = {
      {"1,5", U'.', Verdict::Drop}, {"1,5", U',', Verdict::Drop}, {"12", U' ', Verdict::Default},
      {"12", 3, Verdict::Default},  {"12", 22, Verdict::Default}, {"12", 24, Verdict::Default},
      {"12", U'a', Verdict::Drop},  {"12", U'-', Verdict::Drop},  {"12", U',', Verdict::Default},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SLEBETRAG::judge(QString::fromUtf8(c.text), c.character, SLEBETRAG::KeyFilter::Lenient), c.verdict)
        << c.text << " + " << static_cast<unsigned>(c.character);
  }

  SLEBETRAG source;
  source.setText("345");
  source.selectAll();
  source.copy();
  SLEBETRAG edit(nullptr, SLEBETRAG::KeyFilter::Lenient);
  int tones = 0;
  QObject::connect(&edit, &SLEBETRAG::toneSounded, [&tones] { ++tones; });
  typeText(edit, "1,5.");
  EXPECT_EQ(edit.text(), "1,5");
  EXPECT_EQ(tones, 0);
  type(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "1,5345") << "Ctrl+V pastes";
}

// Q_INVOKABLE lets the field find these methods by name through the meta-object. Q_OBJECT in a
// source file needs the moc output included at its end.
class RecordOwner : public QDialog {
  Q_OBJECT
 public:
  Q_INVOKABLE void PSHNEXT() { steps << "next"; }
  Q_INVOKABLE void PSHBACK() { steps << "back"; }
  QStringList steps;
};

TEST(SLEMASKE, PlusAndMinusStepTheOwner) {
  RecordOwner owner;
  auto* edit = new ui::SLEMASKE(&owner);
  // The digits are typed, while + and - become calls and leave no character behind.
  typeText(*edit, "12+3-");
  EXPECT_EQ(edit->text(), "123");
  EXPECT_EQ(owner.steps, (QStringList{"next", "back"}));
  type(*edit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit->text(), "12");
}

TEST(SLEMASKE, WithoutOwnerHandlersTheCharactersAreTyped) {
  QDialog owner;
  auto* edit = new ui::SLEMASKE(&owner);
  typeText(*edit, "1+2-");
  EXPECT_EQ(edit->text(), "1+2-");
}

}  // namespace

#include "sle_test.moc"
