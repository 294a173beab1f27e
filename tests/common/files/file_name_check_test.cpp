/*
 * Covers the check of a file name that may hold digits, letters and underscore, and a notice for
 * program parts that do not work yet. DATEINAMENTEXT returns the text with an ok flag and lists
 * refused characters in a single box; its optional arguments decide whether they are removed and
 * whether outer blanks are trimmed first.
 */
#include "common/files/file_name_check.h"

#include <gtest/gtest.h>

#include "tests/support/recording_prompter.h"

namespace {

// Ends directly after ">" so that each test can add its own list of wrong characters, the closing
// "<" and the last sentence.
const std::string kIntro =
    "Der Dateiname wird auch zur Ausgabe für DOS-kompatiblen Methoden benötigt.\r\n"
    "Es sind nur Zahlen, Groß-Kleinbuchstaben und Unterstrich erlaubt.\r\n"
    "Es befinde/n/t sich nicht zulässige/s Zeichen >";

TEST(FileNameCheck, AcceptsDigitsLettersUnderscore) {
  testing_support::RecordingPrompter prompter;
  const auto result = common::DATEINAMENTEXT(prompter, "Projekt_2024");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.text, "Projekt_2024");
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(FileNameCheck, CorrectsAndListsWrongCharacters) {
  testing_support::RecordingPrompter prompter;
  const auto result = common::DATEINAMENTEXT(prompter, "Projekt 1");
  EXPECT_FALSE(result.ok);
  // A wrong character is dropped without a substitute. In the box below, the single blank before
  // "<" is the list itself.
  EXPECT_EQ(result.text, "Projekt1");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Information);
  EXPECT_EQ(prompter.messages()[0].caption, "Dateiname");
  EXPECT_EQ(prompter.messages()[0].text, kIntro + " < im Dateinamen !\r\n\r\nDer Dateiname wurde korrigiert.");
}

TEST(FileNameCheck, LeadingBlanksCountAndRepeatsAreListed) {
  testing_support::RecordingPrompter prompter;
  // With false the wrong characters stay and just the outer blanks go. The list " ä/ä" holds the
  // leading blank and both ä, but not the trailing blank.
  const auto result = common::DATEINAMENTEXT(prompter, " Bäder/Bäder ", false);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.text, "Bäder/Bäder");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            kIntro + " ä/ä < im Dateinamen !\r\n\r\nBitte korrigieren Sie den Dateinamen.");

  // Correcting is the default: dots and slashes vanish, so no path is left in the name.
  const auto corrected = common::DATEINAMENTEXT(prompter, "../etc/passwd");
  EXPECT_EQ(corrected.text, "etcpasswd");
}

TEST(FileNameCheck, TheConvertersFormKeepsTheTextUntrimmed) {
  testing_support::RecordingPrompter prompter;
  // The last false turns trimming off, so " x " in the next call comes back with both blanks.
  EXPECT_EQ(common::DATEINAMENTEXT(prompter, "Projekt 1.a", true, false).text, "Projekt1a");
  EXPECT_EQ(common::DATEINAMENTEXT(prompter, " x ", false, false).text, " x ");
  EXPECT_EQ(common::DATEINAMENTEXT(prompter, "", true, false).text, "");
  // Three calls give two boxes: an empty name has no character to list.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].text, kIntro + " .< im Dateinamen !\r\n\r\nDer Dateiname wurde korrigiert.");
}

TEST(FileNameCheck, DummyNotice) {
  testing_support::RecordingPrompter prompter;
  common::DUMMY(prompter);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Programmteil");
  EXPECT_EQ(prompter.messages()[0].text, "Dieser Programmteil ist noch nicht funktionsfähig");
}

}  // namespace
