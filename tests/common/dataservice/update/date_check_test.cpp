/*
 * Asks the data service for its newest date and compares it with the date of the data in the
 * viewer. The path runs from the downloader's registry values over one HTTPS request to the
 * answer's text, from which the latest date is picked; a later date within the edition leads to an
 * offer, any other is just shown. Viewer and converter share this check but end differently: the
 * viewer can open the downloader, the converter only tells the user to start the viewer. Registry,
 * server and shell are test doubles, so each test sets the answer before it checks.
 */
#include "common/dataservice/update/date_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/registry.h"
#include "tests/support/file_text.h"
#include "tests/support/https_test_server.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_context.h"

namespace {

using common::kDownloaderKey;
using Boxes = std::vector<std::pair<std::string, std::string>>;

// The latest of the known dates wins and is cut to its day, as in 2025-03-04 12:00 giving
// 20250304. The name modified is not among them, so 2026-01-01 is passed over for the older
// created. Nested members count too, but an answer with blanks after the colons yields nothing.
TEST(NewestServiceDate, TextRulesOfTheCompactAnswer) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"({"created":"2024-01-05T08:00:00Z","updated":"2025-07-31T10:00:00Z","deleted":"2023-12-24"})", "20250731"},
      {R"({"created":"2024-01-05","price_nrp_update":"2025-02-01","price_amount_update":"2025-03-04 12:00"})",
       "20250304"},
      {R"({"modified":"2026-01-01","created":"2024-01-05"})", "20240105"},
      {R"({"data":{"updated":"2025-05-05"},"deleted":"2024-01-01"})", "20250505"},
      {"{\n  \"created\": \"2025-07-31\",\n  \"updated\": \"2025-08-01\"\n}", ""},
      {"", ""},
      {"no json at all", ""},
  };
  for (const auto& [answer, newest] : cases) EXPECT_EQ(common::newestServiceDate(answer), newest) << answer;
}

class DateCheck : public ::testing::Test {
 protected:
  // Sets up a complete downloader, so each test needs to change only what it is about. The data
  // stand at 1 June 2025 in edition 2425, which puts 31 July 2025 inside the edition and 1 August
  // outside it.
  DateCheck() {
    t.context.edition.DATEN_ZEITRAUM = "2425";
    t.context.settings.DUpdate = "25/06/01";
    t.context.folders.data = t.dir / "data/";
    std::filesystem::create_directories(t.context.folders.data);
    std::filesystem::create_directories(t.dir / "dl");
    // The check wants this file to exist; its content does not matter, because the recording shell
    // only counts openings.
    testing_support::writeFileText(t.dir / "QOR_ConnectC", "program");
    setDownloader("Connect_PathFile", (t.dir / "QOR_ConnectC").string());
    setDownloader("Lizenz", "L-77");
    setDownloader("Software", "QOR-S");
    setDownloader("DL_Path", (t.dir / "dl/").string());
    setDownloader("Language", "de");
    setDownloader("Trade", "elektro");
    setDownloader("URL_QOR", "https://" + host("www"));
  }
  // The first part of the name matters: the request for connect carries a query, the one for www
  // does not.
  std::string host(const std::string& name) const {
    return name + ".qor.test:" + std::to_string(server.port("good"));
  }
  void setDownloader(const std::string& name, const std::string& value) {
    common::SAVEREG_EINZELWERT(t.context, "HKCU", kDownloaderKey, name, value);
  }
  void answer(const std::string& json) const { server.respondOk("date", json); }
  bool check() { return common::QORCONNECTPRUEFUNG(t.prompter, t.context, shell, server.route()); }
  Boxes boxes() const {
    Boxes out;
    for (const auto& message : t.prompter.messages()) out.emplace_back(message.caption, message.text);
    return out;
  }

  testing_support::TestContext t;
  testing_support::HttpsTestServer server;
  testing_support::RecordingShell shell;
};

TEST_F(DateCheck, SwitchedOffForTheRun) {
  t.context.switches.dataServiceAvailable = false;
  // False is returned only for this switch; the quiet endings and even a failed download return
  // true.
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"QORConnectPruefung",
                             "Die Prüfung auf QOR-Connect-Update wurde für diese Programm-Session ausgeschaltet."}}));
  EXPECT_EQ(server.requests(), "");
}

TEST_F(DateCheck, EndsQuietlyWithoutTheDownloaderOrItsAccessData) {
  answer(R"({"updated":"2025-07-31"})");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Connect_PathFile", ""}, {"Connect_PathFile", (t.dir / "missing.exe").string()}, {"Lizenz", ""}, {"Software", ""}};
  for (const auto& [name, value] : cases) {
    // A new context for each case, so that a value spoilt in one does not carry over to the next.
    testing_support::TestContext local;
    const auto save = [&](const std::string& n, const std::string& v) {
      common::SAVEREG_EINZELWERT(local.context, "HKCU", kDownloaderKey, n, v);
    };
    save("Connect_PathFile", (t.dir / "QOR_ConnectC").string());
    save("Lizenz", "L-77");
    save("Software", "QOR-S");
    save("URL_QOR", "https://" + host("www"));
    // Saved last, so it replaces one of the good values above and leaves the others in place.
    save(name, value);
    EXPECT_TRUE(common::QORCONNECTPRUEFUNG(local.prompter, local.context, shell, server.route())) << name << value;
    EXPECT_TRUE(local.prompter.messages().empty()) << name << value;
  }
  // Without downloader or access data the check has to stop before it asks the server.
  EXPECT_EQ(server.requests(), "");
}

TEST_F(DateCheck, OffersTheDownloaderForNewerDataOfTheEdition) {
  const std::string offer =
      "Auf dem VUZE-WEBServer liegt ein neues Daten-Update vom 31.07.2025 vor.\r\nDaten im Viewer sind vom "
      "01.06.2025\r\n\r\nMöchten Sie den QOR_ConnectC-Downloader jetzt starten ?";
  answer(R"({"created":"2024-01-05T08:00:00Z","updated":"2025-07-31T10:00:00Z"})");
  t.prompter.answer(true);
  EXPECT_TRUE(check());
  // After a Yes the second box is still shown, with an empty text; after a No it says that the
  // downloader was not run.
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", offer}, {"QOR-Connect", ""}}));
  EXPECT_EQ(shell.converterOpenings, 1);
  // The answer is kept word for word in the downloader's folder.
  EXPECT_EQ(testing_support::fileText(t.dir / "dl/LastUpdate.txt"),
            R"({"created":"2024-01-05T08:00:00Z","updated":"2025-07-31T10:00:00Z"})");
  // Compares the request as sent, including the header name UserAgent without a hyphen and the
  // order of the lines. License and software come from the registry values.
  EXPECT_NE(server.requests().find("GET /date HTTP/1.1\r\nHost: " + host("www") +
                                   "\r\nUserAgent: QOR_Viewer\r\nAccept: application/vnd.vuze.v2+json\r\n"
                                   "license: L-77\r\nsoftware: QOR-S\r\nversion: 2\r\n\r\n"),
            std::string::npos)
      << server.requests();

  t.prompter.clear();
  t.prompter.answer(false);
  EXPECT_TRUE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", offer}, {"QOR-Connect", "Der QOR-ConnectC-Downloader wurde nicht ausgeführt.\r\n"}}));
  // Still 1 from the first round, so the No opened nothing.
  EXPECT_EQ(shell.converterOpenings, 1);
}

TEST_F(DateCheck, DatesOutsideTheEditionOrNotNewerAreOnlyShown) {
  // In turn: a day after the edition's end, the same day as the viewer's data, a day before the
  // edition, and an answer whose blanks hide the date. The last shows an empty date with its dots
  // left standing.
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"({"updated":"2025-08-01T00:00:00"})", "01.08.2025"},
      {R"({"updated":"2025-06-01T00:00:00"})", "01.06.2025"},
      {R"({"updated":"2024-07-31"})", "31.07.2024"},
      {"{\n \"updated\": \"2025-07-01\"\n}", "  .  .    "},
  };
  for (const auto& [json, shown] : cases) {
    t.prompter.clear();
    answer(json);
    EXPECT_TRUE(check());
    EXPECT_EQ(boxes(), (Boxes{{"QOR-Connect", "Höchstes Datei-Datum des VUZE-Servers " + shown +
                                                  "\r\nDaten im Viewer sind vom 01.06.2025"}}))
        << json;
  }
  EXPECT_EQ(shell.converterOpenings, 0);
}

TEST_F(DateCheck, AddressQueryAndFolder) {
  answer(R"({"updated":"2025-01-01"})");
  setDownloader("URL_QOR", "https://" + host("connect"));
  // With no download folder set, LastUpdate.txt goes to the data folder instead.
  setDownloader("DL_Path", "");
  EXPECT_TRUE(check());
  // The query is Trade and then Language, joined by an ampersand and without names.
  EXPECT_NE(server.requests().find("GET /date?elektro&de HTTP/1.1\r\nHost: " + host("connect") + "\r\n"),
            std::string::npos)
      << server.requests();
  EXPECT_EQ(testing_support::fileText(t.context.folders.data / "LastUpdate.txt"), R"({"updated":"2025-01-01"})");

  t.prompter.clear();
  setDownloader("URL_QOR", "");
  EXPECT_TRUE(check());
  EXPECT_EQ(boxes(), (Boxes{{"QOR-Connect", ""}})) << "no address: only the empty box";
}

// No answer is set on the server, so the download fails. Two boxes report it and the usual empty
// one follows.
TEST_F(DateCheck, FailedDownloadEndsWithTheEmptyBox) {
  EXPECT_TRUE(check());
  const Boxes shown = boxes();
  // Stops the test here if the count is wrong, as the lines below index into the list.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].first, "Downloadtest");
  EXPECT_EQ(shown[1].first, "ResponseHeader");
  EXPECT_EQ(shown[2], (std::pair<std::string, std::string>{"QOR-Connect", ""}));
}

TEST_F(DateCheck, TheConvertersFormOnlyTellsWhateverTheSwitch) {
  // The same switch that ends the viewer's check at once has no effect when NotifyOnly is passed.
  t.context.switches.dataServiceAvailable = false;
  answer(R"({"updated":"2025-07-31T10:00:00Z"})");
  EXPECT_TRUE(common::QORCONNECTPRUEFUNG(t.prompter, t.context, common::NotifyOnly{}, server.route()));
  // The text is that of the viewer's offer up to its last sentence, but it comes as a plain
  // notice, so no answer is queued.
  EXPECT_EQ(boxes(), (Boxes{{"QOR-Connect",
                             "Auf dem VUZE-WEBServer liegt ein neues Daten-Update vom 31.07.2025 vor.\r\nDaten im "
                             "Viewer sind vom 01.06.2025\r\n\r\nStarten Sie für das Update den QOR-Viewer !"}}));
  EXPECT_EQ(shell.converterOpenings, 0);

  t.prompter.clear();
  answer(R"({"updated":"2025-06-01"})");
  EXPECT_TRUE(common::QORCONNECTPRUEFUNG(t.prompter, t.context, common::NotifyOnly{}, server.route()));
  EXPECT_EQ(boxes(), (Boxes{{"QOR-Connect", "Höchstes Datei-Datum des VUZE-Servers 01.06.2025\r\nDaten im Viewer "
                                            "sind vom 01.06.2025"}}));

  t.prompter.clear();
  // A missing downloader ends this form quietly too, just as it does in the viewer.
  setDownloader("Connect_PathFile", (t.dir / "missing").string());
  EXPECT_TRUE(common::QORCONNECTPRUEFUNG(t.prompter, t.context, common::NotifyOnly{}, server.route()));
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
