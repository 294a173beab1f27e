#include "common/import/run/format_detection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/tables/table_objects.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/scripted_import_host.h"
#include "tests/support/test_context.h"

namespace {
namespace fs = std::filesystem;
namespace imp = common::import;
using common::import::ImportMode;

// A 130-byte block of an 01/96 file: text padded to 128 characters, CR LF.
std::string block(std::string text) {
  text.resize(128, ' ');
  return text + "\r\n";
}

// An 01/96 header: date, information text, version at 125-128, kind flag (column 108).
std::string header0196(const std::string& info, const std::string& version = "0196") {
  std::string record = "V15012024" + info;
  record.resize(124, ' ');
  return block(record + version);
}

struct FormatDetectionTest : ::testing::Test {
  testing_support::TestContext t;
  testing_support::ScriptedImportHost host{t.prompter};

  void SetUp() override {
    t.context.folders.data = t.dir / "DATEN";
    fs::create_directories(t.context.folders.data);
  }
  fs::path write(const std::string& name, const std::string& bytes) {
    const fs::path file = t.dir / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const auto& message : t.prompter.messages()) all.push_back(message.text);
    return all;
  }
  void catalogueYear(const std::string& year) {
    catalog_test::writeTable(t.context.folders.data / "QOR.DBF", {{"JAHR", 'C', 2, 0}},
                             {catalog_test::Row{{{"JAHR", year}}}});
  }
};

std::string damaged(const std::string& file) {
  return "Die Datei " + file + " ist beschädigt oder hat nicht das erwartete Format.\r\nEs wurde nichts aus ihr "
         "eingelesen; die Einzelheiten stehen im Einlese-Protokoll.";
}

TEST_F(FormatDetectionTest, Zvehnorm2000EndMarkAndQuestion) {
  const fs::path file = write("ZVEHNORM.001", "V;2000A;20240115;AB;EUR;Test\r\nP;1\r\n");
  for (bool ok : {true, false}) {
    t.prompter.clear();
    t.prompter.answer(ok);
    EXPECT_EQ(imp::TESTZNORM(t.context, host, file), ok ? imp::kFirstVersion : imp::kCancelled);
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], "Warnung ! Datei-ENDE-Marke 1A nicht erkannt !");
    EXPECT_EQ(t.prompter.messages()[1].caption, "ZVEHNORM.001 Vorlaufsatz konnte gelesen werden. ");
    EXPECT_EQ(texts()[1], "ZVEHNORM Version 2000A vom 15.01.2024\r\nAB;EUR;Test\r\n\nDaten einlesen oder Abbrechen ?");
  }
  // The cancel is logged as the user's, not counted as an error.
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_EQ(host.log[0].text, "Das Einlesen der Datei ZVEHNORM.001 wurde vom Benutzer abgebrochen.");
  EXPECT_EQ(host.log[0].kind, 2);
  host.log.clear();
  t.prompter.clear();
  t.prompter.answer(true);
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.002", "V;2000C;20240115;AB\r\n\x1a")), 1);
  EXPECT_EQ(texts().size(), 1u);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(FormatDetectionTest, TheHeaderQuestionShowsEveryFilledFieldWhole) {
  const std::string header =
      "V;2000A;20260115;ICMNPSTZ;EUR;Demo-Katalog;01;2026;Demo-Daten;QOR Demo;4399901;;;;;;";
  t.prompter.answer(false);
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.001", header + "\r\n\x1a")), imp::kCancelled);
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0], "ZVEHNORM Version 2000A vom 15.01.2026\r\nICMNPSTZ;EUR;Demo-Katalog;01;2026;Demo-Daten;QOR "
                        "Demo;4399901\r\n\nDaten einlesen oder Abbrechen ?");
}

// A damaged file gets one box; the test's own texts are in the log.
TEST_F(FormatDetectionTest, AWrongLastByteRefusesTheFileInOneBox) {
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.001", "V;2000A;20240115;AB\r\n ")), imp::kRefused);
  const std::string message =
      "Warnung ! Mit dem DATEI-ENDE stimmt was nicht !\r\nLetztes Zeichen ist Dezimal 32\r\n\r\nAbbruch des "
      "Einlesevorganges";
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Warnung ! Datei-Fehler !");
  EXPECT_EQ(texts()[0], damaged("ZVEHNORM.001"));
  ASSERT_EQ(host.log.size(), 2u);
  EXPECT_EQ(host.log[0].text, "Warnung ! Datei-ENDE-Marke 1A nicht erkannt !");
  EXPECT_EQ(host.log[1].text, message);
}

TEST_F(FormatDetectionTest, Norm0196LengthAndRecords) {
  std::string records = header0196("Katalog") + block("K4012345000001");
  for (int i = 0; i < 8; ++i) records += block("P" + std::to_string(i));
  struct Case {
    char last;
    int result;
    std::size_t boxes;
  };
  for (const Case& c : {Case{'\x1a', imp::kSecondVersion, 1}, Case{'\n', imp::kRefused, 1}, Case{'y', imp::kRefused, 1}}) {
    t.prompter.clear();
    host.reset();
    if (c.last == '\x1a') t.prompter.answer(true);
    const fs::path file = write("ZVEHNORM.001", records + c.last);
    EXPECT_EQ(imp::TESTZNORM(t.context, host, file), c.result) << int(c.last);
    EXPECT_EQ(texts().size(), c.boxes);
    if (c.last == '\n') {
      EXPECT_EQ(texts()[0], damaged("ZVEHNORM.001"));
      ASSERT_EQ(host.log.size(), 2u);
      EXPECT_EQ(host.log[1].text, "ZVEHNORM.001 Dateilänge fehlerhaft !\r\nAbbruch des Lesevorganges");
    }
  }
}

TEST_F(FormatDetectionTest, VersionsWithoutTheQuestion) {
  // ELDANORM 2000C is examined as 01/96; an 01/96 header without "0196" passes unasked.
  EXPECT_EQ(imp::TESTENORM(t.context, host, write("ELDANORM.001", "V;2000C;20240115;AB\r\n\x1a")), imp::kRefused);
  t.prompter.clear();
  const std::string noVersion = header0196("Katalog", "    ");
  EXPECT_EQ(imp::TESTENORM(t.context, host, write("ELDANORM.002", noVersion + block("X") + "\x1a")),
            imp::kSecondVersion);
  EXPECT_TRUE(t.prompter.messages().empty());
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.003", noVersion + block("K1") + "\x1a")),
            imp::kSecondVersion);
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.004", noVersion + block("X1") + "\x1a")), imp::kRefused);
}

TEST_F(FormatDetectionTest, SupplierDataModeWantsAVuzeFile) {
  host.importMode = ImportMode::SupplierData;
  t.prompter.answer(true);
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.099", header0196("Daten der vuze") + block("K1") + "\x1a")),
            imp::kSecondVersion);
  const std::string other = header0196("Andere Daten") + block("K1") + "\x1a";
  t.prompter.clear();
  EXPECT_EQ(imp::TESTZNORM(t.context, host, write("ZVEHNORM.098", other)), imp::kRefused);
  EXPECT_EQ(imp::TESTENORM(t.context, host, write("ELDANORM.098", other)), imp::kRefused);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Keine VUZE-GH-Datei !", "Keine RIRE-DXL-VUZE-GH-Datei !"}));
  EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(FormatDetectionTest, DatanormVersions) {
  std::string fixed = "V 150124" + std::string(40, 'A') + std::string(40, 'B') + std::string(35, 'C') + "04EUR";
  t.prompter.answer(true);
  EXPECT_EQ(imp::TESTDNORM(t.context, host, write("DATANORM.001", fixed + "\r\n\x1a")), imp::kFirstVersion);
  t.prompter.answer(true);
  EXPECT_EQ(imp::TESTDNORM(t.context, host, write("DATANORM.002", "V;050;A;20240115;EUR;a;b;c;d\r\nA;1\r\n")),
            imp::kSecondVersion);
  t.prompter.clear();
  EXPECT_EQ(imp::TESTDNORM(t.context, host, write("DATANORM.003", "V;050;A;20240115;EUR;a;b;c\r\n")), imp::kRefused);
  EXPECT_EQ(texts().back(), damaged("DATANORM.003"));
  EXPECT_EQ(host.log.back().text,
            "Warnung ! Im Vorlaufsatz ist/sind 8 Feld/er vorhanden !\r\nKein gültiger DATANORM-Vorlaufsatz.");
  fixed.replace(123, 2, "05");
  EXPECT_EQ(imp::TESTDNORM(t.context, host, write("DATANORM.004", fixed + "\r\n\x1a")), imp::kRefused);
  EXPECT_EQ(host.log.back().text,
            "Warnung ! Im Vorlaufsatz ist/sind 0 Feld/er vorhanden !\r\nKein gültiger DATANORM-Vorlaufsatz.");
  // Lines that end in LF alone: the reason names them.
  fixed.replace(123, 2, "04");
  std::string lineFeeds = fixed + "\n";
  for (int n = 0; n < 4; ++n) lineFeeds += "A;N;471" + std::to_string(n) + ";00;Kabel;NYM-J 3x1,5;1;0;M;12345;;;\n";
  EXPECT_EQ(imp::TESTDNORM(t.context, host, write("DATANORM.005", lineFeeds + "\x1a")), imp::kRefused);
  EXPECT_EQ(texts().back(), damaged("DATANORM.005"));
  EXPECT_EQ(host.log.back().text,
            "Warnung ! Die Zeilen der Datei enden mit LF ohne CR !\r\n"
            "DATANORM-Dateien müssen jede Zeile mit CR LF beenden.");
}

TEST_F(FormatDetectionTest, YearCheckAgainstTheCatalogue) {
  catalogueYear("24");
  t.context.edition.DATEN_ZEITRAUM = "2425";
  for (const auto& [year, refused] : {std::pair{"2024", false}, {"2025", false}, {"2026", true}, {"2042", false}}) {
    t.prompter.clear();
    EXPECT_EQ(imp::KZ_PRUEF(t.context, "C", year, "Z2000"), refused) << year;
    if (refused) {
      EXPECT_EQ(texts()[0], "Die Jahreszahl 26 der einzulesenden Datei entspricht nicht der des aktuellen Kataloges ! "
                            "24/25\r\nDie Stückliste wäre unpassend zum Katalog. Abbruch des Einlesevorgangs !");
    }
  }
  EXPECT_FALSE(common::SERVER_OK(t.context.tables.H_Server));
  EXPECT_FALSE(imp::KZ_PRUEF(t.context, "0", "2026", "Z96"));
  t.prompter.clear();
  EXPECT_TRUE(imp::KZ_PRUEF(t.context, "11", "    ", "E96"));
  EXPECT_EQ(texts()[0], "Das Jahr der einzulesenden Datei kann nicht ermittelt werden !\r\nAbbruch des Einlesevorgangs !");
  fs::remove(t.context.folders.data / "QOR.DBF");
  catalog_test::writeTable(t.context.folders.data / "QOR.DBF", {{"JAHR", 'C', 2, 0}}, {});
  EXPECT_FALSE(imp::KZ_PRUEF(t.context, "", "2099", "E2000"));
}

}  // namespace
