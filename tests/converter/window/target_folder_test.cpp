/*
 * Checks how the target folder for the output files is asked for, created and remembered, and how
 * raw material quotations that differ from the standard are offered for reset. chooseTargetFolder
 * combines the other two steps: it keeps the folder shown or has FOLDER open the dialog, and
 * CREATEPFAD makes a folder that does not exist. Answers and dialog choices are queued in the
 * prompter before a call, and the captions afterwards tell which way it took. The results are
 * looked for in the return value, the converter state, the settings and the stored values.
 */
#include "converter/window/target_folder.h"

#include <gtest/gtest.h>


#include "common/domain/raw_materials.h"
#include "common/strings/string_utils.h"
#include "tests/converter/converter_fixture.h"

namespace {

using namespace converter_test;

struct TargetFolder : ConverterTest {
  TargetFolder() {
    context.folders.data = data.string() + "/";
    // The quotation test needs the raw materials loaded. Prompts from loading are dropped, so each
    // test starts with an empty list.
    common::HOLE_ROSTOFFE(context, true);
    t.prompter.clear();
  }
  common::exports::ConverterState state;
};

TEST_F(TargetFolder, AChosenFolderIsStoredWithItsClosingSlash) {
  const fs::path chosen = t.dir / "Ausgabe";
  fs::create_directories(chosen);
  context.settings.OutQuellPath = (t.dir / "alt/").string();
  t.prompter.choose(chosen);
  // The dialog gives the path without a slash. The same completed text goes to the caller, the
  // state, the settings and the store, so file names can be appended directly.
  EXPECT_EQ(converter::FOLDER(context, state), chosen.string() + "/");
  EXPECT_EQ(state.CPFAD, chosen.string() + "/");
  EXPECT_EQ(context.settings.OutQuellPath, chosen.string() + "/");
  EXPECT_EQ(stored("OutQuellPath"), chosen.string() + "/");

  // The root keeps its "/" and is not stored; Cancel gives nothing.
  t.prompter.choose(fs::path("/"));
  // The root is returned, but the state and the store keep the earlier folder, as the checks below
  // show. chooseTargetFolder treats this result like a cancelled dialog.
  EXPECT_EQ(converter::FOLDER(context, state), "/");
  t.prompter.choose(std::nullopt);
  EXPECT_EQ(converter::FOLDER(context, state), "");
  EXPECT_EQ(state.CPFAD, chosen.string() + "/");
  EXPECT_EQ(stored("OutQuellPath"), chosen.string() + "/");
}

TEST_F(TargetFolder, TheShownFolderIsKeptChosenOrMade) {
  const std::string shown = (t.dir / "RIRE/").string();
  const std::string other = (t.dir / "Ziel").string();
  fs::create_directories(other);
  struct Case {
    const char* what;
    // The folder the window showed before the call; empty when there was none, and then the dialog
    // opens without a question.
    std::string shownBefore;
    std::optional<bool> keep;  // the answer to "Auswahl Zielpfad"; none: not asked
    // What the folder dialogs return, in their order; an entry without a path is a cancelled
    // dialog.
    std::vector<std::optional<fs::path>> choices;
    std::string result;
    std::vector<std::string> captions;
  } cases[] = {
      {"kept and made", shown, true, {}, shown, {"Auswahl Zielpfad", "Hinweis"}},
      {"kept, exists", shown, true, {}, shown, {"Auswahl Zielpfad"}},
      {"another chosen", shown, false, {fs::path(other)}, other + "/", {"Auswahl Zielpfad"}},
      {"cancelled", shown, false, {std::nullopt}, shown, {"Auswahl Zielpfad"}},
      {"root chosen", shown, false, {fs::path("/")}, shown, {"Auswahl Zielpfad"}},
      {"none shown", "", std::nullopt, {fs::path(other)}, other + "/", {}},
      {"not made, second cancelled", (t.dir / "fehlt/tief/").string(), true, {std::nullopt}, "",
       {"Auswahl Zielpfad", "Hinweis", "Problem"}},
  };
  // The order of the cases matters: the first one makes the RIRE folder, and that is why the
  // second, with the same input, gets by without the notice. Cancelling keeps the folder shown,
  // but after a failed creation it gives an empty result, because that folder cannot be used.
  for (const Case& c : cases) {
    t.prompter.clear();
    // Queued just for the cases that expect the question.
    if (c.keep) t.prompter.answer(*c.keep);
    for (const auto& choice : c.choices) t.prompter.choose(choice);
    EXPECT_EQ(converter::chooseTargetFolder(context, state, c.shownBefore), c.result) << c.what;
    EXPECT_EQ(captions(t.prompter), c.captions) << c.what;
  }
  EXPECT_TRUE(fs::is_directory(shown));
  // The failed attempt leaves nothing behind, not even the upper of the two missing levels.
  EXPECT_FALSE(fs::exists(t.dir / "fehlt"));
}

TEST_F(TargetFolder, CreatePfadTellsWhatItMakesAndWhatFails) {
  const std::string missing = (t.dir / "neu").string();
  // The slash at the end is accepted but left out of the message, which names the plain path.
  EXPECT_TRUE(converter::CREATEPFAD(t.prompter, missing + "/"));
  EXPECT_TRUE(fs::is_directory(missing));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Es konnte nicht auf den Pfad\r\n" + missing + "\r\ngewechselt werden !\r\nDas Programm wird jetzt den Pfad erzeugen.");
  t.prompter.clear();
  // The folder exists by now, so the call succeeds silently, with or without the slash.
  EXPECT_TRUE(converter::CREATEPFAD(t.prompter, missing));
  EXPECT_TRUE(t.prompter.messages().empty());

  // The parent folder "a" is missing too. One level is made and no more, so a/b fails where "neu"
  // succeeded.
  const std::string deep = (t.dir / "a/b").string();
  EXPECT_FALSE(converter::CREATEPFAD(t.prompter, deep + "/"));
  // The announcement comes before the attempt, so a failure shows two messages: the notice and
  // then the problem.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[1].caption, "Problem");
  EXPECT_EQ(t.prompter.messages()[1].text, "Das Verzeichnis für die Zieldateien\r\n" + deep +
                                               "\r\nkonnte nicht erzeugt werden !\r\n"
                                               "Wählen Sie ein Verzeichnis über die folgende Verzeichnis-Auswahl.");
}

TEST_F(TargetFolder, ARawMaterialQuotationOffTheStandardIsOfferedForReset) {
  common::RawMaterials& raw = context.settings.rawMaterials;
  // Makes sure that the first row is filled; without a material there would be nothing to compare
  // and the test would prove nothing.
  ASSERT_FALSE(raw.basis[0].kind.empty());
  // A copy and not a reference, since the rows are changed below and compared with these values at
  // the end.
  const common::RawMaterials standard = raw;
  converter::checkRawMaterialQuotations(context);
  EXPECT_TRUE(t.prompter.messages().empty()) << "equal kinds ask nothing";

  // Moves the first row alone off the standard, so the message must contain exactly one line of
  // differences.
  raw.quotations[0].quotation += 12.5;
  // The line as the user sees it: material, standard value, then the differing current value.
  const std::string line = "\r\n" + raw.basis[0].kind + " " + raw.basis[0].basis + " <> " +
                           common::trimmedNumberText(raw.quotations[0].quotation);
  t.prompter.answer(false);
  converter::checkRawMaterialQuotations(context);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die aktuelle Rohstoff-Tagesnotiz im QOR-Viewer/-Ravavezur" + line +
                "\r\nentspricht nicht den Vorgaben der Jahresausgabe.\r\n"
                "Das führt zu anderen Preisen bei rohstoffhaltigen Artikeln in der Stückliste und damit zu "
                "abweichenden Preisen von der Buchversion.\r\n\r\nSoll der Standard jetzt wieder hergestellt werden ?");
  // No leaves the differing quotation in use and writes nothing to the store.
  EXPECT_EQ(stored("TRohNotiz"), "");

  t.prompter.clear();
  t.prompter.answer(true);
  converter::checkRawMaterialQuotations(context);
  // The question comes again, as the difference is still there, and after the Yes a confirmation
  // follows.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Die Tagesnotizen wurden auf den Standard der aktuellen Jahresausgabe zurück gesetzt.");
  std::string notes;
  for (std::size_t row = 0; row < 4; ++row) {
    EXPECT_EQ(raw.quotations[row].quotation, standard.quotations[row].quotation);
    // Builds the stored form: the four quotations in row order with a semicolon between them and
    // none at either end, so three in all.
    notes += (row ? ";" : "") + common::trimmedNumberText(standard.quotations[row].quotation);
  }
  EXPECT_EQ(stored("TRohNotiz"), notes);
  // The settings in memory have to match the store, or the old quotations would remain in use
  // until the next start.
  EXPECT_EQ(context.settings.TRohNotiz, notes);
}

}  // namespace
