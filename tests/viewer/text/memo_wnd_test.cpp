// The text editor on the demo catalogue: opening per kind, buttons, undo, displays, saving and closing.
#include "viewer/text/memo_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "tests/viewer/text/demo_position_fixture.h"

namespace {

using testing_support::control;

// Opens the editor on the demo position and compares both the controls and the record in H_Server.
class MemoWndTest : public testing_support::DemoPositionTest {
 protected:
  // The kind chooses the text to edit: V, P and K are used here. The clock is set first so that
  // the saving time is known.
  std::unique_ptr<viewer::MEMO_WND> open(char kind) {
    auto w = std::make_unique<viewer::MEMO_WND>(&owner, context);
    w->setClock(testing_support::sampleSaveTime);
    EXPECT_TRUE(w->SETUP(true, kind));
    w->show();
    return w;
  }
  // Labels, line edits and the text box are read through one helper; the types are tried in turn,
  // since a name alone does not tell which control it is.
  static QString text(QWidget& w, const char* name) {
    if (auto* label = w.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    if (auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    return w.findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
  }
  // Reads from the record H_Server currently stands on and cuts trailing blanks, so blanks at the
  // end of a text cannot be told apart here.
  std::string stored(const char* field) { return common::rtrim(common::fieldText(*context.tables.H_Server, field)); }
};

TEST_F(MemoWndTest, OpeningTheVortextClosesTheChildrenAndPresetsTheRange) {
  testing_support::CancelCountingChild child;
  child.setObjectName("Info_wnd");
  owner.REGISTERCHILD(&child);
  auto w = open('V');
  EXPECT_EQ(child.cancels, 1);
  EXPECT_EQ(w->windowTitle(), "Text-Editor Vortext > 01.01.00010");
  EXPECT_EQ(text(*w, "101"), "010100020") << "the next position shares the pre-text";
  EXPECT_TRUE(control(*w, "101")->isVisible());
  EXPECT_FALSE(control(*w, "102")->isVisible()) << "outside maintainer mode";
  EXPECT_FALSE(control(*w, "117")->isVisible());
  EXPECT_EQ(text(*w, "125"), QStringLiteral("1234567890").repeated(30));
  // Each mark is ten characters wide and right-aligned, so the 0 of 10 stands exactly above column
  // 10 of the ruler in 125.
  EXPECT_EQ(text(*w, "124").left(20), "        10        20");
  EXPECT_FALSE(enabled(*w, "122"));
  EXPECT_FALSE(enabled(*w, "121"));
  EXPECT_FALSE(enabled(*w, "113"));
  EXPECT_TRUE(control<QCheckBox>(*w, "115")->isChecked()) << "MemoClose unset";
  EXPECT_TRUE(control<QCheckBox>(*w, "105")->isChecked());
  EXPECT_FALSE(control<QCheckBox>(*w, "106")->isChecked());
  EXPECT_EQ(text(*w, "112"), "0");
}

TEST_F(MemoWndTest, ThePositionTextSavesAndClosesOrStaysOpen) {
  auto w = open('P');
  EXPECT_EQ(w->windowTitle(), "Text-Editor Positionstext > 01.01.00010");
  // Unlike the pre-text, a position text belongs to one position, so the range ends at the
  // position itself.
  EXPECT_EQ(text(*w, "101"), "010100010");
  EXPECT_EQ(text(*w, "129"), "Text-Format-Änderung bis einschl. Pos-Nr.");
  auto* edit = control<QPlainTextEdit>(*w, "100");
  // Carries three things the saving has to deal with: a semicolon, which becomes a slash, a bare
  // line feed, which is stored as CRLF, and blanks at the end.
  edit->setPlainText("Neuer Text;\nzweite Zeile  ");
  EXPECT_TRUE(enabled(*w, "122"));
  EXPECT_TRUE(enabled(*w, "121"));
  control<QLineEdit>(*w, "101")->setText("01010");
  EXPECT_FALSE(enabled(*w, "122")) << "fewer than 6 digits";
  control<QLineEdit>(*w, "101")->setText("010100010");
  // The choice is written to the registry at the click, not only when the editor closes.
  control<QCheckBox>(*w, "115")->click();
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "MemoClose"), "FALSE");
  control<QPushButton>(*w, "122")->click();
  EXPECT_EQ(stored("PNOTIZ"), "Neuer Text/\r\nzweite Zeile");
  EXPECT_EQ(stored("PNOTIZ_DAT"), "20250317143005");
  EXPECT_EQ(text(*w, "136"), "17.03.2025 14:30:05");
  EXPECT_EQ(text(*w, "131"), "2");
  EXPECT_EQ(owner.updates, 1);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Der Text enthielt ein Semikolon. Es wurde gegen ein / getauscht.");
  EXPECT_TRUE(w->isVisible()) << "115 off";
  // The saved text is the new starting point, so there is nothing to save until the next change.
  EXPECT_FALSE(enabled(*w, "122"));

  // Switched on again, the same save button also closes the window.
  control<QCheckBox>(*w, "115")->click();
  edit->setPlainText("Dritter Stand");
  control<QPushButton>(*w, "122")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(stored("PNOTIZ"), "Dritter Stand");
}

TEST_F(MemoWndTest, UndoPreviewAndTheDisplays) {
  // Must be set before opening, as it decides whether 117 is shown at all.
  context.settings.maintainerMode = true;
  auto w = open('K');
  auto* edit = control<QPlainTextEdit>(*w, "100");
  const QString loaded = edit->toPlainText();
  EXPECT_EQ(text(*w, "132"), QString::number(loaded.size()));
  EXPECT_TRUE(control(*w, "117")->isVisible());
  edit->setPlainText("ab\ncd");
  control<QPushButton>(*w, "117")->click();
  // The preview puts a bar and the character 0x7f in front of the line break; the last line, which
  // has none, stays as it is.
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("ab|\x7f\ncd"));
  EXPECT_FALSE(enabled(*w, "117"));
  // Undo works in two steps: the first click takes back the preview only, the second the user's
  // change.
  control<QPushButton>(*w, "121")->click();
  EXPECT_EQ(edit->toPlainText(), "ab\ncd") << "the markers removed";
  control<QPushButton>(*w, "121")->click();
  EXPECT_EQ(edit->toPlainText(), loaded) << "then the loaded text";

  edit->setPlainText("Kabel verlegen, Dosen setzen und anschliessen");
  control<QLineEdit>(*w, "112")->setText("20");
  EXPECT_TRUE(enabled(*w, "113"));
  control<QPushButton>(*w, "113")->click();
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Umbruch"), "20");
  control<QPushButton>(*w, "114")->click();
  // The break comes at the last blank that fits into 20 characters: "Kabel verlegen, " has 16, and
  // "Dosen" would make 21. The blank stays at the end of its line.
  EXPECT_EQ(edit->toPlainText(), "Kabel verlegen, \nDosen setzen und \nanschliessen");
  control<QPushButton>(*w, "116")->click();
  // 12 is the length of the line that 116 selects, "anschliessen".
  EXPECT_EQ(text(*w, "133"), "12");
  EXPECT_EQ(edit->textCursor().selectedText(), "anschliessen");

  // Exactly 300 characters remain after pasting, so nothing of the wrapped text is left over.
  QApplication::clipboard()->setText(QString(300, QLatin1Char('y')));
  control<QPushButton>(*w, "120")->click();
  EXPECT_EQ(edit->toPlainText().size(), 300) << "the limit holds for typing only";
  EXPECT_TRUE(enabled(*w, "122"));
}

}  // namespace
