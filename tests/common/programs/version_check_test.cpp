/*
 * Checks the comparison of the version built into a program with the setup entry from the
 * registry, passed in as a user value and a machine value. The user value is used first and the
 * machine value only when it is empty; a match is silent. A mismatch gives false and one
 * information box, whose text depends on the program profile and on whether there was an entry at
 * all.
 */
#include "common/programs/version_check.h"

#include <gtest/gtest.h>

#include "tests/support/recording_prompter.h"

namespace {

// Starts with a line break of its own. Together with the one that ends the sentence before it,
// this gives the blank line between the paragraphs.
const std::string kAdvice =
    "\r\nSichern Sie Ihre Daten, laden Sie das letzte gültige Setup von unserer Internetseite, installieren Sie "
    "dieses und starten Sie das Programm erneut.";
const std::string kMissing =
    "Der Setup-Versions-Eintrag der QOR-Programme ist nicht in der Registry enthalten.\r\n"
    "Vermutlich verwenden Sie eine alte Programmversion !\r\n";

TEST(VersionCheck, OnlyTheFirstEightCharactersCount) {
  testing_support::RecordingPrompter prompter;
  EXPECT_TRUE(common::GUELTIGEVERSION(prompter, common::viewerProfile(), "24/04/13 10:15:00", ""));
  EXPECT_TRUE(common::GUELTIGEVERSION(prompter, common::viewerProfile(), "", "24/04/13"));  // the machine's value
  EXPECT_TRUE(prompter.messages().empty());
}

// In the first case the user value 24/04/12 decides, although the machine value would match.
// "20240413" also has eight characters but is compared as text, not as a date, so it is a
// conflict. With both values empty, the paragraph about the missing entry comes first and the
// entry is printed as nothing, which leaves two blanks in the sentence.
TEST(VersionCheck, ReportsAConflictInOneOrTwoParagraphsNamingTheProgram) {
  struct Case {
    common::ProgramProfile program;
    const char* user;
    const char* machine;
    std::string text;
  } cases[] = {
      {common::viewerProfile(), "24/04/12", "24/04/13",
       "Diese QOR-VIEWER Programm-Version 24/04/13\r\nentspricht nicht dem Setup-Eintrag 24/04/12 in der "
       "Registry.\r\n" + kAdvice},
      {common::viewerProfile(), "", "",
       kMissing + "Diese QOR-VIEWER Programm-Version 24/04/13\r\nentspricht nicht dem Setup-Eintrag  in der "
                  "Registry.\r\n" + kAdvice},
      {common::converterProfile(), "20240413", "",
       "Diese QOR-RAVAVEZUR Programm-Version 24/04/13\r\nentspricht nicht dem Setup-Eintrag 20240413 in der "
       "Registry.\r\n" + kAdvice},
      {common::converterProfile(), "", "",
       kMissing + "Diese QOR-RAVAVEZUR Programm-Version 24/04/13\r\nentspricht nicht dem Setup-Eintrag  in der "
                  "Registry.\r\n" + kAdvice},
  };
  for (const Case& c : cases) {
    testing_support::RecordingPrompter prompter;
    EXPECT_FALSE(common::GUELTIGEVERSION(prompter, c.program, c.user, c.machine));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Information);
    EXPECT_EQ(prompter.messages()[0].caption, "Programm-Versionskonflikt !");
    EXPECT_EQ(prompter.messages()[0].text, c.text);
  }
}

}  // namespace
