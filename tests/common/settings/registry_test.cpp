/*
 * Checks the registry functions, which keep the values of HKCU and HKLM in files, against a
 * settings store in a temporary folder. Tests write through the functions or place machine values
 * directly in the store, then compare what is read back, the message boxes recorded by the
 * prompter and, for some, the files themselves. A list read with GETREGISTRY can do more than
 * read: it may copy machine values to the user, ask about the data folder and write the answer.
 * SetupReconciliation and ConverterTakeOver prepare the state for this, with a user whose set-up
 * value is older than the machine's.
 */
#include "common/settings/registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/strings/text.h"

#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {

using common::kSettingsKey;
using platform::RegistryRoot;
using testing_support::RecordedMessage;

using testing_support::fileText;

class Registry : public ::testing::Test {
 protected:
  // Writes to the store directly, without the SAVE functions, so preparing a test leaves no
  // messages behind. An empty value list would still name the key that is opened.
  void machineDefaults(const common::ValueList& values, const char* key = kSettingsKey) {
    ASSERT_TRUE(t.context.store.write(RegistryRoot::LocalMachine, key, values).keyOpened);
  }
  // Returns a copy, so a list taken before a call does not grow with it; the tests ask again after
  // each step.
  std::vector<RecordedMessage> messages() const { return t.prompter.messages(); }

  testing_support::TestContext t;
  common::Context& c = t.context;
};

// The limit is 253 characters. A value of 254 is not shortened but reads as empty, as a missing
// one does, and neither gives a message unless the last argument asks for it.
TEST_F(Registry, SingleValuesReadTrimmedUpToTheBuffer) {
  // An empty key stands for the settings key, whose full name appears in the message text below.
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "Long253", std::string(253, 'x'));
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "Long254", std::string(254, 'x'));
  common::SAVEREG_EINZELWERT(c, "HKCU", kSettingsKey, "Umlaute", std::string(126, 'a') + std::string(127, 'ä'));
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "MWST", "  19.0  ");
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "long253"), std::string(253, 'x'));
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "Long254"), "");
  EXPECT_EQ(common::len(common::GETREG_EINZELWERT(c, "HKCU", "", "Umlaute")), 253u);
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "MWST"), "19.0");
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "Missing"), "");
  EXPECT_TRUE(messages().empty());

  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "Missing", true), "");
  // Here the whole subkey is missing, which gives a text of its own, distinct from that for a
  // missing value in an existing key.
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKLM", "Software\\Other", "X", true), "");
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].caption, "Registry auslesen HKEY_CURRENT_USER");
  EXPECT_EQ(messages()[0].text, "der Schlüssel\r\nMissing\r\nkonnte unter dem Subkey\r\n"
                                "Software\\SORBA\\QOR_Viewer\\INIFolder\r\nnicht gelesen werden.");
  EXPECT_EQ(messages()[1].caption, "Registry auslesen HKEY_LOCAL_MACHINE");
  EXPECT_EQ(messages()[1].text, "der Subkey\r\nSoftware\\Other\r\nkonnte nicht gelesen werden.");
}

// The root must be written exactly "HKCU" or "HKLM": lower case and the long name are refused. The
// box appears even though none of these calls asks for messages.
TEST_F(Registry, AnyRootButHkcuOrHklmIsRefusedWithABox) {
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "hkcu", "", "X"), "");
  common::SAVEREG_EINZELWERT(c, "HKEY_CURRENT_USER", "", "X", "1");
  common::DELREG_SCHLUESSEL(c, "hklm", "", "X");
  common::SAVEREGISTRY(c, "", "", {{"X", "1"}});
  // The third caption belongs to the deletion, which reports under the same caption as the saving
  // of a single value.
  const std::vector<std::string> captions = {"Registry Einzelwert auslesen", "Registry-Einzelwert speichern",
                                             "Registry-Einzelwert speichern", "Registry speichern"};
  ASSERT_EQ(messages().size(), captions.size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(messages()[i].caption, captions[i]);
    EXPECT_EQ(messages()[i].text, "Ungültiger Key");
  }
  // A refused call must stop before it touches the store, so not even an empty file may appear.
  EXPECT_FALSE(std::filesystem::exists(t.dir / "user/registry.ini"));
}

TEST_F(Registry, WritingCreatesKeysAndAFailedKeyWritesNothing) {
  // The line break makes the second name unwritable. The first pair is still stored, so one bad
  // value does not undo the others, and the message names the value "x" and not its name.
  common::SAVEREGISTRY(c, "HKCU", "Software\\SORBA\\QOR_ConnectC", {{"Connect_PathFile", "/opt/c"}, {"Bad\nName", "x"}},
                       true);
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "Software\\SORBA\\QOR_ConnectC", "connect_pathfile"), "/opt/c");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].caption, "Registry Wert");
  EXPECT_EQ(messages()[0].text, "Wert des Eintrages\r\nx\r\nkann nicht geschrieben werden !");

  std::ofstream(t.dir / "blocker") << "a file where the machine's folder should be";
  // The machine's file is placed below a regular file, so its folder cannot be created and the key
  // cannot be opened. The user's path stays the same.
  c.store = platform::SettingsStore(t.dir / "user/registry.ini", t.dir / "blocker/registry.ini");
  t.prompter.clear();
  // The same call is made without and with the message argument: a failed key is silent unless the
  // caller asks.
  common::SAVEREGISTRY(c, "HKLM", "", {{"Setup", "24/01/15"}});
  EXPECT_TRUE(messages().empty());
  common::SAVEREGISTRY(c, "HKLM", "", {{"Setup", "24/01/15"}}, true);
  common::SAVEREG_EINZELWERT(c, "HKLM", "", "Setup", "24/01/15", true);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].caption, "Registry Schlüssel");
  const std::string text = "SubKey\r\nSoftware\\SORBA\\QOR_Viewer\\INIFolder\r\n"
                           "in der Registry kann nicht geschrieben/geöffnet werden !";
  EXPECT_EQ(messages()[0].text, text);
  EXPECT_EQ(messages()[1].caption, "Registry Save-Einzelwert");
  EXPECT_EQ(messages()[1].text, text);
  // Confirms that the failed writes left nothing that could be read back.
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKLM", "", "Setup"), "");
}

// Names are matched without regard to case, so "LASTEXE" removes "LastExe". The 300-character
// value is deleted without a message as well, although a single read would return nothing for it.
TEST_F(Registry, DeletesOnlyWhatItCanRead) {
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "LastExe", "/opt/qor/QOR_VIEWER");
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "TooLong", std::string(300, 'x'));
  common::DELREG_SCHLUESSEL(c, "HKCU", "", "LASTEXE", true);
  common::DELREG_SCHLUESSEL(c, "HKCU", "", "TooLong", true);
  EXPECT_TRUE(messages().empty());
  // The heading of the emptied key stays in the file, which is why the next deletion reports a
  // missing value and not a missing subkey.
  EXPECT_EQ(fileText(t.dir / "user/registry.ini"), "[Software\\SORBA\\QOR_Viewer\\INIFolder]\n");
  common::DELREG_SCHLUESSEL(c, "HKCU", "", "LastExe", true);
  common::DELREG_SCHLUESSEL(c, "HKCU", "Software\\None", "LastExe", true);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].caption, "Registry Schlüssel");
  EXPECT_EQ(messages()[0].text, "Der Schlüssel\r\nLastExe\r\nkonnte unter dem Subkey\r\n"
                                "Software\\SORBA\\QOR_Viewer\\INIFolder\r\nnicht gelesen werden.");
  EXPECT_EQ(messages()[1].text, "Der Subkey\r\nSoftware\\None\r\nkonnte nicht gelesen werden.");
}

// The value passed in for each name acts as its buffer, and its length is the limit. It has to be
// longer than the stored value: ten characters do not fit into ten blanks, and the entry then
// comes back as it was passed in.
TEST_F(Registry, ListBuffersLimitWhatIsRead) {
  common::SAVEREGISTRY(c, "HKCU", "", {{"Projekt", " PROJEKT_01 "}, {"Katalog", "0123456789"}});
  const auto read = common::GETREGISTRY(c, "", {{"Projekt", std::string(20, ' ')}, {"Katalog", std::string(10, ' ')},
                                                {"Waehrung", std::string(10, ' ')}});
  // The 20 blanks are replaced by the trimmed value, without padding to the old length.
  EXPECT_EQ(read[0].second, "PROJEKT_01");
  EXPECT_EQ(read[1].second, std::string(10, ' ')) << "10 characters do not fit a buffer of 10";
  EXPECT_EQ(read[2].second, std::string(10, ' '));
}

// The user has no values yet, so the first read copies those of the machine and tells the user
// once. The second read finds them under HKCU and is silent.
TEST_F(Registry, MachineDefaultsAreTakenOverOnceWithThePasswordMasked) {
  machineDefaults({{"InstallMode", "ADMIN"}, {"InstallPath", "/srv/qor/DATEN_2122/"}, {"ProxyPW", "geheim"}});
  const common::ValueList list = {{"InstallMode", std::string(10, ' ')},
                                  {"InstallPath", std::string(250, ' ')},
                                  {"ProxyPW", std::string(15, ' ')},
                                  {"URL", std::string(5, ' ')}};
  const auto first = common::GETREGISTRY(c, "", list);
  EXPECT_EQ(first[0].second, "ADMIN");
  // The caller receives the password in plain text; masking applies to the message.
  EXPECT_EQ(first[2].second, "geheim");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].caption, "Hinweis nach der Installation");
  // "URL" is set neither for the machine nor for the user, so the message shows its five blanks as
  // passed in.
  EXPECT_EQ(messages()[0].text, "Die Admin-Installationswerte der HKLM \r\n\r\n"
                                "InstallMode|ADMIN|\r\nInstallPath|/srv/qor/DATEN_2122/|\r\nProxyPW|********|\r\n"
                                "URL|     |\r\n\r\n wurden für den Benutzer HKCU übernommen.");
  const std::string userFile = fileText(t.dir / "user/registry.ini");
  // The password is diverted to secrets.ini when it is copied, while the other values go to
  // registry.ini.
  EXPECT_EQ(userFile.find("geheim"), std::string::npos);
  EXPECT_NE(userFile.find("InstallPath=/srv/qor/DATEN_2122/"), std::string::npos);
  EXPECT_NE(fileText(t.dir / "user/secrets.ini").find("ProxyPW=geheim"), std::string::npos);

  t.prompter.clear();
  const auto second = common::GETREGISTRY(c, "", list);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(second[1].second, "/srv/qor/DATEN_2122/");
  EXPECT_EQ(second[2].second, "geheim");
}

// Saving, reading and deleting use the ordinary functions and the ordinary name; the name alone,
// in any case, sends the value to the separate file.
TEST_F(Registry, TheProxyPasswordLivesInTheSecretStoreOnly) {
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "ProxyPW", "s3cret");
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "Proxyname", "anna");
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "proxypw"), "s3cret");
  EXPECT_EQ(fileText(t.dir / "user/registry.ini").find("s3cret"), std::string::npos);
  // Mode 0600 lets only the owner read and write the file.
  EXPECT_EQ(std::filesystem::status(t.dir / "user/secrets.ini").permissions(), std::filesystem::perms(0600));

  // Never written to the machine's store, and never shown in a message.
  common::SAVEREG_EINZELWERT(c, "HKLM", "", "ProxyPW", "s3cret", true);
  // Writing the password for HKLM is refused and reported like a failed write, with asterisks
  // where other messages show the value.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "Wert des Eintrages\r\n********\r\nkann nicht geschrieben werden !");
  EXPECT_EQ(fileText(t.dir / "machine/registry.ini").find("s3cret"), std::string::npos);

  common::DELREG_SCHLUESSEL(c, "HKCU", "", "ProxyPW");
  // The deletion has to reach the secret file as well, or the old password would still be returned
  // here.
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "ProxyPW"), "");
}

// Sets up a user who last ran an older version: the program and the machine are at 24/01/15, the
// user at 23/01/10, and the two data folders differ. Reading a list with both entries then starts
// the comparison.
class SetupReconciliation : public Registry {
 protected:
  void SetUp() override {
    c.profile.version = "24/01/15";
    machineDefaults({{"Setup", "24/01/15"}, {"InstallPath", "/srv/qor/DATEN_2425/"}, {"SetupFile", "setupQOR2.exe"}});
    common::SAVEREGISTRY(c, "HKCU", "", {{"Setup", "23/01/10"}, {"InstallPath", "/home/anna/DATEN_2324/"}});
  }
  common::ValueList readFirstList() {
    return common::GETREGISTRY(c, "", {{"Setup", std::string(25, ' ')}, {"InstallPath", std::string(250, ' ')}});
  }
  // Reads the stored value directly, to tell what was written from what GETREGISTRY returned.
  std::string user(const char* name) { return common::GETREG_EINZELWERT(c, "HKCU", "", name); }
};

// Yes keeps the user's folder, yet the remaining machine values are taken over: "Setup" is raised
// to the new version, and "SetupFile" is copied although the list did not name it.
TEST_F(SetupReconciliation, YesKeepsTheUsersDataFolder) {
  t.prompter.answer(true);
  const auto list = readFirstList();
  EXPECT_EQ(list[1].second, "/home/anna/DATEN_2324/");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].kind, common::MessageKind::Question);
  EXPECT_EQ(messages()[0].caption, "ACHTUNG bitte aufmerksam lesen !");
  EXPECT_EQ(messages()[0].text,
            "Der bisher per Systemeinstellungen(USER-Registry) eingetragene Datenpfad\r\n/home/anna/DATEN_2324/\r\n"
            "soll (durch das Setup) auf den aktuellen Jahres-Standard-Datenpfad\r\n/srv/qor/DATEN_2425/\r\n"
            "zurückgesetzt werden.\r\nAchten Sie auf den Eintrag in der Kopfzeile des Programmfensters.\r\n"
            "Ändern Sie ggf. nach dem Setup die Einstellung erneut (Option-Jahrespfad).\r\n\r\n"
            "Soll der bisherige Datenpfad beibehalten werden ?");
  EXPECT_EQ(user("Setup"), "24/01/15");
  EXPECT_EQ(user("SetupFile"), "setupQOR2.exe");
  EXPECT_EQ(user("InstallPath"), "/home/anna/DATEN_2324/");
  EXPECT_EQ(user("PfadWechsel"), "");

  // The user's set-up value now matches the program: no second question.
  t.prompter.clear();
  // Depends on "Setup" having been written by the first read. Without that the user would be asked
  // again at each start.
  readFirstList();
  EXPECT_TRUE(messages().empty());
}

TEST_F(SetupReconciliation, NoTakesTheSetupsDataFolderAndMarksTheChange) {
  t.prompter.answer(false);
  const auto list = readFirstList();
  // The list was filled before the question, so it holds the old folder while the store already
  // has the new one. A caller that needs the new folder has to read again.
  EXPECT_EQ(list[1].second, "/home/anna/DATEN_2324/") << "the caller still sees what was read";
  EXPECT_EQ(user("InstallPath"), "/srv/qor/DATEN_2425/");
  // This mark is set only when the folder was really changed; after a yes it stays empty.
  EXPECT_EQ(user("PfadWechsel"), "True");
}

// The folders are compared without regard to case, so there is nothing to ask. The user's "Setup"
// value is brought up to date all the same.
TEST_F(SetupReconciliation, SameFolderInOtherCaseAsksNothing) {
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "InstallPath", "/SRV/QOR/daten_2425/");
  readFirstList();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(user("Setup"), "24/01/15");
}

// The converter takes the machine's values over one by one, only where the user has none.
class ConverterTakeOver : public SetupReconciliation {
 protected:
  void SetUp() override {
    // The base must run first to fill both roots. Replacing the profile afterwards discards the
    // version set there, so it is set again.
    SetupReconciliation::SetUp();
    c.profile = common::converterProfile();
    c.profile.version = "24/01/15";
  }
};

TEST_F(ConverterTakeOver, ANewVersionCopiesWhatTheUserLacksAndYesKeepsTheFolder) {
  // Replaces the set-up file name of the base fixture and adds a URL the user does not have, which
  // gives one value to copy and one to leave out.
  machineDefaults({{"Setup", "24/01/15"}, {"InstallPath", "/srv/qor/DATEN_2425/"}, {"URL", "www.example.de"},
                   {"SetupFile", "setupQOR1.exe"}});
  t.prompter.answer(true);
  const auto list = common::GETREGISTRY(
      c, "", {{"Setup", std::string(25, ' ')}, {"InstallPath", std::string(250, ' ')}, {"URL", std::string(150, ' ')}});
  // The returned list mixes both sources: the user's own old "Setup" as it was read, and the URL
  // that was filled in from the machine.
  EXPECT_EQ(list[0].second, "23/01/10");
  EXPECT_EQ(list[1].second, "/home/anna/DATEN_2324/");
  EXPECT_EQ(list[2].second, "www.example.de");
  EXPECT_EQ(user("Setup"), "24/01/15");
  EXPECT_EQ(user("InstallPath"), "/home/anna/DATEN_2324/");
  EXPECT_EQ(user("URL"), "www.example.de");
  EXPECT_EQ(user("Setupfile"), "") << "a set-up file naming QOR1 is not copied";
  // The question about the folder comes first, the notice about the values taken over second.
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].caption, "ACHTUNG bitte aufmerksam lesen !");
  EXPECT_EQ(messages()[1].caption, "Hinweis nach der Installation");
  EXPECT_EQ(messages()[1].text, "Die Admin-Installationswerte HKLM wurden für den Benutzer HKCU übernommen.");
}

// Unlike the viewer's profile in the test above with the same answer, the converter leaves no
// "PfadWechsel" mark.
TEST_F(ConverterTakeOver, NoWritesOnlyTheMachinesFolder) {
  t.prompter.answer(false);
  readFirstList();
  EXPECT_EQ(user("InstallPath"), "/srv/qor/DATEN_2425/");
  EXPECT_EQ(user("PfadWechsel"), "");
}

// The user's side is completely empty here, so there is no old folder to ask about: each listed
// value is copied and one notice follows.
TEST_F(Registry, TheConvertersFirstStartUnderTheMachinesKeyCopiesEveryListedValue) {
  c.profile = common::converterProfile();
  machineDefaults({{"Setup", "24/04/13"}, {"URL", "www.example.de"}});
  const auto list = common::GETREGISTRY(c, "", {{"Setup", std::string(25, ' ')}, {"URL", std::string(150, ' ')}});
  // The whole list is compared, which also shows that the wide blank buffers have been replaced by
  // the bare values.
  EXPECT_EQ(list, (common::ValueList{{"Setup", "24/04/13"}, {"URL", "www.example.de"}}));
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "Setup"), "24/04/13");
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "", "URL"), "www.example.de");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "Die Admin-Installationswerte HKLM wurden für den Benutzer HKCU übernommen.");
}

// Positions are saved as texts and read as numbers, including negative ones such as -1200. A
// window that was never saved gives four zeros without a message.
TEST_F(Registry, WindowGeometry) {
  EXPECT_EQ(common::HOLEWINDOWPARAM(c, "QORV_WND"), (std::array<long, 4>{0, 0, 0, 0}));
  common::SAVEWINDOWPARAM(c, "STANDARDSHELLWINDOW", {"-1200", "35", "1024", "768"});
  common::SAVEWINDOWPARAM(c, "QORV_WND", {"10", "20", "300", "200"});
  EXPECT_EQ(common::HOLEWINDOWPARAM(c, "STANDARDSHELLWINDOW"), (std::array<long, 4>{-1200, 35, 1024, 768}));
  EXPECT_EQ(common::HOLEWINDOWPARAM(c, "QORV_WND"), (std::array<long, 4>{10, 20, 300, 200}));
  // Each window has a key of its own under the program's key, beside INIFolder, so two windows do
  // not overwrite each other's values.
  EXPECT_EQ(common::GETREG_EINZELWERT(c, "HKCU", "Software\\SORBA\\QOR_Viewer\\STANDARDSHELLWINDOW", "OriginX"), "-1200");
  EXPECT_TRUE(messages().empty());
}

// The stored APPDATA value has precedence; as long as it is missing, the user folder of the
// context is returned.
TEST_F(Registry, UserProfileFolder) {
  EXPECT_EQ(common::GETUSERPROFILEPATH(c), (t.dir / "user").string());
  common::SAVEREG_EINZELWERT(c, "HKCU", "Volatile Environment", "APPDATA", "/home/anna/AppData");
  EXPECT_EQ(common::GETUSERPROFILEPATH(c), "/home/anna/AppData");
}

}  // namespace
