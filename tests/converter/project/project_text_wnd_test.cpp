// The converter's text window of an imported project head.
#include "converter/project/project_text_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include "common/settings/window_settings.h"
#include "tests/support/test_context.h"

namespace {

using Head = std::vector<std::pair<std::string, std::string>>;

// Each pair holds a text and a marker. The first six are the head, and the window takes the date
// from the first, the number from the fourth and the title from the fifth. Pairs after the sixth
// are text lines.
const Head kHead{{"01.02.2024", "0"}, {"QOR-Viewer", "0"}, {"ASCII", "0"}, {"4711", "0"}, {"Neubau", "0"}, {"3", "0"}};

struct ProjectTextWindowTest : ::testing::Test {
  ProjectTextWindowTest() { t.context.setWindowSettings(settings); }
  testing_support::TestContext t;
  common::MemoryWindowSettings settings;
};

TEST_F(ProjectTextWindowTest, TheHeadIsShownWithoutTheViewersCheckBoxes) {
  converter::ProjectTextWindow w(nullptr, t.context);
  ASSERT_TRUE(w.SETUP(kHead));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ProjektX > 4711 Titel: Neubau"));
  EXPECT_EQ(w.findChild<QPlainTextEdit*>("MLE1")->toPlainText(),
            QStringLiteral("ProjektX >4711 Titel: Neubau vom 01.02.2024\nHinweis: Die Texte können im Dialog "
                           "'Projektdruck' des QOR-Viewers bearbeitet werden.\n\n"));
  EXPECT_TRUE(w.findChildren<QCheckBox*>().isEmpty());
  EXPECT_EQ(w.size(), QSize(656, 258));

  Head withText = kHead;
  withText.insert(withText.end(), {{"Erste Zeile", "2"}, {"<B>Achtung</B>", "0"}});
  // A second SETUP on the same window replaces the text, so the added lines follow the head
  // directly.
  w.SETUP(withText);
  // The opening tag becomes "HINWEIS: " and the closing tag disappears; the markers "2" and "0"
  // are not shown.
  EXPECT_TRUE(w.findChild<QPlainTextEdit*>("MLE1")->toPlainText().endsWith("\n\nErste Zeile\nHINWEIS: Achtung"));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(w.grab().save(folder + "/converter_text_wnd.png"));
  w.move(30, 40);
  w.PSHCANCEL();
  EXPECT_FALSE(w.isVisible());
  // Closing stores the geometry under INFO_WND, with the form's width as the window was only
  // moved.
  EXPECT_EQ(settings.loadGeometry("INFO_WND").width, 656);
}

TEST_F(ProjectTextWindowTest, AStoredSizeSmallerThanTheFormIsRaisedToIt) {
  settings.saveGeometry("INFO_WND", {20, 30, 300, 100});
  converter::ProjectTextWindow small(nullptr, t.context);
  // The constructor alone applies the stored size, without SETUP: 300 x 100 is raised to the
  // form's 656 x 258, while 800 x 400 below is kept.
  EXPECT_EQ(small.size(), QSize(656, 258));
  settings.saveGeometry("INFO_WND", {20, 30, 800, 400});
  converter::ProjectTextWindow large(nullptr, t.context);
  EXPECT_EQ(large.size(), QSize(800, 400));
}

}  // namespace
