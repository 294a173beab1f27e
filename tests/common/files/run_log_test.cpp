/*
 * Drives SCHREIBPROTOKOLL with a recording append callback, so no file is touched. The fixture
 * collects appended text in written and can report a failed write through writeFails. The tests
 * then compare that text, the prompter's messages and context.cancel.
 */
#include "common/files/run_log.h"

#include <gtest/gtest.h>

#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"

namespace {

struct RunLogTest : testing::Test {
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  common::Context context{prompter, progress};
  std::vector<std::string> written;
  bool writeFails = false;
  common::AppendText append = [this](const std::filesystem::path& file, const std::string& text) {
    EXPECT_EQ(file, "/tmp/PROTOKOL.TXT");
    written.push_back(text);
    return !writeFails;
  };
};

TEST_F(RunLogTest, AppendsHeadingAndTextWithoutAsking) {
  common::SCHREIBPROTOKOLL(context, "/tmp/PROTOKOL.TXT", "\r\nLeistungspositionen\r\n", "Pos. 01.02 fehlt", false,
                           append);
  EXPECT_EQ(written, std::vector<std::string>{"\r\nLeistungspositionen\r\nPos. 01.02 fehlt"});
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_FALSE(context.cancel);
  // An empty text writes nothing, even with asking switched on, so the count stays at the one
  // write from the call above.
  common::SCHREIBPROTOKOLL(context, "/tmp/PROTOKOL.TXT", "\r\nLohnTabelle\r\n", "", true, append);
  EXPECT_EQ(written.size(), 1u);
}

TEST_F(RunLogTest, AskingYesStopsTheRunAndStillWrites) {
  prompter.answer(true);
  common::SCHREIBPROTOKOLL(context, "/tmp/PROTOKOL.TXT", "\r\nLohnTabelle\r\n", "Lohn fehlt", true, append);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "\r\nLohnTabelle\r\n");
  EXPECT_EQ(prompter.messages()[0].text,
            "Lohn fehlt\r\nDie Daten sind unvollständig \r\n\r\nSoll die Generierung der Daten abgebrochen werden ?");
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(written.size(), 1u);
}

TEST_F(RunLogTest, FailedWriteStopsTheRun) {
  // With No as the answer, only the failed append is left as a reason for cancel to be set.
  prompter.answer(false);
  writeFails = true;
  // The append callback still records the text before it returns false, so a failure here is one
  // of the result, not of the call.
  common::SCHREIBPROTOKOLL(context, "/tmp/PROTOKOL.TXT", "H", "T", true, append);
  EXPECT_TRUE(context.cancel);
}

}  // namespace
