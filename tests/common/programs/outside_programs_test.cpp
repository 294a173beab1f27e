/*
 * Checks how a name handed to CALLEXPLORER is routed: to the browser as a link, to the desktop as
 * a local file or folder, or to a program with arguments. A recording launcher notes these three
 * routes in links, locals and started, and a recording prompter supplies the answers and keeps the
 * boxes shown. Failures come back as numeric shell codes, which are also turned into the German
 * text of an error box. The mail and web page calls use the same launcher, but have their own
 * rules on what is told to the user.
 */
#include "common/programs/outside_programs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"

namespace {

using testing_support::RecordingLauncher;

const std::string kLinkQuestion =
    "Sie rufen einen LINK zu einer Internetseite auf.\r\n"
    "https://www.example.de/seite\r\n"
    "Eine Haftung für möglicherweise fehlerhaften Inhalt oder Schadsoftware auf dieser Seite wird nicht übernommen !"
    "\r\n\r\nMöchten Sie den LINK ausführen ?";

// Each test gets a fresh context, launcher and temporary folder, so the recorded lists start empty
// and can be compared as a whole. The launcher has to be set in the context before a call,
// otherwise nothing can be started.
struct OutsidePrograms : testing::Test {
  testing_support::TestContext t;
  RecordingLauncher launcher;
  std::filesystem::path folder = t.dir.path();

  OutsidePrograms() { t.context.setLauncher(launcher); }

  // An empty verb and no arguments mean a plain opening. The result is nullopt when the user says
  // No to the link question; otherwise it is a shell code, for success as well as for failure.
  std::optional<int> call(const std::string& file, const std::string& verb = {},
                          const std::vector<std::string>& arguments = {}) {
    return common::CALLEXPLORER(t.prompter, t.context, file, {}, verb, arguments);
  }
  // The stream is a temporary that closes at the end of its statement, so the file is complete on
  // disk when its path is returned.
  std::filesystem::path touch(const std::string& name) {
    std::ofstream(folder / name) << "x";
    return folder / name;
  }
};

// Codes up to 32 have an error text, and one without a text of its own, such as 7, gets the
// general sentence with the number in it. From 33 on the start counts as successful: the text is
// empty and no box appears, which is why the message count stays at 1 after the last call.
TEST_F(OutsidePrograms, ErrorTextsAndTheirBox) {
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {0, "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig."},
      {2, "Datei wurde nicht gefunden."},
      {31, "Keine Anwendung bezüglich der gegebenen Dateinamen-Erweiterung."},
      {7, "Ein unbekannter Fehler ist aufgetreten. (Fehlercode:7)"},
      {32, "Nur Windows 95: Die spezifizierte Dynamic-Link Library wurde nicht gefunden."},
  };
  for (const auto& c : cases) EXPECT_EQ(common::shellErrorText(c.code), c.text) << c.code;

  EXPECT_EQ(common::SHELLEXECUTEERRMESSAGE(t.prompter, 7, "/daten/a.txt"),
            "Ein unbekannter Fehler ist aufgetreten. (Fehlercode:7)");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Fehler bei Ausführung einer Datei");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Dateiname: \r\n/daten/a.txt\r\nEin unbekannter Fehler ist aufgetreten. (Fehlercode:7)");
  EXPECT_EQ(common::SHELLEXECUTEERRMESSAGE(t.prompter, 33, "x"), "");
  EXPECT_EQ(t.prompter.messages().size(), 1u);
}

// ENOENT alone does not tell a missing file from a missing folder, so the path decides. The folder
// of inFolder exists, which gives 2 (file not found); the folder "fehlt" does not, which gives 3
// (folder not found). An errno without a mapping, here EIO, becomes kShellUnknownError.
TEST_F(OutsidePrograms, ErrnoOfAStartMapsToItsCode) {
  const std::filesystem::path inFolder = folder / "prog";
  const std::filesystem::path noFolder = folder / "fehlt" / "prog";
  EXPECT_EQ(common::shellCodeOfErrno(0, inFolder), common::kShellStarted);
  EXPECT_EQ(common::shellCodeOfErrno(ENOENT, inFolder), 2);
  EXPECT_EQ(common::shellCodeOfErrno(ENOENT, noFolder), 3);
  EXPECT_EQ(common::shellCodeOfErrno(EACCES, inFolder), 5);
  EXPECT_EQ(common::shellCodeOfErrno(ENOEXEC, inFolder), 11);
  EXPECT_EQ(common::shellCodeOfErrno(ENAMETOOLONG, inFolder), 27);
  EXPECT_EQ(common::shellCodeOfErrno(EIO, inFolder), common::kShellUnknownError);
}

// The question comes before any start. No gives nullopt rather than an error code, so a caller can
// tell a refusal from a failure, and no second box follows it.
TEST_F(OutsidePrograms, LinkIsAskedAboutAndNoStartsNothing) {
  t.prompter.answer(false);
  EXPECT_EQ(call("https://www.example.de/seite"), std::nullopt);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Wichtiger Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text, kLinkQuestion);
  EXPECT_TRUE(launcher.nothingStarted());

  t.prompter.answer(true);
  EXPECT_EQ(call("https://www.example.de/seite"), common::kShellStarted);
  EXPECT_EQ(launcher.links, std::vector<std::string>{"https://www.example.de/seite"});
}

TEST_F(OutsidePrograms, AFileWhoseNameHoldsHttpIsAskedAboutToo) {
  // Even with a text program set: the link question comes first, and Yes opens the file itself.
  t.context.settings.TextProg = "/usr/bin/mousepad";
  std::filesystem::create_directories(folder / "httpdocs");
  // The letters "http" occur only in the folder name, which is enough for the question. The route
  // after Yes is decided separately: the path is no web address, so it ends up in locals and not
  // in links.
  const auto file = folder / "httpdocs" / "liste.txt";
  std::ofstream(file) << "x";
  t.prompter.answer(false);
  EXPECT_EQ(call(file.string()), std::nullopt);
  EXPECT_TRUE(launcher.nothingStarted());
  t.prompter.answer(true);
  EXPECT_EQ(call(file.string()), common::kShellStarted);
  EXPECT_TRUE(launcher.links.empty());
  EXPECT_EQ(launcher.locals, std::vector<std::filesystem::path>{file});
  EXPECT_TRUE(launcher.started.empty());
}

TEST_F(OutsidePrograms, OnlyWebAddressesGoToTheBrowser) {
  // Another scheme after the question is taken as a file name, which does not exist: nothing is opened.
  t.prompter.answer(true);
  // "http" within the share name triggers the question, but the scheme is not a web one. The name
  // is then looked up as a local path, whose parent folder is missing, hence code 3 and not 2.
  EXPECT_EQ(call("smb://server/http-freigabe"), 3);
  EXPECT_TRUE(launcher.nothingStarted());
  EXPECT_EQ(t.prompter.messages().back().text,
            "Dateiname: \r\nsmb://server/http-freigabe\r\nVerzeichnis wurde nicht gefunden.");
  t.prompter.answer(true);
  EXPECT_EQ(call("www.example.de"), common::kShellStarted);
  EXPECT_EQ(launcher.links, std::vector<std::string>{"www.example.de"});
}

TEST_F(OutsidePrograms, TextAndSpreadsheetFilesGoToTheirProgramsAsAnArgument) {
  // The blanks and the semicolon show that the path reaches the program as one argument: splitting
  // it at blanks would give more than one entry in arguments. The capital extension shows that
  // .TXT is treated like .txt.
  const auto text = touch("Liste; rm -rf ~.TXT");
  const auto sheet = touch("Tabelle.csv");
  EXPECT_EQ(call(text.string()), common::kShellStarted);  // no text program: the desktop opens it
  EXPECT_EQ(launcher.locals, std::vector<std::filesystem::path>{text});

  t.context.settings.TextProg = "/usr/bin/mousepad";
  t.context.settings.TabellenProg = "/usr/bin/gnumeric";
  EXPECT_EQ(call(text.string()), common::kShellStarted);
  EXPECT_EQ(call(sheet.string()), common::kShellStarted);
  // Two starts for three calls, because the first call, made without a text program, went to the
  // desktop and is found in locals.
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[0].program, "/usr/bin/mousepad");
  EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{text.string()});
  EXPECT_EQ(launcher.started[1].program, "/usr/bin/gnumeric");
  EXPECT_EQ(launcher.started[1].arguments, std::vector<std::string>{sheet.string()});
  EXPECT_TRUE(t.prompter.messages().empty());
}

// The text file exists; what fails is the editor set for it. The box therefore names the editor's
// path, and the code follows from that path too: ENOENT with the folder /opt/fehlt missing gives
// 3.
TEST_F(OutsidePrograms, AFailedStartIsToldWithTheProgramThatTookThePlace) {
  t.context.settings.TextProg = "/opt/fehlt/editor";
  launcher.startError = ENOENT;
  EXPECT_EQ(call(touch("a.txt").string()), 3);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Dateiname: \r\n/opt/fehlt/editor\r\nVerzeichnis wurde nicht gefunden.");
}

TEST_F(OutsidePrograms, MissingFilesAndRefusingDesktopsAreTold) {
  // The temporary folder exists and only the file is missing, so the code is 2. The lookup fails
  // before the launcher is used.
  EXPECT_EQ(call((folder / "StarthilfeQV.pdf").string()), 2);
  EXPECT_TRUE(launcher.nothingStarted());
  const auto pdf = touch("starthilfeqv.PDF");  // found without regard to case
  // Makes the desktop refuse the file. The launcher still records the attempt with the name as it
  // stands on disk, while the box repeats the name the caller asked for. It is the second box,
  // after the one for the missing file above.
  launcher.desktopAnswers = false;
  EXPECT_EQ(call((folder / "StarthilfeQV.pdf").string()), 31);
  EXPECT_EQ(launcher.locals, std::vector<std::filesystem::path>{pdf});
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[1].text, "Dateiname: \r\n" + (folder / "StarthilfeQV.pdf").string() +
                                               "\r\nKeine Anwendung bezüglich der gegebenen Dateinamen-Erweiterung.");
}

// Either the verb "runas" or a non-empty argument list is enough to start the file itself instead
// of handing it to the desktop. "a b" stays one argument despite its blank.
TEST_F(OutsidePrograms, RunasAndArgumentsStartTheFileAsAProgram) {
  const auto program = touch("QOR_SYSTEM");
  EXPECT_EQ(call(program.string(), "runas"), common::kShellStarted);
  EXPECT_EQ(call(program.string(), "", {"--daten", "a b"}), common::kShellStarted);
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_TRUE(launcher.started[0].arguments.empty());
  EXPECT_EQ(launcher.started[1].arguments, (std::vector<std::string>{"--daten", "a b"}));
}

// No link question is asked for mail, and a refusing desktop is reported only through the return
// value. A caller that wants to tell the user has to show its own box.
TEST_F(OutsidePrograms, MailGoesToTheDesktopAsMailtoLink) {
  EXPECT_TRUE(common::CALLMAILCLIENT(t.context, "support@example.de"));
  EXPECT_EQ(launcher.links, std::vector<std::string>{"mailto:support@example.de"});
  launcher.desktopAnswers = false;
  EXPECT_FALSE(common::CALLMAILCLIENT(t.context, "support@example.de"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(OutsidePrograms, WithoutALauncherNothingIsStarted) {
  // This context has had no setLauncher call, unlike the one of the fixture. The call must then
  // return the unknown-error code instead of using a launcher that is not there.
  testing_support::TestContext bare;
  EXPECT_EQ(common::CALLEXPLORER(bare.prompter, bare.context, "/bin/true", {}, "runas"), common::kShellUnknownError);
}

}  // namespace

namespace {

TEST_F(OutsidePrograms, WebPagesFromDataOpenOnlyAsHttpLinks) {
  const struct {
    std::string address;
    std::string opened;  // "" when nothing may be opened
  } cases[] = {
      {"https://www.example.de/seite", "https://www.example.de/seite"},
      {"  http://example.de/a  ", "http://example.de/a"},
      {"www.example.de", "https://www.example.de"},
      {"run.sh", ""},
      {"/home/user/httpd.conf", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
  };
  for (const auto& c : cases) {
    // Messages and links are emptied for each case, so that exactly one box is expected per
    // address: the refusal or the link question.
    t.prompter.clear();
    launcher.links.clear();
    // An answer is set only for addresses that get as far as the question; the refusal box needs
    // none.
    if (!c.opened.empty()) t.prompter.answer(true);
    const std::optional<int> result = common::openWebPage(t.prompter, t.context, c.address);
    ASSERT_EQ(t.prompter.messages().size(), 1u) << c.address;
    if (c.opened.empty()) {
      EXPECT_FALSE(result) << c.address;
      EXPECT_TRUE(launcher.nothingStarted()) << c.address;
      EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
      EXPECT_EQ(t.prompter.messages()[0].text, "Die Adresse ist kein http- oder https-Link und wird nicht geöffnet.");
    } else {
      EXPECT_EQ(result, common::kShellStarted) << c.address;
      EXPECT_EQ(t.prompter.messages()[0].caption, "Wichtiger Hinweis") << "CALLEXPLORER's question stays";
      EXPECT_EQ(launcher.links, std::vector<std::string>{c.opened});
    }
  }
  t.prompter.clear();
  t.prompter.answer(false);
  EXPECT_FALSE(common::openWebPage(t.prompter, t.context, "https://example.org/a"));
  EXPECT_TRUE(launcher.links.empty()) << "No to the question opens nothing";
}

// Encoding works on the UTF-8 bytes, not on characters: "Ä" is the two bytes C3 84 and becomes
// %C3%84. Letters, digits and the signs - . _ ~ stay as they are, and the hex digits are capitals.
TEST(PercentEncoded, KeepsUnreservedCharactersOnly) {
  EXPECT_EQ(common::percentEncoded("4006381333931"), "4006381333931");
  EXPECT_EQ(common::percentEncoded("a b&c=d#e"), "a%20b%26c%3Dd%23e");
  EXPECT_EQ(common::percentEncoded("Ä-._~"), "%C3%84-._~");
}

}  // namespace

// An existing folder takes the same desktop route as a file, without a question. The single box
// expected at the end is therefore the error box for the capital address.
TEST_F(OutsidePrograms, AFolderGoesToTheFileManagerAndACapitalHttpIsNoLink) {
  std::filesystem::create_directories(folder / "Ausgabe");
  EXPECT_EQ(call((folder / "Ausgabe").string()), common::kShellStarted);
  EXPECT_EQ(launcher.locals, std::vector<std::filesystem::path>{folder / "Ausgabe"});

  // Not asked about (the link test is case-sensitive): taken as a local name, which does not exist.
  EXPECT_EQ(call("HTTP://WWW.EXAMPLE.DE"), 3);
  EXPECT_TRUE(launcher.links.empty());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_NE(t.prompter.messages()[0].caption, "Wichtiger Hinweis");
}
