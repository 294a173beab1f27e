// The search-and-replace dialog on the demo catalogue: opening, the input rules, runs by button and Enter.
#include "viewer/text/ersetz_wnd.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "tests/viewer/text/demo_position_fixture.h"

namespace {

using testing_support::control;

// Each test gets a fresh dialog on the demo position; the helpers look controls up by object name,
// which here are plain numbers.
class ErsetzWndTest : public testing_support::DemoPositionTest {
 protected:
  // The clock is fixed before SETUP so that the change stamps written by a run can be compared.
  // EXPECT is used because ASSERT needs a function returning void.
  std::unique_ptr<viewer::ERSETZ_WND> open() {
    auto w = std::make_unique<viewer::ERSETZ_WND>(&owner, context);
    w->setClock(testing_support::sampleSaveTime);
    EXPECT_TRUE(w->SETUP(QStringLiteral("010100010")));
    w->show();
    return w;
  }
  static QLineEdit* edit(QWidget& w, const char* name) { return control<QLineEdit>(w, name); }
  static void click(QWidget& w, const char* name) { QTest::mouseClick(control(w, name), Qt::LeftButton); }
  // Reads a field of another position by seeking in the shared H_Server, then goes back to the
  // record it stood on, so that a check does not move the table under the open dialog. Trailing
  // blanks are cut off.
  std::string storedOf(const char* number, const char* field) {
    dbf::Table& positions = *context.tables.H_Server;
    const std::uint32_t current = positions.recno();
    EXPECT_TRUE(common::seekKey(&positions, number));
    const std::string value = common::rtrim(common::fieldText(positions, field));
    positions.goTo(current);
    return value;
  }
};

TEST_F(ErsetzWndTest, OpeningClosesTheChildrenAndSetsTheStates) {
  testing_support::CancelCountingChild child;
  child.setObjectName("Info_wnd");
  owner.REGISTERCHILD(&child);
  // Must be stored before the dialog opens, since opening copies the value into field 115.
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "Umbruch", "60");
  auto w = open();
  EXPECT_EQ(child.cancels, 1);
  EXPECT_EQ(w->windowTitle(), "Suchen und Ersetzen von Wörtern");
  EXPECT_EQ(edit(*w, "111")->text(), "010100") << "six digits, a longer number by its prefix";
  EXPECT_EQ(edit(*w, "115")->text(), "60");
  EXPECT_FALSE(enabled(*w, "111"));
  EXPECT_FALSE(enabled(*w, "112"));
  EXPECT_FALSE(enabled(*w, "121"));
  EXPECT_TRUE(control<QRadioButton>(*w, "105")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(*w, "108")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(*w, "118")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(*w, "119")->isChecked());
  EXPECT_FALSE(control<QCheckBox>(*w, "120")->isChecked());
  // The image is only an artefact: a failed save does not fail the test. The lambda creates the
  // folder first because saving an image creates no directories.
  w->grab().save([] {
    const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/replace.png");
  }());
}

TEST_F(ErsetzWndTest, InputRulesChooseTheModeAndTheRange) {
  auto w = open();
  // keyClicks sends single key presses, so the dialog reacts to each character as it does to a
  // user.
  QTest::keyClicks(edit(*w, "116"), "<<");
  QTest::keyClicks(edit(*w, "117"), ">");
  EXPECT_FALSE(enabled(*w, "121")) << "a sequence of one character";
  // The second character makes both sequences two long, which is enough for 121 although the
  // replacement 114 is still empty.
  QTest::keyClicks(edit(*w, "117"), ">");
  EXPECT_TRUE(enabled(*w, "121"));
  QTest::keyClicks(edit(*w, "113"), "Kabel");
  EXPECT_FALSE(enabled(*w, "121")) << "no replacement yet";
  QTest::keyClicks(edit(*w, "114"), "Leitung");
  EXPECT_TRUE(enabled(*w, "121"));
  EXPECT_EQ(edit(*w, "116")->text(), "") << "word mode empties the sequences";
  QTest::keyClicks(edit(*w, "116"), "[[");
  QTest::keyClicks(edit(*w, "117"), "]]");
  EXPECT_EQ(edit(*w, "113")->text(), "") << "sequence mode empties the term";
  EXPECT_EQ(edit(*w, "114")->text(), "Leitung") << "the replacement serves both modes";

  click(*w, "110");
  EXPECT_TRUE(enabled(*w, "111"));
  EXPECT_TRUE(enabled(*w, "112"));
  // Gives the range an end, so that emptying it by 109 can be seen.
  edit(*w, "112")->setText("020100");
  click(*w, "109");
  EXPECT_FALSE(enabled(*w, "111"));
  EXPECT_EQ(edit(*w, "112")->text(), "");
  EXPECT_EQ(edit(*w, "111")->text(), "010100") << "the start keeps its value";
}

TEST_F(ErsetzWndTest, RunsByButtonAndByEnter) {
  auto w = open();
  click(*w, "106");
  click(*w, "109");
  QTest::keyClicks(edit(*w, "113"), "verlegen");
  QTest::keyClicks(edit(*w, "114"), "montieren");
  click(*w, "121");
  EXPECT_EQ(control<QLabel>(*w, "134")->text(), "2");
  EXPECT_EQ(owner.updates, 1);
  // The dialog was opened with 010100010, yet the run also reaches a position under 01.02, past
  // the start shown in 111.
  EXPECT_EQ(storedOf("01.02.00010", "PNOTIZ"),
            "Installationsrohr flexibel M20 liefern und auf Putz montieren, mit Schellen befestigen.");
  // The stamp is the fixed clock as year to second: 17.03.2025 14:30:05.
  EXPECT_EQ(storedOf("01.02.00010", "PNOTIZ_DAT"), "20250317143005");
  EXPECT_TRUE(enabled(*w, "113"));
  EXPECT_TRUE(enabled(*w, "121"));

  // Enter runs even with an empty term, and changes nothing; the dialog stays open.
  edit(*w, "113")->clear();
  // The owner is updated once per run even when nothing was replaced, so its count goes from 1 to
  // 2 while 134 falls back to 0.
  QTest::keyClick(edit(*w, "114"), Qt::Key_Return);
  EXPECT_EQ(control<QLabel>(*w, "134")->text(), "0");
  EXPECT_EQ(owner.updates, 2);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(t.prompter.messages().empty());

  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
