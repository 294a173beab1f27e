/*
 * Checks the download path from the bottom up: first the tests on a received body and header, then
 * the timeout setting, then whole downloads against a local HTTPS server. The two tests get their
 * texts directly, with no network, and are judged by return value and by the boxes recorded in a
 * RecordingPrompter. The Download fixture ties a context, a server and a target folder together. A
 * download test registers its answer first, often plants an older file, runs the request and
 * compares the boxes and the file on disk. A refused download must leave that older file as it
 * was.
 */
#include "common/dataservice/update/download_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/settings/registry.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
#include "tests/support/https_test_server.h"
#include "tests/support/test_context.h"

namespace {

using common::DownloadRequest;
using common::MessageKind;
using testing_support::fileText;
using testing_support::RecordedMessage;

// Reduces recorded messages to caption and text so that a whole sequence of boxes compares in one
// step, order included. The kind is checked here with a non-fatal EXPECT, so a wrong kind fails
// the test but the comparison still runs. Its return type also serves as decltype(shown({})) to
// spell the expected lists.
std::vector<std::pair<std::string, std::string>> shown(const std::vector<RecordedMessage>& messages) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const RecordedMessage& message : messages) {
    EXPECT_EQ(message.kind, MessageKind::Information) << message.caption;
    result.emplace_back(message.caption, message.text);
  }
  return result;
}

// Text of the closing "ResponseHeader" box that a failed download shows. The name is inserted
// exactly as requested, so an empty or refused name appears here unchanged.
std::string notSaved(const std::string& name) {
  return "Die herunter zu ladene Datei\r\n" + name +
         "\r\nwurde nicht gespeichert.\r\nEs besteht eine differente Länge zum ResponseHeader oder ein falscher "
         "Eintrag der Downloadparameter.";
}

TEST(PageTest, EmptyBodiesAndHtmlErrorPages) {
  struct Case {
    std::string body;
    bool ok;
    const char* caption;
    const char* text;
  };
  // A body of nothing but blanks and line ends counts as empty. An error page is recognised by its
  // doctype in upper or lower case; without one, "Error 404" in the text passes as content. The
  // second doctype row names both 404 and 500 and gets the 404 box, so the order of the checks
  // matters. Error 403 has no box and is accepted.
  const std::vector<Case> cases{
      {"", false, "Downloadtest",
       "Kein Internetzugriff, oder die herunter geladene Datei x.txt ist leer oder nicht vorhanden."},
      {" \t\r\n \r\n", false, "Downloadtest",
       "Kein Internetzugriff, oder die herunter geladene Datei x.txt ist leer oder nicht vorhanden."},
      {"<!doctype html><title>Error 401</title>", false, "Fehler beim Setup-Download",
       "Die Datei x.txt kann nur mit Benutzername und Passwort herunter geladen werden."},
      {"<!DocType Html><h1>error 404</h1> Error 500", false, "Fehler beim Setup-Download",
       "Die Datei x.txt konnte nicht im angegebenen Pfad gefunden werden."},
      {"<!DOCTYPE HTML><p>ERROR 500", false, "Fehler beim Setup-Download",
       "Die Datei x.txt wurde nicht herunter geladen. Unbekannter Server-Fehler."},
      {"<!DOCTYPE HTML><p>Error 403</p>", true, nullptr, nullptr},
      {"<html>Error 404</html>", true, nullptr, nullptr},
      {"{\"error\":404}", true, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    testing_support::RecordingPrompter prompter;
    EXPECT_EQ(common::PAGETEST(prompter, c.body, "x.txt"), c.ok) << c.body;
    if (c.caption) {
      // The outer parentheses keep the commas inside the braces from being read as further macro
      // arguments.
      EXPECT_EQ(shown(prompter.messages()), (decltype(shown({})){{c.caption, c.text}})) << c.body;
    } else {
      EXPECT_TRUE(prompter.messages().empty()) << c.body;
    }
  }
}

TEST(ResponseTest, StatusAndAnnouncedLength) {
  // The double blank before the 4 is expected: the length is quoted together with the blank that
  // follows the colon. The quoted header ends with one line end, not with the empty line that
  // closed it.
  const std::string lengthBox = "Die Länge der Datei 3 entspricht nicht dem Datei-Header  4!\r\nFerhlerhafter Download!\r\n\r\n"
                                "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n";
  struct Case {
    std::string header;
    bool ok;
    const char* caption;
    std::string text;
  };
  // The body is always "abc", so 3 is the matching length. A header without the exact spelling
  // "Content-Length" is not compared, which is why the lower-case row passes with 4. Without a
  // blank after the colon even the right number is refused, and the box quotes the whole header
  // line instead of the number. A header of just line ends fails with no box.
  const std::vector<Case> cases{
      {"", false, "Download-ResponseTest",
       "Kein Internetzugriff, oder die herunter geladene Datei >x.txt< ist leer oder nicht vorhanden."},
      {"\r\n\r\n", false, nullptr, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", true, nullptr, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true, nullptr, ""},
      {"HTTP/1.1 200 OK\r\ncontent-length: 4\r\n\r\n", true, nullptr, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", false, "ResponseTest- Fehler ", lengthBox},
      {"HTTP/1.1 200 OK\r\nContent-Length:3\r\n\r\n", false, "ResponseTest- Fehler ",
       "Die Länge der Datei 3 entspricht nicht dem Datei-Header Content-Length:3!\r\nFerhlerhafter Download!\r\n\r\n"
       "HTTP/1.1 200 OK\r\nContent-Length:3\r\n"},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\n", false, "ResponseTest-Meldung",
       ">x.txt<\r\nDie Datei konnte nicht gefunden, bzw. geladen werden\r\n>HTTP/1.1 404 NOT FOUND" +
           std::string(28, ' ') + "<"},
      {"HTTP/1.1 503 Service Unavailable because the server is in maintenance\r\n\r\n", false,
       "ResponseTest-Meldung",
       ">x.txt<\r\nDie Datei konnte nicht gefunden, bzw. geladen werden\r\n>HTTP/1.1 503 SERVICE UNAVAILABLE BECAUSE THE      <"},
  };
  // In the last two rows the status line is put in upper case and brought to 50 columns. "HTTP/1.1
  // 404 NOT FOUND" has 22 characters and gets 28 blanks. The 503 line is cut after "THE", at 44
  // characters, because "SERVER" would reach 51; six blanks then fill it up.
  for (const Case& c : cases) {
    testing_support::RecordingPrompter prompter;
    EXPECT_EQ(common::RESPONSETEST(prompter, c.header, "abc", "x.txt"), c.ok) << c.header;
    if (c.caption) {
      EXPECT_EQ(shown(prompter.messages()), (decltype(shown({})){{c.caption, c.text}})) << c.header;
    } else {
      EXPECT_TRUE(prompter.messages().empty()) << c.header;
    }
  }
}

TEST(DownloadTimeout, SettingTimeOut) {
  // A missing or empty value gives the default of 20 seconds, while text that is no number and
  // negative numbers give 0. Large values are capped at 4294967, the greatest count of whole
  // seconds whose milliseconds still fit an unsigned 32-bit number.
  const std::vector<std::pair<std::optional<std::string>, uint32_t>> cases{
      {std::nullopt, 20}, {"", 20}, {"abc", 0}, {"5", 5}, {" 7 ", 7}, {"-3", 0}, {"99999999", 4294967}};
  for (const auto& [value, seconds] : cases) {
    testing_support::TestContext t;
    // The missing case writes nothing, which keeps it distinct from a stored empty string.
    if (value) common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "TimeOut", *value);
    EXPECT_EQ(common::downloadTimeout(t.context), seconds) << value.value_or("<missing>");
  }
}

// Shared setting for complete downloads. A test changes just the fields of the request that matter
// to it.
class Download : public ::testing::Test {
 protected:
  // The folder member already has its value here, because default member initialisers run before
  // the constructor body.
  Download() { std::filesystem::create_directories(folder); }
  DownloadRequest request(const std::string& path, const std::string& fileName = "x.json") const {
    DownloadRequest r;
    r.host = "www.qor.test:" + std::to_string(server.port("good"));
    r.path = path;
    r.folder = folder;
    r.fileName = fileName;
    // The request names a test host; the route is what leads it to the local server.
    r.testRoute = server.route();
    return r;
  }
  bool download(const DownloadRequest& r) { return common::DOWNLOAD_VUZE_DATEI(t.prompter, t.context, r); }

  testing_support::TestContext t;
  testing_support::HttpsTestServer server;
  // Must stay declared after t: members are initialised in declaration order and this one reads
  // t.dir.
  std::filesystem::path folder = t.dir / "Download";
};

TEST_F(Download, HeaderSetAndWaitTextFollowKeyAndSoftware) {
  const std::string plain = "Accept-Language: de-DE,de;q=0.8,en-US;q=0.6,en;Q=0.4\r\nContent-Type: text/plain\r\n";
  struct Case {
    const char* key;
    const char* software;
    const char* version;
    std::string lines;
    const char* waitSuffix;
  };
  // The key alone decides the suffix of the wait text, but the license header set needs both key
  // and software. With one of them missing the plain set is sent. An empty version is sent as 2, a
  // given one as it stands.
  const std::vector<Case> cases{
      {"K-123", "QOR", "", "UserAgent: QOR_Viewer\r\nAccept: application/vnd.vuze.v2+json\r\nlicense: K-123\r\n"
                            "software: QOR\r\nversion: 2\r\n", "(VUZE)"},
      {"K-123", "QOR", "3", "UserAgent: QOR_Viewer\r\nAccept: application/vnd.vuze.v2+json\r\nlicense: K-123\r\n"
                             "software: QOR\r\nversion: 3\r\n", "(VUZE)"},
      {"K-123", "", "", plain, "(VUZE)"},
      {"", "QOR", "", plain, "(SORBA)"},
      {"", "", "", plain, "(SORBA)"},
  };
  for (const Case& c : cases) {
    // A fresh context per case, so the progress list holds exactly one text and no message from an
    // earlier case. The file still goes to the fixture's folder and is replaced each time.
    testing_support::TestContext local;
    DownloadRequest r = request("/echo?trade=1");
    r.accessKey = c.key;
    r.software = c.software;
    r.version = c.version;
    EXPECT_TRUE(common::DOWNLOAD_VUZE_DATEI(local.prompter, local.context, r)) << c.key << c.software;
    // The echo answer makes the saved file the request itself. Comparing it whole fixes the order
    // of the header lines too, and an additional header would fail the test.
    EXPECT_EQ(fileText(folder / "x.json"),
              "GET /echo?trade=1 HTTP/1.1\r\nHost: " + r.host + "\r\n" + c.lines + "\r\n");
    EXPECT_EQ(local.progress.texts(),
              std::vector<std::string>{std::string("Internetverbindung\r\nPrüfung auf Updates") + c.waitSuffix});
    EXPECT_TRUE(local.progress.finished());
    EXPECT_TRUE(local.prompter.messages().empty());
  }
}

TEST_F(Download, RefusedAnswersWriteNoFileAndKeepTheOlderOne) {
  // The announced 11 bytes match the body, so the status line is the sole reason for refusal. The
  // next answer also has a 404 status and a fitting length of 47, yet its box comes from the page
  // test: the body is examined before the header, and the first failure ends the tests.
  server.respond("missing.json", "HTTP/1.1 404 NOT FOUND\r\nContent-Length: 11\r\n\r\n{\"code\":44}");
  server.respond("page.htm", "HTTP/1.1 404 Not Found\r\nContent-Length: 47\r\n\r\n<!doctype html><html><p>Error 404</p></html>   ");
  // Announces 100 bytes and delivers 99, which is enough to refuse the file.
  server.respond("short.bin", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(99, 'x'));
  struct Case {
    // Expected boxes in order: first the reason, then the general "not saved" box.
    const char* name;
    std::vector<std::pair<std::string, std::string>> boxes;
  };
  const std::vector<Case> cases{
      {"missing.json",
       {{"ResponseTest-Meldung", ">missing.json<\r\nDie Datei konnte nicht gefunden, bzw. geladen werden\r\n"
                                 ">HTTP/1.1 404 NOT FOUND" + std::string(28, ' ') + "<"},
        {"ResponseHeader", notSaved("missing.json")}}},
      {"page.htm",
       {{"Fehler beim Setup-Download", "Die Datei page.htm konnte nicht im angegebenen Pfad gefunden werden."},
        {"ResponseHeader", notSaved("page.htm")}}},
      {"short.bin",
       {{"ResponseTest- Fehler ", "Die Länge der Datei 99 entspricht nicht dem Datei-Header  100!\r\n"
                                  "Ferhlerhafter Download!\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 100\r\n"},
        {"ResponseHeader", notSaved("short.bin")}}},
  };
  for (const Case& c : cases) {
    t.prompter.clear();
    testing_support::writeFileText(folder / c.name, "older");
    EXPECT_FALSE(download(request(std::string("/") + c.name, c.name))) << c.name;
    EXPECT_EQ(shown(t.prompter.messages()), c.boxes) << c.name;
    EXPECT_EQ(fileText(folder / c.name), "older") << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.txt")) << c.name;
  }
}

TEST_F(Download, BodyIsSavedByteForByte) {
  std::string bytes;
  // Covers every byte value, including zero, CR and LF, so text-mode writing or handling the body
  // as a C string would show up.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  server.respondOk("all.bin", bytes);
  // The first chunk's 4 bytes are "ab" plus a line end that belongs to the data. A decoder that
  // went by line ends instead of the size would lose it; the result must be 7 bytes.
  server.respond("chunked.txt", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab\r\n\r\n3\r\ncde\r\n0\r\n\r\n");
  server.respond("lower.txt", "HTTP/1.1 200 OK\r\ncontent-length: 3\r\nConnection: close\r\n\r\nxyz");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"all.bin", bytes}, {"chunked.txt", "ab\r\ncde"}, {"lower.txt", "xyz"}};
  for (const auto& [name, content] : cases) {
    // These 34 bytes are longer than the two text answers, so an old tail left behind by a write
    // without truncation would be noticed.
    testing_support::writeFileText(folder / name, "older and longer than the new file");
    EXPECT_TRUE(download(request("/" + name, name))) << name;
    EXPECT_EQ(fileText(folder / name), content) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "Response.txt")) << name;
  }
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(Download, FailedRequestsAndUnsafeNamesShowTheBoxesOfAnEmptyAnswer) {
  // The file is available on the server, so the failures below cannot come from a missing answer.
  server.respondOk("x.json", "{}");
  DownloadRequest untrusted = request("/x.json");
  untrusted.host = "www.qor.test:" + std::to_string(server.port("untrusted"));
  EXPECT_FALSE(download(untrusted));
  EXPECT_EQ(shown(t.prompter.messages()),
            (decltype(shown({})){{"Downloadtest", "Kein Internetzugriff, oder die herunter geladene Datei x.json "
                                                   "ist leer oder nicht vorhanden."},
                                  {"ResponseHeader", notSaved("x.json")}}));
  EXPECT_FALSE(std::filesystem::exists(folder / "x.json"));

  // These names are refused before any connection, hence the single closing box without the
  // "Downloadtest" box seen above.
  for (const std::string name : {"../x.json", "sub/x.json", "..", ""}) {
    t.prompter.clear();
    EXPECT_FALSE(download(request("/x.json", name))) << name;
    EXPECT_EQ(shown(t.prompter.messages()), (decltype(shown({})){{"ResponseHeader", notSaved(name)}})) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(t.dir / "x.json"));
  // Nothing clears the record in this test, so the empty result also covers the attempt on the
  // untrusted port.
  EXPECT_EQ(server.requests(), "") << "no request for a refused name";
}

TEST_F(Download, BodyCutOffInsideItsChunksIsNoDownload) {
  // The second chunk announces 9 bytes, but 3 arrive and the closing zero chunk is absent. Unlike
  // a short Content-Length, this shows no box with a reason, just the closing one.
  server.respond("cut.txt", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab\r\n\r\n9\r\ncde");
  testing_support::writeFileText(folder / "cut.txt", "older");
  EXPECT_FALSE(download(request("/cut.txt", "cut.txt")));
  EXPECT_EQ(shown(t.prompter.messages()), (decltype(shown({})){{"ResponseHeader", notSaved("cut.txt")}}));
  EXPECT_EQ(fileText(folder / "cut.txt"), "older");
  EXPECT_FALSE(std::filesystem::exists(folder / "Response.txt"));
}

TEST_F(Download, AFailedWriteIsNoDownloadAndKeepsTheOlderFile) {
  server.respondOk("big.txt", std::string(64, 'n'));
  testing_support::writeFileText(folder / "big.txt", "older");
  // Declared outside the block so the result outlives the size limit, which ends before the checks
  // read files and report.
  bool saved = true;
  {
    testing_support::FileSizeLimit full(5);
    saved = download(request("/big.txt", "big.txt"));
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(fileText(folder / "big.txt"), "older");
  // Fatal on purpose: back() on an empty list would be undefined behaviour.
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().text, "Die Anzahl der geschriebenen Bytes ist fehlerhaft !");
  // Lists the whole folder, so a leftover under whatever temporary name is caught.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"big.txt"}) << "no half-written file beside it";
}

}  // namespace
