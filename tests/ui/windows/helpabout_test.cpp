/*
 * Checks the about box under the converter's profile and the lookup of named pictures.
 */
#include "ui/windows/helpabout.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "tests/support/test_context.h"
#include "ui/icons.h"

namespace {

// The about box is the same for every program; its title, picture and help come from the program profile.
TEST(HelpAbout, TheConvertersBoxNamesTheConverterAndShowsItsPicture) {
  testing_support::TestContext t;
  // Set before the box is built, so that its constructor and SETUP both find the converter's
  // profile.
  t.context.profile = common::converterProfile();
  ui::HELPABOUT box(nullptr, t.context);
  ASSERT_TRUE(box.SETUP());
  const QString info = box.findChild<QLabel*>("100")->text();
  EXPECT_TRUE(info.startsWith(QStringLiteral("\nQOR-Ravavezur\nVersion 24/04/13\n"))) << info.toStdString();
  const QImage shown = box.findChild<QLabel*>("102")->pixmap().toImage();
  EXPECT_EQ(shown, ui::namedIcon("EHZEICHEN").pixmap(89, 89).toImage());
  // Both icons are drawn at the same 89 by 89 size, so this rules out that the box fell back to
  // the program's own icon.
  EXPECT_NE(shown, ui::programIcon().pixmap(89, 89).toImage());
  EXPECT_EQ(box.helpTopic(), QStringLiteral("Ueber"));
  box.PSHCANCEL();
  // Closing the box must also stop its timer.
  EXPECT_FALSE(box.timerRunning());
}

TEST(HelpAbout, TheConvertersButtonPicturesResolveWithoutRegardToCase) {
  for (const char* name : {"Doc", "Neu", "Raus", "EHZEICHEN"}) EXPECT_TRUE(ui::hasNamedPicture(name)) << name;
}

}  // namespace
