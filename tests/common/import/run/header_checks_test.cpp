#include "common/import/run/header_checks.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_import_host.h"
#include "tests/support/test_context.h"

namespace {
using common::StringList;
namespace imp = common::import;

struct HeaderChecksTest : ::testing::Test {
  testing_support::TestContext t;
  testing_support::ScriptedImportHost host{t.prompter};

  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    for (const auto& line : host.log) all.push_back(line.text);
    return all;
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> all;
    for (const auto& message : t.prompter.messages()) all.push_back(message.caption + ": " + message.text);
    return all;
  }
  static StringList zvehnorm(std::string version) {
    return {"V", std::move(version), "20240229", "ABC", "EUR", "Katalog", "C", "2024", "Info", "Name"};
  }
};

TEST_F(HeaderChecksTest, Zvehnorm2000ReportsEachFaultyElementInTableOrder) {
  for (const char* version : {"2000B", "2000A "}) {
    host.reset();
    t.prompter.clear();
    EXPECT_TRUE(imp::PRUEFZV2000(host, t.prompter, zvehnorm(version)));
    EXPECT_EQ(lines(), std::vector<std::string>{"Vorlaufsatz, Feld 2 Version, fehlerhafter Eintrag\r\n"});
    EXPECT_EQ(boxes(), std::vector<std::string>{"Vorlaufsatz: Feld 2 Version, fehlerhafter Eintrag\r\n"});
    EXPECT_EQ(host.errors, 1);
  }
  host.reset();
  t.prompter.clear();
  StringList blank = zvehnorm("2000C");
  for (std::size_t i = 3; i < 10; ++i) blank[i] = " ";
  EXPECT_TRUE(imp::PRUEFZV2000(host, t.prompter, blank));
  ASSERT_EQ(lines().size(), 7u);
  EXPECT_EQ(lines()[0], "Vorlaufsatz, Feld 4 Satzfolge, kein Eintrag\r\n");
  EXPECT_EQ(lines()[3], "Vorlaufsatz, Feld 7 KATALOGART, fehlerhafter Eintrag\r\nohne Katalogart ist die Stückliste "
                        "nicht aufrufbar !");
  EXPECT_EQ(lines()[6], "Vorlaufsatz, Feld 10 NAME, fehlerhafter Eintrag\r\n");
  EXPECT_EQ(boxes().size(), 7u);
}

TEST_F(HeaderChecksTest, DatesAndShortHeaders) {
  struct Case {
    std::string date;
    bool good;
  };
  for (const Case& c : {Case{"20240229", true}, Case{"20230229", false}, Case{"20240230", false}, Case{"", false},
                        Case{"2024022", false}}) {
    host.reset();
    StringList header = zvehnorm("2000A");
    header[2] = c.date;
    imp::PRUEFZV2000(host, t.prompter, header);
    EXPECT_EQ(host.log.size(), c.good ? 0u : 1u) << c.date;
  }
  host.reset();
  EXPECT_TRUE(imp::PRUEFEV2000(host, t.prompter, {"V", "2000A"}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"Vorlaufsatz, Feld 3 Datum, fehlerhafter Eintrag\r\n",
                                               "Vorlaufsatz, Feld 4 Satzfolge, kein Eintrag\r\n",
                                               "Vorlaufsatz, Feld 5 Informationstext, fehlerhafter Eintrag\r\n",
                                               "Vorlaufsatz, Feld 6 Name, fehlerhafter Eintrag\r\n"}));
}

TEST_F(HeaderChecksTest, DatanormMessagesBeginWithTheValue) {
  imp::PRUEFDV4(host, t.prompter, {"V", " ", "20240101", "Info", "", "", "04", "   "});
  EXPECT_EQ(lines(), std::vector<std::string>{"Vorlaufsatz,     Feld 8 Währung, fehlerhafter Eintrag\r\n"});
  host.reset();
  imp::PRUEFDV5(host, t.prompter, {"V", "040", "x", "20241301", "EUR", ""});
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Vorlaufsatz, 040 Feld 2 Version, fehlerhafter Eintrag, oder falsche Dateiversion\r\n",
                         "Vorlaufsatz, 20241301 Feld 4 Datum, fehlerhafter Eintrag\r\n",
                         "Vorlaufsatz, Feld 6 Informationstext, fehlerhafter Eintrag\r\n"}));
}

TEST_F(HeaderChecksTest, Norm0196CurrencyIsTestedOnlyWhenColumn104IsOne) {
  std::string header = "V01022024" + std::string(30, 'I') + std::string(60, ' ');
  header += "   ";      // 100-102 currency
  header += "0     ";   // 103-108 record kinds, 104 set below
  header += std::string(16, ' ') + "0196  ";
  const std::string control = "K1234567890123" + std::string(30, 'N') + std::string(43, ' ') + "0124" +
                              std::string(39, ' ');
  for (char flag : {'0', '1'}) {
    host.reset();
    header[103] = flag;
    imp::PRUEFZVK96(host, t.prompter, header, control);
    EXPECT_EQ(lines(), flag == '1' ? std::vector<std::string>{"Vorlaufsatz, Feld 6 Währung, fehlerhafter Eintrag\r\n"}
                                   : std::vector<std::string>{});
  }
  host.reset();
  std::string badControl = control;
  badControl.replace(87, 4, "0200");
  imp::PRUEFZVK96(host, t.prompter, header.substr(0, 60), badControl);
  EXPECT_EQ(lines().back(), "Kundenkontrollsatz, Feld 7 Jahr fehlerhafter Eintrag\r\n");
  EXPECT_EQ(t.prompter.messages().back().caption, "Kundenkontrollsatz");
}

TEST_F(HeaderChecksTest, CharacterCheckNamesRecordPositionAndCode) {
  const std::string text = "AB\x01" "C\r\n";
  imp::ZEICHENPRUEF(host, text, 17);
  EXPECT_TRUE(host.log.empty());
  host.characters = true;
  imp::ZEICHENPRUEF(host, text, 17);
  EXPECT_EQ(lines(), std::vector<std::string>{
                         "unzulässiges Zeichen im Textsatz(Satznummer 17) Position 3, Zeichen >\x01< Charakter 1"});
  for (bool ansi : {false, true}) {
    host.log.clear();
    host.ansi = ansi;
    imp::ZEICHENPRUEF(host, "äé€", 2);
    const std::vector<std::string> reported = {
        "unzulässiges Zeichen im Textsatz(Satznummer 2) Position 2, Zeichen >é< Charakter 233",
        "unzulässiges Zeichen im Textsatz(Satznummer 2) Position 3, Zeichen >€< Charakter 128"};
    EXPECT_EQ(lines(), ansi ? std::vector<std::string>{} : reported);
  }
}

TEST_F(HeaderChecksTest, RecordErrorAndFieldCleanUpAskTheUser) {
  for (bool yes : {true, false}) {
    t.prompter.answer(yes);
    EXPECT_EQ(imp::TB(host, t.prompter, 12, "kaputt"), !yes);
    EXPECT_EQ(t.prompter.messages().back().caption, "Fehler in Satz 12");
  }
  EXPECT_EQ(host.errors, 2);

  const std::string nuls(3, '\0');
  EXPECT_EQ(imp::PRUEF(t.context, nuls, false, 'N', false, 5), "000");
  EXPECT_EQ(imp::PRUEF(t.context, nuls, false, 'C', false, 5), "   ");
  t.prompter.answer(true);
  EXPECT_EQ(imp::PRUEF(t.context, nuls, true, 'C', false, 5), "   ");
  EXPECT_EQ(t.prompter.messages().back().caption, "Fehler in Datei !");
  EXPECT_EQ(t.prompter.messages().back().text,
            "Muß-Feld !  Binär-Null hier nicht zulässig !\r\nSatz 5\r\nSoll der Einlesevorgang abgebrochen werden ?");
  EXPECT_TRUE(t.context.cancel);
  EXPECT_EQ(imp::PRUEF(t.context, "\x84", false, 'C', true, 5), "\xe4");
}

}  // namespace
