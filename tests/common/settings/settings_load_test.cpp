/*
 * Runs REGDATENAUSLESEN and TEMPPATHREG on a settings store whose user part lies in
 * user/registry.ini below a test directory, and checks what they load, what they write back and
 * what they tell the user. A test first puts stored values or files in place, then makes the call,
 * then compares the context's settings, folders and switches with the loaded side and user() with
 * the stored side. Both sides matter, because a value can be loaded without being written back.
 * Messages collect in t.prompter, so a test that counts them after a further call clears it first.
 * The temporary folder tests build on the same fixture and redirect the environment variables as
 * well.
 */
#include "common/settings/settings_load.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/settings/registry.h"
#include "platform/ini_document.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {

using common::kSettingsKey;

using testing_support::fileText;

class SettingsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(program);
    c.folders.program = program;
    // The rebuilt parameters come from these keys: PK1, LOHN1, PK2 and LOHN2 joined by semicolons
    // give the expected LohnParam "42,50;55,00;44,00;58,00", and ZU1, ZU2 and BZFAKT give
    // MatZuParam "15;20;100".
    std::ofstream(data / "STDPARAM.DAT") << "[PARAMETER]\r\nPK1=42,50\r\nLOHN1=55,00\r\nPK2=44,00\r\nLOHN2=58,00\r\n"
                                            "ZU1=15\r\nZU2=20\r\nBZFAKT=100\r\n";
    // UPDATE is the version that the tests expect in DUpdate, also over an older stored one.
    std::ofstream(data / "DVersion.DAT") << "[DATEN]\r\nUPDATE=21/05/03\r\n";
  }
  // The names of the user's settings values in the order the file holds them.
  std::vector<std::string> storedNames() {
    // Parses the file on disk again at each call, so it shows what was really written and not what
    // the context holds in memory.
    return platform::IniDocument::parse(fileText(t.dir / "user/registry.ini")).keys(kSettingsKey);
  }
  std::string user(const char* name) { return common::GETREG_EINZELWERT(c, "HKCU", "", name); }
  void store(const common::ValueList& values) { common::SAVEREGISTRY(c, "HKCU", "", values); }

  // Members are initialised in the order of declaration, and the three below read t in their
  // initialisers, so t has to stay first.
  testing_support::TestContext t;
  common::Context& c = t.context;
  // The closing slash is part of the expected values: the folder is stored, reported and compared
  // as text, not only as a path.
  std::filesystem::path data = t.dir / "DATEN_2122/";
  std::filesystem::path program = t.dir / "prog/";
};

TEST_F(SettingsLoad, FirstStartWritesTheDefaultsBackInOrder) {
  store({{"InstallPath", data.string()}});  // the folder the start-up had the user choose
  common::REGDATENAUSLESEN(c);
  EXPECT_TRUE(t.prompter.messages().empty());
  // Comparing the whole vector makes a missing name, an extra name and a changed order fail alike.
  // InstallPath leads because it was stored before the load added the others.
  EXPECT_EQ(storedNames(),
            (std::vector<std::string>{"InstallPath", "DUpdate", "PfadWechsel", "DateiEXE", "UpdateEXE", "Visual",
                                      "ProgPath", "URLRohWWW", "TRohNotiz", "LohnParam", "MatZuParam", "Lohn", "MatZu",
                                      "MWST", "Nachkomma", "Waehrung", "StartGH", "Projekt", "Katalog", "OfficeVers",
                                      "WordParam", "RohBezug", "WndMove", "Intervall"}));
  EXPECT_EQ(user("PfadWechsel"), "FALSE");
  EXPECT_EQ(user("DUpdate"), "21/05/03");
  EXPECT_EQ(user("ProgPath"), program.string());
  EXPECT_EQ(user("LohnParam"), "42,50;55,00;44,00;58,00");
  EXPECT_EQ(user("MatZuParam"), "15;20;100");
  // Lohn repeats LOHN1, the second part of LohnParam, while MatZu repeats ZU1, the first part of
  // MatZuParam.
  EXPECT_EQ(user("Lohn"), "55,00");
  EXPECT_EQ(user("MatZu"), "15");
  EXPECT_EQ(user("TRohNotiz"), "0;0;0;0");
  EXPECT_EQ(user("DateiEXE"), "setupQOR1.exe");
  EXPECT_EQ(user("UpdateEXE"), "updateQOR1.exe");
  EXPECT_EQ(user("WordParam"), "DOCX;ARIAL;10;15;15;20;15;40");
  EXPECT_EQ(user("URLRohWWW"), common::kDefaultURLRohWWW);

  const common::GlobalSettings& s = c.settings;
  EXPECT_EQ(c.folders.data, data);
  EXPECT_EQ(s.DUpdate, "21/05/03");
  EXPECT_EQ(s.LOHN2, "58,00");
  EXPECT_EQ(s.BZFAKT, "100");
  EXPECT_EQ(s.MWST, "19.0");
  EXPECT_EQ(s.Nachkomma, 2);
  EXPECT_EQ(s.word.font, "ARIAL");
  EXPECT_EQ(s.word.tabs, "40");
  // StartWnd and alarm are true here although neither StartWnd nor Alarm is among the names
  // written back above, so these defaults exist only in memory.
  EXPECT_TRUE(s.Visual && s.StartWnd && s.RohBezug && s.WndMove && c.switches.alarm);
  EXPECT_FALSE(s.NullWert || s.ToggleLohn || c.switches.preText || s.adminInstall || s.maintainerMode);

  // A second start with nothing changed writes nothing back.
  const std::string before = fileText(t.dir / "user/registry.ini");
  common::REGDATENAUSLESEN(c);
  EXPECT_EQ(fileText(t.dir / "user/registry.ini"), before);
}

TEST_F(SettingsLoad, SwitchesTrimmingAndTheStoredValuesWin) {
  // PfadWechsel is stored as FALSE so that the short "1;2" and "700;250" survive the load; with
  // TRUE they would be rebuilt, as the next test shows.
  store({{"InstallPath", data.string()}, {"PfadWechsel", "FALSE"}, {"Visual", "true"}, {"StartWnd", "true"},
         {"Alarm", "false"}, {"ToggleLohn", "True"}, {"NullWert", "true"}, {"RohBezug", "FALSE"}, {"MWST", " 7.0 "},
         {"Nachkomma", "3"}, {"LohnParam", "1;2"}, {"TRohNotiz", "700;250"}, {"QORVText", "TRUE"},
         {"ProgPath", (t.dir / "elsewhere/").string()}, {"DUpdate", "20/01/01"}, {"WordParam", "DOC;TIMES"}});
  common::REGDATENAUSLESEN(c);
  const common::GlobalSettings& s = c.settings;
  EXPECT_FALSE(s.Visual) << "Visual counts only exactly TRUE";
  EXPECT_TRUE(s.StartWnd) << "StartWnd counts TRUE in any case";
  EXPECT_FALSE(c.switches.alarm);
  EXPECT_TRUE(s.ToggleLohn);
  // NullWert takes the lower-case "true" as false, like Visual, whereas ToggleLohn above accepts
  // "True".
  EXPECT_FALSE(s.NullWert);
  EXPECT_FALSE(s.RohBezug);
  EXPECT_TRUE(c.switches.preText);
  EXPECT_EQ(s.MWST, "7.0");
  EXPECT_EQ(s.Nachkomma, 3);
  EXPECT_EQ(s.LohnParam, "1;2");
  // "1;2" is split by position into PK1, LOHN1, PK2 and LOHN2. The missing parts stay empty and
  // are not filled from STDPARAM.DAT, which does hold 44,00 and 58,00 for them.
  EXPECT_EQ(s.PK1, "1");
  EXPECT_EQ(s.LOHN1, "2");
  EXPECT_EQ(s.PK2, "");
  EXPECT_EQ(s.LOHN2, "");
  EXPECT_EQ(s.word.format, "DOC");
  // A short WordParam follows the same rule: the missing font size becomes empty and does not fall
  // back to the 10 of the default text.
  EXPECT_EQ(s.word.fontSize, "");
  EXPECT_EQ(s.rawMaterials.quotations[0].quotation, 700);
  EXPECT_EQ(s.rawMaterials.quotations[1].quotation, 250);
  EXPECT_EQ(s.rawMaterials.quotations[2].quotation, 0);
  EXPECT_EQ(user("LohnParam"), "1;2") << "kept without a rebuild";
  // Keeping the stored LohnParam also means that Lohn is not derived from it, even though LOHN1
  // was loaded as "2".
  EXPECT_EQ(user("Lohn"), "");
  EXPECT_EQ(user("ProgPath"), program.string()) << "the program runs from another folder";
  EXPECT_EQ(user("DUpdate"), "21/05/03") << "the data folder's version wins";
  EXPECT_EQ(s.DUpdate, "21/05/03");
  // The load does not normalise the stored text: it stays "true" although the setting was read as
  // false.
  EXPECT_EQ(user("Visual"), "true");
}

// PfadWechsel acts as a one-time request: TRUE replaces even complete stored parameters with those
// of STDPARAM.DAT and resets the raw material notes, and the load then sets it back to FALSE so
// that the next start keeps the values.
TEST_F(SettingsLoad, ADataPathChangeRebuildsTheParameters) {
  store({{"InstallPath", data.string()}, {"PfadWechsel", "TRUE"}, {"LohnParam", "1;2;3;4"}, {"MatZuParam", "9;9;9"},
         {"TRohNotiz", "700;250;0;0"}});
  common::REGDATENAUSLESEN(c);
  EXPECT_EQ(user("LohnParam"), "42,50;55,00;44,00;58,00");
  EXPECT_EQ(user("MatZuParam"), "15;20;100");
  EXPECT_EQ(user("Lohn"), "55,00");
  EXPECT_EQ(user("MatZu"), "15");
  EXPECT_EQ(user("TRohNotiz"), "0;0;0;0");
  EXPECT_EQ(user("PfadWechsel"), "FALSE");
}

TEST_F(SettingsLoad, MissingStdparamIsReportedAndTheStoredParametersStay) {
  std::filesystem::remove(data / "STDPARAM.DAT");
  // Needed for the maintainerMode check at the end; the first test, which has no such file in the
  // program folder, expects false.
  std::ofstream(program / "Zevor.DAT") << "";
  store({{"InstallPath", data.string()}, {"PfadWechsel", "FALSE"}, {"LohnParam", "1;2;3;4"}});
  common::REGDATENAUSLESEN(c);
  // Has to be an ASSERT, since the lines below index the first message and must not run on an
  // empty list.
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Registry auslesen");
  EXPECT_EQ(t.prompter.messages()[0].text, "Kann die STDPARAM.DAT nicht im Daten-Ordner\r\n>" + data.string() +
                                               "<\r\nfinden.\r\nDie Lohn und Material-Zuschlagsdaten für diese "
                                               "Jahresausgabe sind ungültig.");
  EXPECT_EQ(c.settings.LOHN2, "4");
  // No MatZuParam was stored and there is no file to rebuild it from, so ZU1 stays empty, while
  // the stored LohnParam still supplies LOHN2.
  EXPECT_EQ(c.settings.ZU1, "");
  EXPECT_TRUE(c.settings.maintainerMode);
}

TEST_F(SettingsLoad, AdministratorDefaultsAreTakenOverAtTheFirstStart) {
  // Written directly to the machine-wide root because store() reaches only the user's. The user's
  // root stays empty, which is what makes this a first start.
  c.store.write(platform::RegistryRoot::LocalMachine, kSettingsKey,
                {{"InstallMode", "admin"}, {"InstallPath", data.string()}, {"ProxyPW", "geheim"}});
  common::REGDATENAUSLESEN(c);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis nach der Installation");
  // The notice lists the values taken over, so the password has to appear masked; the next check
  // makes sure that its plain text is not there too.
  EXPECT_NE(t.prompter.messages()[0].text.find("ProxyPW|********|"), std::string::npos);
  EXPECT_EQ(t.prompter.messages()[0].text.find("geheim"), std::string::npos);
  EXPECT_TRUE(c.settings.adminInstall);
  EXPECT_EQ(c.folders.data, data);
  EXPECT_EQ(c.settings.LohnParam, "42,50;55,00;44,00;58,00");
  t.prompter.clear();
  // The notice belongs to the take-over, so a second start has to be silent.
  common::REGDATENAUSLESEN(c);
  EXPECT_TRUE(t.prompter.messages().empty());
}

// Environment variables belong to the whole process, so this fixture saves them before redirecting
// them and restores them after each test.
class TempPath : public SettingsLoad {
 protected:
  void SetUp() override {
    SettingsLoad::SetUp();
    for (const char* name : {"TMPDIR", "XDG_CACHE_HOME", "USER"}) {
      // getenv gives null for an unset variable. Storing nullopt keeps that apart from an empty
      // value, and the copy stays valid after setenv replaces the original.
      const char* value = std::getenv(name);
      m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("TMPDIR", (t.dir / "tmp").c_str(), 1);
    setenv("XDG_CACHE_HOME", (t.dir / "cache").c_str(), 1);
    setenv("USER", "anna", 1);
    std::filesystem::create_directories(t.dir / "tmp");
  }
  void TearDown() override {
    // Variables that were unset before are removed again, not left behind as empty ones.
    for (const auto& [name, value] : m_saved) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The first call derives the folder from TMPDIR and USER, creates it, stores it and tells the
// user. The second finds the stored entry and returns the same path without a message.
TEST_F(TempPath, TakesTheUsersOwnFolderOnceAndKeepsIt) {
  const std::string expected = (t.dir / "tmp/QOR-anna/").string();
  EXPECT_EQ(common::TEMPPATHREG(c), expected);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Für die Zusammenstellung von Daten benötigt das Programm ein temporäres Verzeichnis (Ordner) auf Ihrer "
            "Festplatte.\r\nEs wurde der nachfolgende Ordner aus dem Betriebssystem ermittelt.\r\n" + expected);
  EXPECT_EQ(user("TempPath"), expected);
  // The mode is compared exactly: full rights for the owner and none for group or others.
  EXPECT_EQ(std::filesystem::status(t.dir / "tmp/QOR-anna").permissions(), std::filesystem::perms(0700));
  EXPECT_TRUE(std::filesystem::is_empty(t.dir / "tmp/QOR-anna")) << "no test file left";

  t.prompter.clear();
  EXPECT_EQ(common::TEMPPATHREG(c), expected);
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(TempPath, AStoredFolderWithoutClosingSlashIsKept) {
  std::filesystem::create_directories(t.dir / "work");
  store({{"TempPath", (t.dir / "work").string()}});
  // The entry is stored without the slash but returned with it, so callers can append a file name
  // directly.
  EXPECT_EQ(common::TEMPPATHREG(c), (t.dir / "work/").string());
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(TempPath, ALinkPlantedInTheSharedFolderIsNotUsed) {
  std::filesystem::create_directories(t.dir / "foreign");
  // The name that would be offered is already taken by a link to another directory, so the choice
  // falls to the folder below XDG_CACHE_HOME.
  std::filesystem::create_directory_symlink(t.dir / "foreign", t.dir / "tmp/QOR-anna");
  EXPECT_EQ(common::TEMPPATHREG(c), (t.dir / "cache/SORBA/Temp/").string());
}

TEST_F(TempPath, AStoredFolderThatIsNotTheUsersOwnIsLeftForTheOfferedOne) {
  enum class Stored { LinkToOwnFolder, ForeignFolder };
  for (const Stored stored : {Stored::LinkToOwnFolder, Stored::ForeignFolder}) {
    SCOPED_TRACE(static_cast<int>(stored));
    const std::filesystem::path folder = t.dir / (stored == Stored::LinkToOwnFolder ? "link" : "foreign");
    if (stored == Stored::LinkToOwnFolder) {
      std::filesystem::create_directories(t.dir / "work");
      std::filesystem::create_directory_symlink(t.dir / "work", folder);
    } else {
      if (geteuid() != 0) continue;  // only the superuser can give a folder to someone else
      std::filesystem::create_directories(folder);
      // The folder gets another owner and is then opened to everybody, so it is refused for its
      // ownership and not for lack of write access.
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
      std::filesystem::permissions(folder, std::filesystem::perms(0777));
    }
    // With a closing slash the system resolves the path through the link to its target, so the
    // link case also covers an entry that looks like a plain directory when queried as it stands.
    store({{"TempPath", folder.string() + "/"}});
    t.prompter.clear();
    const std::string offered = (t.dir / "tmp/QOR-anna/").string();
    EXPECT_EQ(common::TEMPPATHREG(c), offered);
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
    EXPECT_EQ(user("TempPath"), offered);
  }
}

TEST_F(TempPath, NoWritableFolderIsReported) {
  // A regular file stands where a directory is needed. Creating a folder below it fails even for
  // the superuser, whom removed write permissions would not stop.
  std::ofstream(t.dir / "file") << "";
  setenv("TMPDIR", (t.dir / "file").c_str(), 1);
  setenv("XDG_CACHE_HOME", (t.dir / "file").c_str(), 1);
  store({{"TempPath", (t.dir / "missing/").string()}});
  EXPECT_EQ(common::TEMPPATHREG(c), "");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Temporärer-Datenpfad");
  // The message names the three candidates in turn: the stored entry, the folder below TMPDIR and
  // the one below XDG_CACHE_HOME.
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Das Programm benötigt ein Verzeichnis für die Temporärdateien zur Zusammenstellung der "
            "Stücklistendaten.\r\nes wurden die Verzeichnisse\r\nEintrag in Registry: " + (t.dir / "missing/").string() +
                "\r\nUSERPROFILE-Temp: " + (t.dir / "file/QOR-anna/").string() +
                "\r\nSYSTEMROOT-Temp: " + (t.dir / "file/SORBA/Temp/").string() +
                "\r\ngetestet. Ein temporärer beschreibbarer Pfad konnte hier nicht gefunden werden!\r\n\r\n"
                "Wählen Sie einen Ihnen bekannten beschreibbaren Temporärpfad in den Systemeinstellungen des "
                "QOR-Viewers.");
}

}  // namespace
