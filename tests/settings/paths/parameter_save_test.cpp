/*
 * Covers saving the parameter page, switching the data folder and fetching the standard values.
 * ParameterSave loads the settings first, and PathSwitch builds on it with a new target folder and
 * a helper that queues the user's answer before the call. The save tests compare the rewritten
 * fields with the stored strings. The switch tests check that the returned path, the context and
 * the store agree after a yes, a no, a failed copy and a missing folder.
 */
#include "settings/paths/parameter_save.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/settings/ini_file.h"
#include "common/settings/settings_load.h"
#include "tests/settings/settings_fixture.h"

namespace {

using namespace settings_test;

struct ParameterSave : SettingsTest {
  // Loading may itself show messages, so the prompter is cleared and the tests see only what their
  // own calls asked.
  ParameterSave() {
    common::REGDATENAUSLESEN(context);
    t.prompter.clear();
  }
  // Input as a user might type it, with stray blanks, an empty wage, missing decimals and a
  // decimals value above the limit, so that saving has something to normalise in many fields.
  settings::ParameterFields typical() const {
    settings::ParameterFields f;
    f.quotations = {"150", "230,5", "500", "90"};
    f.quotationPage = " https://example.org/kurse ";
    f.lohn1 = "45,7";
    f.lohn2 = "";
    f.pk1 = "123456";
    f.pk2 = "17,53";
    f.bzfakt = "1";
    f.zu1 = "20";
    f.zu2 = "35,04";
    f.mwst = "19";
    f.decimals = "7";
    f.word = {"DOCX ", "ARIAL", "10", "15", "15", "20", "15", "40"};
    f.currency = " chf";
    f.supplierEntry = 0;
    return f;
  }
};

TEST(FixedNumber, WritesTheFieldsNumberWithItsDecimalsAndWholeWhenTooWide) {
  struct Case {
    const char* text;
    int decimals;
    const char* stored;
  };
  // Empty or unreadable text counts as zero, and a number too wide for its field is written in
  // full, not cut. The double nearest to 0,845 lies slightly below it, so simply printing it with
  // two places would give 0,84; the expected 0,85 needs rounding by the decimal digits.
  for (const Case& c : {Case{"45,7", 2, "45,70"}, Case{"", 2, "0,00"}, Case{"123456", 2, "123456,00"},
                        Case{" 1", 3, "1,000"}, Case{"", 3, "0,000"}, Case{"19", 1, "19,0"}, Case{"0,845", 2, "0,85"},
                        Case{"abc", 1, "0,0"}}) {
    EXPECT_EQ(settings::fixedNumber(c.text, c.decimals), c.stored) << c.text;
  }
}

TEST_F(ParameterSave, StoresEveryParameterInItsFormAndShowsItSo) {
  settings::ParameterFields f = typical();
  // The return value is the number of decimals in force: the 7 typed is limited to 4, and the
  // field is rewritten to match.
  EXPECT_EQ(settings::saveParameters(context, f, startTime()), 4);
  EXPECT_EQ(f.lohn1, "45,70");
  EXPECT_EQ(f.lohn2, "0,00");
  EXPECT_EQ(f.pk1, "123456,00");
  EXPECT_EQ(f.bzfakt, "1,000");
  EXPECT_EQ(f.mwst, "19,0");
  EXPECT_EQ(f.decimals, "4");
  EXPECT_EQ(f.currency, "CHF");
  // The stored order is pk1, lohn1, pk2, lohn2, which is not the order of the fields. In
  // MatZuParam the first two have one decimal, so 35,04 becomes 35,0, and bzfakt has three.
  EXPECT_EQ(stored("LohnParam"), "123456,00;45,70;17,53;0,00");
  EXPECT_EQ(stored("MatZuParam"), "20,0;35,0;1,000");
  EXPECT_EQ(stored("MWST"), "19,0");
  EXPECT_EQ(stored("Nachkomma"), "4");
  EXPECT_EQ(stored("Waehrung"), "CHF");
  EXPECT_EQ(stored("StartGH"), "0");
  // The quotations follow the decimals setting: four places here, none after the second save,
  // where 230,5 is rounded up to 231.
  EXPECT_EQ(stored("TRohNotiz"), "150,0000;230,5000;500,0000;90,0000");
  EXPECT_EQ(stored("WordParam"), "DOCX;ARIAL;10;15;15;20;15;40");
  EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
  EXPECT_EQ(context.store.openKey(platform::RegistryRoot::CurrentUser, common::kSettingsKey)->value("URLRohWWW"),
            " https://example.org/kurse ")
      << "the page is stored untrimmed";

  f.decimals = "0";
  f.supplierEntry = 2;
  EXPECT_EQ(settings::saveParameters(context, f, startTime()), 0);
  EXPECT_EQ(stored("Nachkomma"), "0");
  EXPECT_EQ(stored("StartGH"), "2");
  EXPECT_EQ(stored("TRohNotiz"), "150;231;500;90");
}

TEST(DataPathChanged, AnEmptiedFieldOrThePathWithoutItsSeparatorIsNoChange) {
  struct Case {
    const char* field;
    bool changed;
  };
  // The field is trimmed and given its closing separator before the comparison. A path that is
  // merely the beginning of the old one, such as /d/Daten_24, is still a change.
  for (const Case& c : {Case{"/d/Daten_2425/", false}, Case{" /d/Daten_2425 ", false}, Case{"", false},
                        Case{"  ", false}, Case{"/d/Daten_2526/", true}, Case{"/d/Daten_24", true}}) {
    EXPECT_EQ(settings::dataPathChanged(c.field, "/d/Daten_2425/"), c.changed) << c.field;
  }
}

struct PathSwitch : ParameterSave {
  // Only the path is set here. Each test creates the folder itself if it is meant to exist,
  // because a missing target takes a different course.
  fs::path target = t.dir / "Daten_2526";
  std::string switchTo(const std::string& field, bool copy, bool yes, const settings::DataCopy& dataCopy = {}) {
    t.prompter.answer(yes);
    // An empty dataCopy means the real copyDataFolder; the failure tests pass a function of their
    // own to control what the copy reports and leaves behind.
    return settings::switchDataPath(context, field, copy, startTime(),
                                    dataCopy ? dataCopy : [this](const fs::path& from, const fs::path& to) {
                                      return settings::copyDataFolder(context, from, to);
                                    });
  }
};

TEST_F(PathSwitch, NoKeepsTheOldPathAndMarksTheChange) {
  fs::create_directories(target);
  // The return value is the path in force afterwards, here the old one. PfadWechsel and
  // LastSession are written even though the user declined.
  EXPECT_EQ(switchTo(target.string(), false, false), dataPath());
  EXPECT_EQ(last().caption, "Wechsel des Zielpfads");
  EXPECT_EQ(last().text, "JA = Es wird auf den gewählten Pfad\r\n" + target.string() + "/\r\numgeschaltet.\r\n"
                         "NEIN = Rückstellung nach\r\n" + dataPath());
  EXPECT_EQ(context.folders.data, dataPath());
  EXPECT_EQ(stored("InstallPath"), dataPath());
  EXPECT_EQ(stored("PfadWechsel"), "TRUE");
  EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
}

TEST_F(PathSwitch, YesStoresATypedPathWithItsClosingSeparator) {
  fs::create_directories(target);
  // The blanks around the path are dropped and the separator is added, so store and context hold
  // the same form as dataPath().
  switchTo(" " + target.string() + " ", false, true);
  EXPECT_EQ(stored("InstallPath"), target.string() + "/");
  EXPECT_EQ(context.folders.data, target.string() + "/");
  EXPECT_FALSE(fs::exists(target / "QOR.DBF")) << "nothing copied without the copy box";
}

TEST_F(PathSwitch, YesWithTheCopyBoxCopiesSubfoldersHiddenAndReadOnlyFiles) {
  fs::create_directories(data / "Projekt/leer");
  std::ofstream(data / "Projekt/TEST1.DBF") << "p";
  std::ofstream(data / ".versteckt") << "h";
  fs::create_directories(target);
  std::ofstream(target / "STDPARAM.DAT") << "alt";
  // An older, read-only file of the same name: "neu" only arrives if the copy both overwrites and
  // gets past the missing write permission.
  fs::permissions(target / "STDPARAM.DAT", fs::perms::owner_read);
  std::ofstream(data / "STDPARAM.DAT") << "neu";

  switchTo(target.string() + "/", true, true);
  const std::string question = t.prompter.messages().front().text;
  EXPECT_NE(question.find("\r\nAlle Dateien des ursprünglichen Datenpfades\r\n" + dataPath() +
                          "\r\nmitsamt den Unterverzeichnissen und deren Inhalt werden in den Pfad\r\n" +
                          target.string() + "/\r\nkopiert.\r\nDer benutzte XCopy-Befehl achtet nicht auf das "
                          "Volumen der Dateien.\r\nNEIN = Rückstellung nach\r\n"),
            std::string::npos)
      << question;
  for (const char* file : {"QOR.DBF", "Projekt/TEST1.DBF", ".versteckt"}) EXPECT_TRUE(fs::exists(target / file)) << file;
  EXPECT_TRUE(fs::is_directory(target / "Projekt/leer"));
  std::string text;
  std::getline(std::ifstream(target / "STDPARAM.DAT"), text);
  EXPECT_EQ(text, "neu");
  EXPECT_EQ(stored("InstallPath"), target.string() + "/");
  EXPECT_TRUE(fs::exists(data / "QOR.DBF")) << "the old folder stays";
  const std::vector<std::string>& shown = t.progress.texts();
  ASSERT_FALSE(shown.empty());
  // The first progress text is the command line in XCopy notation, and the files follow by their
  // source paths.
  EXPECT_EQ(shown.front(), "xCopy  \"" + dataPath() + "*.*\" \"" + target.string() + "/*.*\" /E /Y /V /H /R");
  EXPECT_NE(std::find(shown.begin(), shown.end(), (data / "Projekt/TEST1.DBF").string()), shown.end());
  EXPECT_TRUE(t.progress.finished());
}

TEST_F(PathSwitch, ACopyFailedHalfWayKeepsTheOldPath) {
  // Leaves a folder with a partial file and reports failure. The target exists by then, so only
  // the return value can keep the switch from happening.
  const auto halfWay = [](const fs::path&, const fs::path& to) {
    fs::create_directories(to);
    std::ofstream(to / "QOR.DBF") << "part";
    return false;
  };
  EXPECT_EQ(switchTo(target.string(), true, true, halfWay), dataPath());
  EXPECT_EQ(last().caption, "Fehler");
  EXPECT_EQ(last().text, "Die Daten konnten nicht vollständig in den Pfad\r\n" + target.string() +
                             "/\r\nkopiert werden. Der bisherige Datenpfad bleibt eingestellt.");
  EXPECT_EQ(stored("InstallPath"), dataPath());
  EXPECT_EQ(context.folders.data, dataPath());
  EXPECT_EQ(stored("PfadWechsel"), "TRUE");
}

TEST_F(PathSwitch, APathThatDoesNotExistIsToldAndTheOldOneStays) {
  const std::string told = "Der Pfad\r\n" + target.string() +
                           "/\r\nist nicht vorhanden oder kann nicht geöffnet werden.\r\n"
                           "Der bisherige Datenpfad bleibt eingestellt.";
  // With the copy the notice comes after a copy that made no folder; without it, instead of the question.
  const auto noFolder = [](const fs::path&, const fs::path&) { return true; };
  for (const bool copy : {true, false}) {
    SCOPED_TRACE(copy);
    t.prompter.clear();
    EXPECT_EQ(switchTo(target.string(), copy, true, noFolder), dataPath());
    const std::vector<std::string> expected =
        copy ? std::vector<std::string>{"Wechsel des Zielpfads", "Benutzer-Datenpfad"}
             : std::vector<std::string>{"Benutzer-Datenpfad"};
    EXPECT_EQ(captions(), expected);
    EXPECT_EQ(last().text, told);
    EXPECT_EQ(context.folders.data, dataPath());
    EXPECT_EQ(stored("InstallPath"), dataPath());
    EXPECT_EQ(stored("PfadWechsel"), "TRUE");
  }
}

TEST_F(ParameterSave, StandardValuesComeFromStdparamOrAreBuiltIn) {
  // Without the file the built-in values apply, and two notices appear: one about the file, one
  // about the programs and the automation server to be chosen by hand.
  fs::remove(data / "STDPARAM.DAT");
  settings::ParameterFields f = settings::standardValues(context);
  ASSERT_EQ(captions(), (std::vector<std::string>{"Hinweis", "Hinweis"}));
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Datei STDPARAM.DAT konnte im aktuell gewählten Datenverzeichnis nicht gefunden werden.\r\n"
            "Es werden die im Programm fest einprogrammierten Werte der QOR-Ausgabe 2020/21 übernommen.");
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Bitte suchen Sie ggf. Winword.exe und Excel.Exe manuell.\r\n"
            "Die Auswahl des richtigen Automation-Servers für Excel müssen Sie ebenfalls manuell treffen.");
  EXPECT_EQ((std::vector<std::string>{f.lohn1, f.pk1, f.lohn2, f.pk2, f.zu1, f.zu2, f.mwst, f.bzfakt}),
            (std::vector<std::string>{"45,74", "14,25", "52,22", "17,53", "20,0", "35,0", "19,0", "1,000"}));
  EXPECT_EQ(f.word, (std::array<std::string, 8>{"DOC", "ARIAL", "10", "15", "15", "20", "15", "40"}));
  EXPECT_EQ(f.quotations, (std::array<std::string, 4>{"150", "230", "500", "90"}));
  EXPECT_EQ(f.decimals, "2");
  EXPECT_EQ(f.currency, "EUR");
  EXPECT_EQ(f.supplierEntry, 1);

  // Now the file exists with a single key and both program paths are set, so neither notice
  // appears. The blanks around the value are dropped.
  common::INIFILE((data / "STDPARAM.DAT").string()).WRITESTRING("PARAMETER", "LOHN1", " 50,10 ");
  context.settings.ExcelPrgPath = "/usr/bin/localc";
  context.settings.TextProg = "/usr/bin/gedit";
  t.prompter.clear();
  f = settings::standardValues(context);
  EXPECT_EQ(captions(), std::vector<std::string>{});
  EXPECT_EQ(f.lohn1, "50,10");
  // The built-in values replace a missing file as a whole and do not fill gaps in an existing one,
  // so mwst stays empty and is not 19,0.
  EXPECT_EQ(f.mwst, "") << "a key the file lacks";
}

}  // namespace
