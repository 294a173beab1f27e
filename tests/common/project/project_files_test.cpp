// The attribute number of project files, the project list and the project-folder step.
#include "common/project/project_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Checks how project files are classified, listed and copied from a former folder, using tiny
// files whose content is just "x". touch() makes the parent folders and the file, and the
// fixture's projects() names the folder that the tested functions work on. The tests of
// projectFolderStep first tell the prompter which folder the user chooses, then compare the
// returned names, the recorded messages and the state on disk. Where links are involved they look
// at the entry itself, since following a dangling link would report it as absent.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

struct ProjectFilesTest : ::testing::Test {
  ProjectFilesTest() { testing_support::makeFolders(context, t.dir.path()); }
  // Names the folder without making it. The tests of the folder step depend on that, as two of
  // them start with no such folder and check how the step makes it or fails to.
  fs::path projects() { return context.folders.data / "Projekt"; }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(ProjectFilesTest, AttributesOfReadOnlyAndDotNamedFiles) {
  touch(projects() / "OFFEN.DBF");
  touch(projects() / "FEST.DBF");
  touch(projects() / ".VERBORGEN.DBF");
  // Without write permission the file counts as read-only, which adds 1 to the 32 of an ordinary
  // file, giving 33. A leading dot means hidden and adds 2, giving 34; a missing file yields 0.
  // Either addition makes a project protected.
  fs::permissions(projects() / "FEST.DBF", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(common::project::projectFileAttributes(projects() / "OFFEN.DBF"), 32);
  EXPECT_EQ(common::project::projectFileAttributes(projects() / "offen.dbf"), 32) << "found without regard to case";
  EXPECT_EQ(common::project::projectFileAttributes(projects() / "FEST.DBF"), 33);
  EXPECT_EQ(common::project::projectFileAttributes(projects() / ".VERBORGEN.DBF"), 34);
  EXPECT_EQ(common::project::projectFileAttributes(projects() / "FEHLT.DBF"), 0);
  EXPECT_FALSE(common::project::isProtectedProject(projects() / "OFFEN.DBF"));
  EXPECT_TRUE(common::project::isProtectedProject(projects() / "FEST.DBF"));
  EXPECT_TRUE(common::project::isProtectedProject(projects() / ".VERBORGEN.DBF"));
}

TEST_F(ProjectFilesTest, TheListShowsTablesOrTemplatesAndHiddenOnesOnRequest) {
  // Both spellings of the extension are included, and notiz.txt has to stay out of every list.
  for (const char* file : {"ZWEI.DBF", "eins.dbf", ".hidden.DBF", "VORLAGE.PRJ", ".alt.PRJ", "notiz.txt"}) {
    touch(projects() / file);
  }
  // Names come without extension and in byte order, so a dot sorts before capitals and capitals
  // before small letters: "ZWEI" stands ahead of "eins".
  EXPECT_EQ(common::project::listProjects(context, false, false), (Names{"ZWEI", "eins"}));
  EXPECT_EQ(common::project::listProjects(context, false, true), (Names{".hidden", "ZWEI", "eins"}));
  // Templates are listed with their hidden ones even though the last argument is false; that flag
  // affects the tables.
  EXPECT_EQ(common::project::listProjects(context, true, false), (Names{".alt", "VORLAGE"}));
}

TEST_F(ProjectFilesTest, TheFolderStepCopiesTheFormerProjects) {
  const fs::path former = t.dir.path() / "alt";
  touch(former / "A.DBF");
  touch(former / "B.dbf");
  touch(former / ".C.DBF");
  // Lies one level down and is neither copied nor counted: the total in the message is 3, from A,
  // B and .C.
  touch(former / "sub" / "D.DBF");
  fs::create_directories(projects() / "B.dbf");  // a folder in the way: B cannot be copied

  // The answer has to be in place before the step runs, because the step asks for the folder
  // itself.
  t.prompter.choose(former);
  const Names names = common::project::projectFolderStep(t.prompter, context, false, "/home");
  // The folder B.dbf that blocks the copy is not listed as a project either. The message still
  // counts 2 copies, as .C.DBF was copied too.
  EXPECT_EQ(names, (Names{"A"})) << "the hidden copy is listed only on request";
  const auto& messages = t.prompter.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].caption, "keine Projektdaten vorhanden");
  EXPECT_EQ(messages[1].caption, "Projektdaten");
  EXPECT_EQ(messages[1].text, "es wurden 2 von 3 Projekt-Datenbanken von\r\n" + former.string() + "/\r\nnach\r\n" +
                                  projects().string() + "/\r\nkopiert.");
}

TEST_F(ProjectFilesTest, TheFolderStepNeverReplacesAProject) {
  const fs::path former = t.dir.path() / "alt";
  for (const char* name : {"A.DBF", "B.DBF", "C.DBF"}) touch(former / name);
  fs::create_directories(projects());
  // "b.dbf" must block B.DBF although the case differs, so C is the one file copied. "neu" differs
  // from the "x" in the former files, which lets the loop below notice an overwritten project.
  for (const char* name : {"A.DBF", "b.dbf"}) std::ofstream(projects() / name) << "neu";
  t.prompter.choose(former);
  EXPECT_EQ(common::project::projectFolderStep(t.prompter, context, false, "/home"), (Names{"A", "C", "b"}));
  EXPECT_EQ(t.prompter.messages()[1].text, "es wurden 1 von 3 Projekt-Datenbanken von\r\n" + former.string() +
                                               "/\r\nnach\r\n" + projects().string() + "/\r\nkopiert.");
  for (const char* name : {"A.DBF", "b.dbf"}) {
    std::ifstream in(projects() / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "neu") << name;
  }
}

TEST_F(ProjectFilesTest, TheFolderStepWritesThroughNoLinkAndCopiesNoLink) {
  const fs::path former = t.dir.path() / "alt", home = t.dir.path() / "home";
  for (const char* name : {"A.DBF", "B.DBF", "D.DBF"}) touch(former / name);
  touch(home / "eigen.txt");
  touch(home / "geheim.txt");
  fs::create_directories(projects());
  // Planted in the shared project folder: a link to the user's file and a dangling one, in another case too.
  fs::create_symlink(home / "eigen.txt", projects() / "A.DBF");
  // Combines two traps: exists() reports a dangling link as absent, and the name differs in case
  // from B.DBF.
  fs::create_symlink(home / "neu.txt", projects() / "b.dbf");
  // And in the former folder: a link to a private file of the user.
  fs::create_symlink(home / "geheim.txt", former / "C.DBF");
  t.prompter.choose(former);
  common::project::projectFolderStep(t.prompter, context, false, "/home");
  // The linked C.DBF counts among the 4 found, but D.DBF is the one that gets copied: A and B meet
  // links at the destination, and C is itself a link.
  EXPECT_EQ(t.prompter.messages()[1].text, "es wurden 1 von 4 Projekt-Datenbanken von\r\n" + former.string() +
                                               "/\r\nnach\r\n" + projects().string() + "/\r\nkopiert.");
  std::ifstream own(home / "eigen.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(own), {}), "x");
  // Had B.DBF been written through the dangling link, this file would now exist.
  EXPECT_FALSE(fs::exists(fs::symlink_status(home / "neu.txt")));
  EXPECT_TRUE(fs::is_symlink(projects() / "A.DBF"));
  EXPECT_TRUE(fs::is_symlink(projects() / "b.dbf"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(projects() / "C.DBF"))) << "a linked source is not copied";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(projects() / "D.DBF")));
}

TEST_F(ProjectFilesTest, ACancelledChoiceCopiesNothingAndTellsThatThereAreNoProjects) {
  // No value stands for a dialog the user cancelled.
  t.prompter.choose(std::nullopt);
  EXPECT_TRUE(common::project::projectFolderStep(t.prompter, context, false, "/home").empty());
  EXPECT_TRUE(fs::is_directory(projects())) << "the folder is made";
  const auto& messages = t.prompter.messages();
  // The first message still announces that no project data is there; the second comes because the
  // list is empty after the cancelled choice.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].caption, "Projektdaten");
  EXPECT_EQ(messages[1].text,
            "Es sind bisher keine Projekte angelegt.\r\n"
            "Bitte legen Sie zunächst im Fenster Projektdruck des QOR-Viewers ein neues erstes Projekt an.");
}

TEST_F(ProjectFilesTest, AFolderThatCannotBeMadeIsTold) {
  touch(projects());  // a file where the folder should be
  const Names names = common::project::projectFolderStep(t.prompter, context, false, "/home");
  EXPECT_TRUE(names.empty());
  ASSERT_FALSE(t.prompter.messages().empty());
  // The failure is the first message and no folder choice was prepared: the folder has to be made
  // before the user is asked for anything.
  EXPECT_EQ(t.prompter.messages()[0].text, "Ein neuer Projektpfad konnte nicht  angelegt werden.");
}

}  // namespace
