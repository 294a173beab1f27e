/*
 * Checks UEBERNAHME, which copies chosen project files from another yearly edition into the
 * Projekt folder of the current one. Its path is fixed: it ends early if there is a single
 * edition, then asks for consent, then lets the user choose files, then copies them one by one and
 * asks before replacing a file. The tests queue the answers in the prompter in just that order
 * before each run, and then compare the messages and the files on disk.
 */
#include "common/edition/project_takeover.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/tables/table_objects.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;

const std::string kWarning =
    "Eine Projekt-Übernahme aus anderen QOR-Jahrgängen kann zu Fehlinformationen führen.\r\n"
    "Es haben sich möglicherweise Arbeitswerte, Nettopreise, Stücklistenzuordnungen oder sogar der Nummernkreis "
    "geändert.\r\n\r\nSoll die Projekt-Übernahme dennoch durchgeführt werden ?";

// Builds two editions side by side, each with a Projekt folder. The paths are initialised from t
// and from one another, so the order of these members must stay as it is.
struct ProjectTakeOver : testing::Test {
  testing_support::TestContext t;
  fs::path previous = t.dir / "DATEN_2223";
  fs::path current = t.dir / "DATEN_2324";
  fs::path target = current / "Projekt";

  ProjectTakeOver() {
    fs::create_directories(previous / "Projekt");
    fs::create_directories(target);
    // Appending an empty part gives the data path its trailing separator.
    t.context.folders.data = current / "";
  }
  fs::path project(const std::string& name, const std::string& content) {
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the path is returned. Binary mode keeps the bytes unchanged.
    std::ofstream(previous / "Projekt" / name, std::ios::binary) << content;
    return previous / "Projekt" / name;
  }
  std::string read(const fs::path& file) { return testing_support::fileText(file); }
  common::TakeOverEnd run() { return common::UEBERNAHME(t.prompter, t.context); }
};

TEST_F(ProjectTakeOver, ASingleEditionIsToldAndEndsTheCommand) {
  // Only DATEN_2324 remains, so the command ends with a message before any question is asked, and
  // no answer needs to be queued.
  fs::remove_all(previous);
  EXPECT_EQ(run(), common::TakeOverEnd::SingleEdition);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Es ist nur 1 Jahresausgabe der QOR-Daten vorhanden.\r\n"
            "Eine Projektübernahme aus einer anderen Jahresausgabe ist somit nicht möglich.");
}

TEST_F(ProjectTakeOver, NoOrCancelChangesNothing) {
  t.prompter.answer(false);
  EXPECT_EQ(run(), common::TakeOverEnd::Declined);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(t.prompter.messages()[0].text, kWarning);

  t.prompter.answer(true);
  // An empty optional stands for a cancelled file dialog; the consent queued before it is needed
  // to get that far.
  t.prompter.answerFiles(std::nullopt);
  EXPECT_EQ(run(), common::TakeOverEnd::NothingChosen);
  ASSERT_EQ(t.prompter.fileRequests().size(), 1u);
  const auto& request = t.prompter.fileRequests()[0];
  EXPECT_EQ(request.caption, "Projekt-Dateien aus QOR-Jahr/Projekt-Ordner auswählen");
  EXPECT_EQ(request.folder, t.dir.path() / "");  // the folder that holds the editions
  EXPECT_TRUE(request.multiple);
  EXPECT_FALSE(request.offerReadOnly);
  EXPECT_EQ(request.filter.substr(0, request.filter.find(" (")), "Projekte.DBF");
  EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(ProjectTakeOver, NamesArriveInUpperCaseAndAnExistingTargetIsAskedOnce) {
  const auto first = project("Kunde Meier.dbf", "neu1");
  const auto second = project("schule.dbf", "neu2");
  const auto third = project("Halle.DBF", "neu3");
  // The target differs from the chosen schule.dbf only in case, yet it has to be found as
  // existing, since names are copied in upper case.
  std::ofstream(target / "SCHULE.DBF") << "alt";
  t.prompter.answer(true);
  t.prompter.answer(false);  // keep SCHULE.DBF
  t.prompter.answerFiles(common::ChosenFiles{{first, second, third}, false});
  EXPECT_EQ(run(), common::TakeOverEnd::Done);

  EXPECT_EQ(read(target / "KUNDE MEIER.DBF"), "neu1");
  // The refusal skips this one file; Halle.DBF after it is still copied.
  EXPECT_EQ(read(target / "SCHULE.DBF"), "alt");
  EXPECT_EQ(read(target / "HALLE.DBF"), "neu3");
  // One message is the general warning, the other the question about SCHULE.DBF. The two files
  // without a counterpart cause none.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[1].text, "Die Projekt-DateiSCHULE.DBF ist im Zielpfad\r\n" + target.string() +
                                               "/\r\nbereits vorhanden.\r\n\r\n"
                                               "Soll die Datei-Übernahme dennoch durchgeführt werden ?");
  EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 3);  // no temporary files
}

TEST_F(ProjectTakeOver, YesReplacesTheTargetInTheSpellingItHasOnDisk) {
  const auto chosen = project("Kunde.dbf", "neu");
  // Neither the chosen name nor its upper-case form matches this spelling exactly, so the existing
  // file must be found without regard to case.
  std::ofstream(target / "kunde.DBF") << "alt";
  t.prompter.answer(true);
  t.prompter.answer(true);
  t.prompter.answerFiles(common::ChosenFiles{{chosen}, false});
  EXPECT_EQ(run(), common::TakeOverEnd::Done);
  EXPECT_EQ(read(target / "kunde.DBF"), "neu");
  // A second file beside the old one would mean that the name on disk was ignored. This check
  // needs a file system that tells upper and lower case apart.
  EXPECT_FALSE(fs::exists(target / "KUNDE.DBF"));
}

TEST_F(ProjectTakeOver, AFileChosenFromTheTargetFolderIsLeftAsItIs) {
  std::ofstream(target / "EIGEN.DBF") << "inhalt";
  t.prompter.answer(true);
  // Source and target are the same file here. Only the consent is queued, because no question
  // about replacing it may follow.
  t.prompter.answerFiles(common::ChosenFiles{{target / "EIGEN.DBF"}, false});
  EXPECT_EQ(run(), common::TakeOverEnd::Done);
  EXPECT_EQ(read(target / "EIGEN.DBF"), "inhalt");
  EXPECT_EQ(t.prompter.messages().size(), 1u);  // no question, no failure
}

TEST_F(ProjectTakeOver, EveryFailedCopyIsToldAndTheNextFileFollows) {
  // This file is never created, so its copy fails at the source.
  const auto missing = previous / "Projekt" / "WEG.DBF";
  const auto held = project("offen.dbf", "neu");
  const auto good = project("gut.dbf", "gut");
  // OFFEN.DBF in the target is a project table another window holds open.
  ASSERT_TRUE(dbf::Table::create(target / "OFFEN.DBF", {{"POSNR", 'C', 10, 0}}, dbf::Driver::Cdx).isOk());
  // The holder has to live until the end of the test, because the open table is what makes
  // replacing OFFEN.DBF fail.
  common::TableObject holder = common::OPEN_SERVER(t.prompter, t.context, target / "OFFEN.DBF");
  ASSERT_TRUE(holder);
  const std::string before = read(target / "OFFEN.DBF");

  t.prompter.answer(true);
  // Only OFFEN.DBF exists in the target, so a single further answer is enough for three files.
  t.prompter.answer(true);  // replace OFFEN.DBF
  // The good file comes last on purpose: it arrives only if both failures before it leave the loop
  // running.
  t.prompter.answerFiles(common::ChosenFiles{{missing, held, good}, false});
  EXPECT_EQ(run(), common::TakeOverEnd::Done);

  std::vector<std::string> errors;
  for (const auto& m : t.prompter.messages()) {
    if (m.kind == common::MessageKind::Error) errors.push_back(m.text);
  }
  ASSERT_EQ(errors.size(), 2u);
  // Searching backwards from position 0 tests for a prefix; the text after the path is left open.
  // The missing file is reported with its source path, the held one below with its target path.
  EXPECT_EQ(errors[0].rfind("Die Projekt-Datei konnte nicht übernommen werden !\r\n" + missing.string() + "\r\n", 0),
            0u);
  EXPECT_EQ(errors[1].rfind("Die Projekt-Datei konnte nicht übernommen werden !\r\n" +
                                (target / "OFFEN.DBF").string() + "\r\n", 0),
            0u);
  // A failed replacement must leave the old table byte for byte as it was.
  EXPECT_EQ(read(target / "OFFEN.DBF"), before);
  EXPECT_EQ(read(target / "GUT.DBF"), "gut");
}

}  // namespace
