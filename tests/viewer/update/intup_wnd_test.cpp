/*
 * Drives the update settings window with simulated clicks and key presses and reads the outcome
 * back from the settings of a test context. The check boxes and the two number edits act as soon
 * as they change, while the text edits reach the store only through button 109 and a confirmed
 * question. Tests find controls by their numeric object names and open the window a second time to
 * see what was really kept. The closing tests reach the window through a shell command and take
 * its picture.
 */
#include "viewer/update/intup_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/dataservice/update/update_check.h"
#include "common/settings/registry.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"
#include "tests/viewer/update/shell_dialog.h"

namespace {

class IntupWndTest : public ::testing::Test {
 protected:
  // Opening again replaces the window, so control pointers fetched earlier dangle afterwards. A
  // failed SETUP is recorded, but the window is still returned.
  viewer::INTUP_WND* open() {
    window = std::make_unique<viewer::INTUP_WND>(nullptr, t.context);
    EXPECT_TRUE(window->SETUP());
    return window.get();
  }
  // A missing control is only recorded as a failure and null is returned, so a caller that
  // dereferences the result at once crashes after the message.
  template <class Control>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string stored(const char* name) { return common::GETREG_EINZELWERT(t.context, "HKCU", "", name); }

  // Declared before the window so that it is destroyed after it: the window works on this context
  // until its end.
  testing_support::TestContext t;
  std::unique_ptr<viewer::INTUP_WND> window;
};

TEST_F(IntupWndTest, BoxesStoreTheirValuesAtOnce) {
  // Seeds a date, so that the empty value expected after the two clicks on box 111 shows it was
  // cleared and not just never set.
  common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "UpdateDatum", "01.02.2025");
  open();
  auto* proxy = control<QCheckBox>("103");
  EXPECT_TRUE(proxy->isChecked()) << "ProxyOK missing";
  // Clicks 4 pixels from the left edge at half height, on the box itself. A click in the middle of
  // a wide check box can land beyond its text, where Qt ignores it.
  QTest::mouseClick(proxy, Qt::LeftButton, {}, QPoint(4, proxy->height() / 2));
  EXPECT_EQ(stored("ProxyOK"), "0");
  QTest::mouseClick(proxy, Qt::LeftButton, {}, QPoint(4, proxy->height() / 2));
  EXPECT_EQ(stored("ProxyOK"), "1");
  EXPECT_TRUE(proxy->isEnabled());

  auto* autoUpdate = control<QCheckBox>("111");
  autoUpdate->click();
  EXPECT_EQ(stored("PRGUpdate"), "FALSE");
  autoUpdate->click();
  EXPECT_EQ(stored("PRGUpdate"), "TRUE");
  EXPECT_EQ(stored("UpdateDatum"), "");

  auto* notice = control<QCheckBox>("114");
  notice->click();
  EXPECT_EQ(stored("Alarm"), "FALSE");
  EXPECT_FALSE(t.context.switches.alarm);

  auto* dateCheck = control<QCheckBox>("127");
  EXPECT_TRUE(dateCheck->isVisibleTo(window.get()));
  dateCheck->click();
  EXPECT_FALSE(t.context.switches.dataServiceAvailable);
  EXPECT_EQ(stored("Alarm"), "FALSE") << "the date check switch stores nothing";
  EXPECT_TRUE(t.prompter.messages().empty());

  // The second window shares the context, where dataServiceAvailable is still false, and therefore
  // hides box 127. The pointers taken above belong to the window destroyed here.
  open();
  EXPECT_FALSE(control<QCheckBox>("127")->isVisibleTo(window.get())) << "the check is off for this run";
}

TEST_F(IntupWndTest, NumberEditsStoreAsTheyAreTyped) {
  open();
  EXPECT_EQ(control<QLineEdit>("112")->text(), "20");
  EXPECT_EQ(control<QLineEdit>("113")->text(), "0");
  control<QLineEdit>("113")->clear();
  // Only one character fits: 3 is taken, 7 is refused, and Intervall holds 3.
  QTest::keyClicks(control<QLineEdit>("113"), "37");
  EXPECT_EQ(control<QLineEdit>("113")->text(), "3");
  EXPECT_EQ(stored("Intervall"), "3");
  control<QLineEdit>("112")->clear();
  // The 4 is taken, x refused, 5 taken and 6 refused, which leaves 45.
  QTest::keyClicks(control<QLineEdit>("112"), "4x56");
  EXPECT_EQ(control<QLineEdit>("112")->text(), "45");
  EXPECT_EQ(stored("TimeOut"), "45");
  // The numbers are already stored, so typing them leaves nothing for the save button to do.
  EXPECT_FALSE(control<QPushButton>("109")->isEnabled());
}

TEST_F(IntupWndTest, SaveAsksFirstAndKeepsLongProxyValues) {
  open();
  const std::string proxy(40, 'p');
  // Has 17 characters; the first 16 are typed and expected back.
  const std::string password = "geheim-1234567890";
  QTest::keyClicks(control<QLineEdit>("101"), "www.update.test/update/");
  QTest::keyClicks(control<QLineEdit>("102"), QString::fromStdString(proxy));
  QTest::keyClicks(control<QLineEdit>("105"), QString::fromStdString(password.substr(0, 16)));
  EXPECT_EQ(control<QLineEdit>("105")->echoMode(), QLineEdit::Password);
  // A disabled button ignores click(), so without this stop the later checks would fail for a
  // misleading reason.
  ASSERT_TRUE(control<QPushButton>("109")->isEnabled());

  // The answer has to be set before the click, because click() returns only after the handler and
  // its question are done.
  t.prompter.answer(false);
  control<QPushButton>("109")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Sie haben Einträge geändert.\r\nEin möglicher fehlerhafter Eintrag verhindert den Serverzugriff.\r\n"
            "Wollen Sie die Änderung wirklich speichern ?");
  EXPECT_EQ(testing_support::fileText(t.dir / "user/registry.ini"), "<missing>") << "No leaves the store unchanged";
  EXPECT_EQ(testing_support::fileText(t.dir / "user/secrets.ini"), "<missing>");
  EXPECT_FALSE(control<QPushButton>("109")->isEnabled());

  // Typing in another edit makes saving possible again. The texts refused before are still in
  // their edits, so this save stores them together with the new name.
  QTest::keyClicks(control<QLineEdit>("104"), "kunde");
  t.prompter.answer(true);
  control<QPushButton>("109")->click();
  EXPECT_EQ(stored("URL"), "www.update.test/update/");
  EXPECT_EQ(stored("ProxyName"), "kunde");
  // The password must not appear in the plain settings file; it is kept in the secrets store under
  // ProxyPW.
  EXPECT_EQ(testing_support::fileText(t.dir / "user/registry.ini").find("geheim"), std::string::npos);
  EXPECT_EQ(t.context.secrets->read(common::kSettingsKey, "ProxyPW"), password.substr(0, 16));

  open();
  EXPECT_EQ(control<QLineEdit>("102")->text().toStdString(), proxy);
  EXPECT_EQ(control<QLineEdit>("105")->text().toStdString(), password.substr(0, 16));
  EXPECT_EQ(control<QLineEdit>("101")->text(), "www.update.test/update/");
}

// A fresh installation holds no update settings: each one the check needs is clicked into and typed, and
// after "&Speichern" the check finds no fault.
TEST_F(IntupWndTest, EveryValueTheCheckNeedsCanBeEnteredByClickAndTyping) {
  // The window has to be on screen because childAt() finds visible children only.
  open()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const std::vector<std::pair<const char*, const char*>> values{
      {"101", "https://www.update.test/update"}, {"106", "VersionQOR.txt"}, {"107", "setupQOR1.exe"},
      {"108", "updateQOR1.exe"}};
  for (const auto& [name, value] : values) {
    auto* edit = control<QLineEdit>(name);
    // geometry() is relative to the parent of the edit and childAt() to the window, so the
    // comparison relies on the edits lying directly on the window.
    const QPoint centre = edit->geometry().center();
    EXPECT_EQ(window->childAt(centre), edit) << name << " lies under another control";
    EXPECT_TRUE(edit->isEnabled() && !edit->isReadOnly()) << name;
    QTest::keyClicks(edit, value);
    EXPECT_EQ(edit->text(), value) << name;
  }
  t.prompter.answer(true);
  control<QPushButton>("109")->click();
  EXPECT_EQ(common::updateSettingsFaults(common::readUpdateSettings(t.context)), "");
}

TEST_F(IntupWndTest, ShellCommandOpensTheDialog) {
  // The helper starts its timer before the command runs. The timer fires inside the modal loop of
  // the dialog, notes the class name and ends the dialog, without which the command would not
  // return.
  EXPECT_EQ(testing_support::dialogOpenedByShell(t.context, [](auto& shell) { shell.runCommand("INTUPDATE"); }),
            "viewer::INTUP_WND");
}

TEST_F(IntupWndTest, Screenshot) {
  common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "URL", "www.update.test/update/");
  common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "DateiVersion", "VersionQOR.txt");
  open()->show();
  const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(window->grab().save(folder + "/intup_wnd.png"));
}

}  // namespace
