/*
 * Checks the warning shown when a file about to be written is already open elsewhere. DATEI_OFFEN
 * asks a probe for the holders of the file, then sounds a tone and shows a box for each; its
 * result tells whether there were any. A fake probe supplies the holders, so no other program has
 * to run.
 */
#include "common/files/open_file_check.h"

#include <gtest/gtest.h>

#include "tests/support/recording_prompter.h"

namespace {

// The test fills result before the call; search hands it back whatever the path and keeps that
// path for checking. Of each tone the pitch is kept and the second argument dropped.
struct FakeProbe final : common::OpenFileProbe {
  platform::OpenFileSearch result;
  std::vector<int> tones;
  std::filesystem::path asked;
  platform::OpenFileSearch search(const std::filesystem::path& file) override {
    asked = file;
    return result;
  }
  void tone(int hertz, int) override { tones.push_back(hertz); }
};

TEST(OpenFileCheck, EveryHolderGetsItsBoxAndTheResultIsTrue) {
  FakeProbe probe;
  probe.result.processes = 42;
  // The second holder has 0 as its first value and a lock file as its path, yet it must get a tone
  // and a box like the first.
  probe.result.holders = {{4711, "soffice.bin", "/home/meier/PROJEKT.CSV"}, {0, "LibreOffice", "/home/meier/.~lock.PROJEKT.CSV#"}};
  testing_support::RecordingPrompter prompter;
  EXPECT_TRUE(common::DATEI_OFFEN(prompter, probe, "/home/meier/PROJEKT.CSV", "Stückliste"));
  EXPECT_EQ(probe.asked, "/home/meier/PROJEKT.CSV");
  EXPECT_EQ(probe.tones, (std::vector<int>{1000, 1000}));
  ASSERT_EQ(prompter.messages().size(), 2u);
  // The 42 is result.processes, not the number of holders.
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis auf eine bereits geöffnete Datei (42)");
  EXPECT_EQ(prompter.messages()[0].text,
            "Eine Datei mit dem Namen: \r\nsoffice.bin - /home/meier/PROJEKT.CSV\r\nist bereits in einer Instanz "
            "geöffnet!\r\nDie aktuell auszugebende Stückliste-Datei >PROJEKT.CSV< kann nicht ausgeführt werden."
            "\r\n\r\nBitte schließen Sie erst die bereits geöffnete Datei.");
  EXPECT_NE(prompter.messages()[1].text.find("LibreOffice - /home/meier/.~lock.PROJEKT.CSV#"), std::string::npos);
}

TEST(OpenFileCheck, NoHolderNoBox) {
  FakeProbe probe;
  probe.result.processes = 3;
  testing_support::RecordingPrompter prompter;
  // Processes were looked at, but without a holder their number alone must not cause a warning.
  EXPECT_FALSE(common::DATEI_OFFEN(prompter, probe, "PROJEKT.CSV"));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_TRUE(probe.tones.empty());

  // The same probe now reports a holder. Without a fourth argument the text says just "Datei",
  // with no kind and hyphen before it.
  probe.result.holders = {{7, "excel", "/x/PROJEKT.CSV"}};
  EXPECT_TRUE(common::DATEI_OFFEN(prompter, probe, "PROJEKT.CSV"));
  EXPECT_NE(prompter.messages()[0].text.find("Die aktuell auszugebende Datei >PROJEKT.CSV<"), std::string::npos);
}

}  // namespace
