/*
 * Runs the whole start-up of the basic edition against doubles and checks what it did and in which
 * order. The fixture's start() builds a fresh BasicStartup from a simulated desktop, a window
 * factory and a drive test, then calls START. Steps are logged in calls and messages in the
 * prompter. Both belong to the fixture and grow from one start to the next, so a test that starts
 * twice must clear what it reads again.
 */
#include "basic/startup/basic_startup.h"

#include <gtest/gtest.h>

#include "basic/main_window/kap_close.h"
#include "common/settings/registry_window_settings.h"
#include "common/tables/table_objects.h"
#include "platform/drive_type.h"
#include "tests/basic/basic_fixture.h"
#include "tests/support/startup_doubles.h"

namespace {

using namespace basic_test;

// The window as the start-up sees it; its end runs the real close request, as KAP_WND's does.
class RecordingWindow final : public testing_support::RecordingStartupWindow {
 public:
  RecordingWindow(common::Context& context, std::vector<std::string>& calls)
      : RecordingStartupWindow(calls, "QOR-Rozez"), m_context(context) {}
  // The entry shows the state of the close switch at the moment the window runs: "run" means that
  // closing would still ask.
  void run() override { m_calls.push_back(m_context.switches.closeWithoutQuestion ? "run quietly" : "run"); }

 private:
  void ended() override { basic::QUERYCLOSE(m_context, nullptr); }

  common::Context& m_context;
};

struct BasicStartup : BasicTest {
  // The default drive test reports a fixed disk for whatever path it is given, so only the CD test
  // has to pass its own.
  bool start(basic::DriveTest drive = [](const fs::path&) { return common::driveVerdict(platform::kDriveFixed); }) {
    basic::BasicStartup startup(
        context, desktop,
        [this] {
          // Set inside the factory, so it tells whether START got as far as asking for a window.
          // Nothing sets it back to false between starts.
          windowMade = true;
          return std::make_unique<RecordingWindow>(context, calls);
        },
        startTime(), std::move(drive));
    return startup.START();
  }
  // Needs at least one recorded message; the tests assert the count before they call it.
  const testing_support::RecordedMessage& last() const { return t.prompter.messages().back(); }

  testing_support::WindowListDesktop desktop;
  std::vector<std::string> calls;
  bool windowMade = false;
};

TEST_F(BasicStartup, ACurrentFolderRunsEveryStepAndShowsTheWindowThatAsksOnClose) {
  ASSERT_TRUE(start()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{});
  // The whole list is compared, so a missing, extra or swapped step fails. The geometry test below
  // relies on this order when it reads entry 4.
  EXPECT_EQ(calls, (std::vector<std::string>{"styles on", "pause 500", "language", "SETUP", "place default", "run"}));
  EXPECT_EQ(context.folders.data, data.string() + "/");
  EXPECT_EQ(context.folders.temp, temp.string() + "/");
  EXPECT_EQ(context.tables.defaultDriver, dbf::Driver::Cdx);
}

TEST_F(BasicStartup, AFolderOnACdIsRefusedBeforeAnyWindow) {
  const auto cd = [](const fs::path&) { return common::driveVerdict(platform::driveTypeOf(0x9660, false)); };
  EXPECT_FALSE(start(cd));
  // The false result alone would not tell this refusal from a later check that ends a window
  // already made.
  EXPECT_FALSE(windowMade);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(last().caption, "Problem");
  EXPECT_TRUE(last().text.starts_with("Das Programm kann auf dem Medium\r\n")) << last().text;
  EXPECT_TRUE(last().text.ends_with("\r\nnicht ausgeführt werden.\r\nCD/DVD-ROM")) << last().text;
}

TEST_F(BasicStartup, EachFailingCheckEndsTheHiddenWindowWithoutAQuestion) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string caption;
    std::string textPart;
  };
  // Declared outside the lambda because the table must still be open while START runs. A local in
  // arrange would be released too early.
  common::TableObject held;
  const Case cases[] = {
      {"family", [&] { desktop.windows = {{7, "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /x/"}}; },
       "Hinweis", ""},
      {"version", [&] { setting("Setup", "24/01/01"); }, "Programm-Versionskonflikt !", "QOR-BASIC"},
      {"access",
       [&] {
         context.folders.data = data.string() + "/";
         held = common::OPEN_SERVER(t.prompter, context, data / "QOR.DBF", false);
         // A failing ASSERT leaves only this lambda. The loop still goes on to start(), with the
         // test already marked as failed.
         ASSERT_TRUE(common::SERVER_OK(held));
       },
       "Zugriff-Prüfung", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round first removes the obstacles of the one before, so that the check named by the
    // case is the one that stops START.
    desktop.windows.clear();
    setting("Setup", common::kReleaseVersion);
    held.reset();
    c.arrange();
    // Cleared after arrange, because OPEN_SERVER is handed the same prompter and its messages must
    // not count as START's.
    t.prompter.clear();
    calls.clear();
    EXPECT_FALSE(start());
    EXPECT_EQ(calls.back(), "end");
    ASSERT_FALSE(t.prompter.messages().empty());
    if (!c.caption.empty()) {
      EXPECT_EQ(last().caption, c.caption);
    }
    EXPECT_NE(last().text.find(c.textPart), std::string::npos) << last().text;
  }
}

TEST_F(BasicStartup, AFolderWithoutTablesNamesEachAndSendsTheUserToTheViewer) {
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() == ".DBF") fs::remove(entry.path());
  }
  EXPECT_FALSE(start());
  // The default driver is set even though START fails on the missing tables.
  EXPECT_EQ(context.tables.defaultDriver, dbf::Driver::Cdx);
  const std::vector<std::string> seen = captions(t.prompter);
  // Three messages keep the first and the last two distinct and make size() - 2 a valid index.
  // Those in between are not pinned down.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), "PruefGlobalDB");
  const auto& messages = t.prompter.messages();
  EXPECT_EQ(messages[messages.size() - 2].caption, "Datenbank-Überprüfung");
  EXPECT_NE(messages[messages.size() - 2].text.find("VORLAUF.DBF"), std::string::npos);
  EXPECT_EQ(last().caption, "Wichtiger Hinweis !");
  EXPECT_EQ(last().text,
            "Die Struktur einiger Datenbanken wurde in dieser Version verändert !\r\n"
            "Starten Sie zuerst den QOR-Viewer und folgen Sie den Anweisungen.");
  EXPECT_EQ(calls.back(), "end");
}

TEST_F(BasicStartup, AStoredPlaceOnlyWithBothCoordinatesUnderTheEditionsOwnKey) {
  common::RegistryWindowSettings registry(context);
  // Has to come before saveGeometry, which reaches the registry through context.windowSettings().
  context.setWindowSettings(registry);
  // An x of 0 counts as no stored coordinate, so the window gets its default place, while the -30
  // further down is a real position.
  context.windowSettings().saveGeometry("KAP_WND", {0, 40, 800, 600});
  ASSERT_TRUE(start());
  EXPECT_EQ(calls.at(4), "place default");

  context.windowSettings().saveGeometry("KAP_WND", {-30, 40, 800, 600});
  // Without this, entry 4 would still be the one from the first start.
  calls.clear();
  ASSERT_TRUE(start());
  EXPECT_EQ(calls.at(4), "place -30,40");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "Software\\SORBA\\QOR_Basic\\KAP_WND", "OriginX"), "-30");
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "Software\\SORBA\\QOR_Viewer\\KAP_WND", "OriginX"), "");
}

}  // namespace
