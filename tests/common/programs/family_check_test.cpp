/*
 * Checks the start-up test for other programs of the same family. PRUEFTASK takes the window
 * captions from a Desktop, compares them with known caption patterns, and for a match sounds a
 * tone, shows a box and returns true. Before that it may warn about low resources, depending on a
 * switch in the context that the user's answer can turn off. Most tests use a fake desktop; one
 * runs the real one over lock files in a temporary folder.
 */
#include "common/programs/family_check.h"

#include <gtest/gtest.h>

#include "common/programs/system_desktop.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RecordingPrompter;

// Returns whatever windows and resource level the test sets, and notes tones instead of playing
// them. The default of 80 lies above the warning limit.
class FakeDesktop final : public common::Desktop {
 public:
  std::vector<common::TopWindow> GETALLTOPWINDOWSCAPTIONS() override { return windows; }
  int freeResourcesPercent() override { return resources; }
  void tone(int hertz, int milliseconds) override { tones.push_back({hertz, milliseconds}); }

  std::vector<common::TopWindow> windows;
  int resources = 80;
  std::vector<std::pair<int, int>> tones;
};

struct FamilyCheckTest : ::testing::Test {
  RecordingPrompter prompter;
  common::NullProgress progress;
  // Takes the prompter and the progress object, so both must be declared before it.
  common::Context context{prompter, progress};
  FakeDesktop desktop;
  // Turned on explicitly, so that the resource question depends only on the level each test sets.
  FamilyCheckTest() { context.switches.resourceNotice = true; }

  bool check() { return common::PRUEFTASK(context, desktop, common::captionPattern("QOR-Viewer")); }
};

// The expected box for a found caption, which is quoted in full and not shortened to the program
// name.
std::string box(const std::string& caption) {
  return "Das Programm: \r\n" + caption +
         "\r\naus der QOR-Viewer-Familie ist bereits in einer Instanz geöffnet!\r\n"
         "Das aktuell gestartete Programm >QOR-Viewer< kann nicht ausgeführt werden.\r\n\r\n"
         "Bitte schließen Sie erst die andere Anwendung.";
}

TEST_F(FamilyCheckTest, NothingRunning) {
  // Neither a foreign caption nor an empty one may match.
  desktop.windows = {{17, "Terminal"}, {18, ""}};
  EXPECT_FALSE(check());
  EXPECT_TRUE(prompter.messages().empty());
  desktop.windows.clear();
  EXPECT_FALSE(check());
}

TEST_F(FamilyCheckTest, ConverterRunningGivesOneBox) {
  const std::string caption = "QOR-Ravavezur * Version 24/04/13 * Datenpfad";
  desktop.windows = {{5, "Terminal"}, {6, caption}};
  EXPECT_TRUE(check());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Information);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, box(caption));
  // One box comes with one tone, 1000 Hz for 111 ms.
  EXPECT_EQ(desktop.tones, (std::vector<std::pair<int, int>>{{1000, 111}}));
}

// The program's own caption pattern is found in another window. That gives two boxes and two
// tones, against one of each for the converter.
TEST_F(FamilyCheckTest, MainProgramRunningGivesTwoBoxes) {
  const std::string caption = "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /daten/";
  desktop.windows = {{9, caption}};
  EXPECT_TRUE(check());
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].text, box(caption));
  EXPECT_EQ(desktop.tones.size(), 2u);
}

TEST_F(FamilyCheckTest, MatchRules) {
  // Any caption that contains a pattern counts; case counts; a window without handle does not.
  desktop.windows = {{3, "Editor - notes on QOR-Rozez * Version"}, {4, "qor-viewer * version"},
                     {0, "Systemeinstellungen * Version 1"}};
  // Only the first window counts: its pattern stands in the middle of the caption. The second
  // differs in case and the third has handle 0, so there is one box.
  EXPECT_TRUE(check());
  EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(FamilyCheckTest, LowResourcesAskFirstUntilNo) {
  desktop.resources = 30;
  const std::string question =
      "Die Systemresourcen Ihres Windows-Betriebssystems sind niedriger als 40%, aktuell 30%\r\n"
      "Die Überprüfung auf bereits geöffnete Programme oder Dateien kann möglicherweise nicht korrekt ausgeführt "
      "werden.\r\nDas kann zu einem Abbruch dieses Programmes führen.\r\n\r\n"
      "Soll diese Information während dieser Programm-Session weiter angezeigt werden ?";
  // Yes keeps the notice, so the second check asks again. No clears resourceNotice, and the third
  // check passes silently at the same 30%. The result is false throughout, as the question does
  // not decide whether a program is running.
  prompter.answer(true);
  EXPECT_FALSE(check());
  prompter.answer(false);
  EXPECT_FALSE(check());
  EXPECT_FALSE(check());
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Question);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, question);
  EXPECT_FALSE(context.switches.resourceNotice);

  context.switches.resourceNotice = true;
  // The limit itself does not trigger the question, even with the switch back on.
  desktop.resources = 40;
  EXPECT_FALSE(check());
  EXPECT_EQ(prompter.messages().size(), 2u);
}

// The real desktop: a running converter is found through the lock file that carries its caption.
TEST_F(FamilyCheckTest, SystemDesktopFindsARunningConverter) {
  // Both registries share this folder, which is how one instance can see the other.
  testing_support::TempDir runtime;
  platform::InstanceRegistry converter(runtime.path());
  platform::InstanceRegistry self(runtime.path());
  // The blanks around the caption are deliberate: the box below must show it without them.
  ASSERT_TRUE(converter.publish("  QOR-Ravavezur * Version 24/04/13  "));
  ASSERT_TRUE(self.publish(""));  // this program before its caption is set
  int tones = 0;
  common::SystemDesktop system(self, [&tones](int, int) { ++tones; });
  // The real desktop reports the machine's actual resources, and a low value would add a question
  // to the counted messages.
  context.switches.resourceNotice = false;
  EXPECT_TRUE(common::PRUEFTASK(context, system, common::captionPattern("QOR-Viewer")));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, box("QOR-Ravavezur * Version 24/04/13"));
  EXPECT_EQ(tones, 1);

  // Once the converter withdraws, the same check finds nothing. This program's own entry,
  // published without a caption, does not count as a match.
  converter.withdraw();
  prompter.clear();
  EXPECT_FALSE(common::PRUEFTASK(context, system, common::captionPattern("QOR-Viewer")));
  EXPECT_TRUE(prompter.messages().empty());
}

// captionPattern appends " * Version" to a name, and programNameFromPattern cuts at the star to
// get it back. Text without a star is returned whole.
TEST(FamilyCaption, ProgramNameFromPattern) {
  EXPECT_EQ(common::programNameFromPattern("QOR-Viewer * Version"), "QOR-Viewer");
  EXPECT_EQ(common::programNameFromPattern("Systemeinstellungen * Version"), "Systemeinstellungen");
  EXPECT_EQ(common::programNameFromPattern("Ohne Stern"), "Ohne Stern");
  EXPECT_EQ(common::captionPattern("QOR-Rozez"), "QOR-Rozez * Version");
}

}  // namespace
