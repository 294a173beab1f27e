/*
 * Checks how the file names of a run follow from the page, variant, options and start number, and
 * how they get into the converter state. The helpers build a state from button and option numbers
 * and call ERWEITERUNG with a set of names in place of the target folder, so the tests do not
 * touch the disk. ERWEITERUNG leaves the state alone and returns names, marks and, where files
 * exist already, a count and a warning. takeOutputNames is the second step, which puts names and
 * marks into the state.
 */
#include "common/export/run/output_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using common::exports::ConverterState;
using common::exports::FormatPage;
using Names = std::array<std::string, common::exports::kOutputSlots>;

// The numbers count from 1 as on the form and must lie between 1 and size, since the index is not
// checked.
std::vector<bool> pressed(std::initializer_list<int> numbers, std::size_t size) {
  std::vector<bool> list(size, false);
  for (int n : numbers) list[static_cast<std::size_t>(n) - 1] = true;
  return list;
}

ConverterState stateOf(FormatPage page, std::initializer_list<int> buttons, std::initializer_list<int> options) {
  ConverterState state;
  state.page = page;
  state.LBUTTON = pressed(buttons, 26);
  state.LCHECKBOX = pressed(options, 26);
  return state;
}

common::exports::OutputNames namesOf(const ConverterState& state, std::string_view start,
                                     std::set<std::string> existing = {}) {
  return common::exports::ERWEITERUNG(state, start, [&existing](const std::string& name) {
    // The set is captured by reference and lives until namesOf returns, so the predicate is good
    // for this one call. By default the folder counts as empty.
    return existing.count(name) > 0;
  });
}

TEST(OutputNames, NamesFollowPageVariantOptionsAndStartNumber) {
  // Traced for variant 2 with option 1 and start 996: files 1 to 4 count up from 996 to 999 and
  // file 5 starts again at 996. Option 16 puts file 4, and in variants 1 and 2 file 5 too, on the
  // fixed 099. A short number is padded, 5 to 005, while the fourth article variant takes the text
  // WRG as it is. An empty name means that the slot is not used.
  struct Case {
    FormatPage page;
    std::initializer_list<int> buttons, options;
    const char* start;
    Names names;
  } cases[] = {
      {FormatPage::RireEldanorm, {2}, {1}, "996", {"ZVEHNORM.996", "ZVEHNORM.997", "ZVEHNORM.998", "ZVEHNORM.999", "ELDANORM.996"}},
      {FormatPage::RireEldanorm, {2}, {1, 16}, "001", {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.099", "ELDANORM.099"}},
      {FormatPage::RireEldanorm, {3}, {1}, "001", {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM"}},
      {FormatPage::RireEldanorm, {3}, {1, 16}, "001", {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.099", "ELDANORM"}},
      {FormatPage::RireEldanorm, {1}, {1}, "007", {"ZVEHNORM.007", "", "", "", "ELDANORM.007"}},
      {FormatPage::RireEldanorm, {1}, {1, 16}, "007", {"ZVEHNORM.007", "", "", "ZVEHNORM.099", "ELDANORM.099"}},
      {FormatPage::RireEldanorm, {1}, {16}, "000", {"ZVEHNORM.000", "", "", "", ""}},
      {FormatPage::RireEldanorm, {4}, {}, "012", {"ZVEHQOR.012", "", "", "", ""}},
      // The small OK takes any start number: four digits past 999.
      {FormatPage::RireEldanorm, {2}, {1}, "999", {"ZVEHNORM.999", "ZVEHNORM.1000", "ZVEHNORM.1001", "ZVEHNORM.1002", "ELDANORM.999"}},
      {FormatPage::Datanorm, {1}, {1}, "001", {"DATANORM.001", "DATASETS.001", "DATANORM.003", "", "DATANORM.002"}},
      {FormatPage::Datanorm, {1}, {}, "5", {"DATANORM.005", "", "", "", ""}},
      {FormatPage::Csv, {1}, {}, "001", {"ZVEHQOR_001.CSV", "", "", "", ""}},
      {FormatPage::Csv, {2}, {}, "001", {"QOR_SUCHBAUM_001.CSV", "", "", "", ""}},
      {FormatPage::Csv, {3}, {}, "001", {"DATANORM_SUCHB_001.WRG", "", "", "", ""}},
      {FormatPage::Articles, {1}, {}, "001", {"", "", "", "", "QOR_Artikel_001.TXT"}},
      {FormatPage::Articles, {2}, {}, "001", {"", "", "", "", "QOR_Artikel_001.CSV"}},
      {FormatPage::Articles, {3}, {14, 15}, "003", {"", "", "", "", "DATPREIS.003"}},
      {FormatPage::Articles, {4}, {}, "WRG", {"", "", "", "", "DATANORM.WRG"}},
  };
  for (const Case& c : cases) {
    const auto out = namesOf(stateOf(c.page, c.buttons, c.options), c.start);
    EXPECT_EQ(out.names, c.names) << static_cast<int>(c.page) << " " << c.start << " " << c.names[0];
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(out.marks[slot], !c.names[slot].empty()) << slot;
    EXPECT_FALSE(out.warning);
  }
}

TEST(OutputNames, GaebNamesCarryTheCharacterSetAndTheProjectNumber) {
  const std::vector<std::pair<std::string, std::string>> head = {{"01.02.2026", ""}, {"QOR", ""}, {"850", ""}};
  // The project number is the fourth entry of APROJEKT. Without its dots 12.345.678 becomes
  // 12345678 and replaces the start number; 1.2.3 and 00.345.678 are not accepted and 001 stays.
  // PC 850 leads to OEM and ANSI, blanks around it ignored, to ANSI, but the row with W gets ANSI
  // in spite of PC 850.
  struct Case {
    int button;
    const char* entry15;
    const char* entry16;
    const char* projectNumber;  // nullptr: a head of three entries
    const char* name;
  } cases[] = {
      {7, "D", "PC 850", "", "QOR_001_OEM90.D83"},
      {7, "D", " ANSI ", "", "QOR_001_ANSI90.D83"},
      {6, "W", "PC 850", "", "QOR_001_ANSI90.D81"},
      {7, "D", "PC 850", "12.345.678", "QOR_12345678_OEM90.D83"},
      {7, "D", "PC 850", "1.2.3", "QOR_001_OEM90.D83"},
      {7, "D", "PC 850", "00.345.678", "QOR_001_OEM90.D83"},
      {7, "D", "PC 850", nullptr, "QOR_001_OEM90.D83"},
      {14, "D", "PC 850", "", "QOR_001_OEM2000.P86"},
      {23, "D", "PC 850", "", "QOR_001_OEMXML.X84"},
  };
  for (const Case& c : cases) {
    ConverterState state = stateOf(FormatPage::Gaeb, {c.button}, {16, 21});
    state.displays.formatVersion = "GAEB 90-DA83";
    state.AVK.assign(16, "");
    state.AVK[14] = c.entry15;
    state.AVK[15] = c.entry16;
    state.APROJEKT = head;
    if (c.projectNumber) state.APROJEKT.push_back({c.projectNumber, ""});
    EXPECT_EQ(namesOf(state, "001").names, (Names{c.name, "", "", "", ""})) << c.name;
  }
  // Without "GAEB" at the start of the version text the project number is not used.
  ConverterState state = stateOf(FormatPage::Gaeb, {7}, {});
  state.APROJEKT = head;
  state.APROJEKT.push_back({"12.345.678", ""});
  EXPECT_EQ(namesOf(state, "001").names[0], "QOR_001_OEM90.D83");
}

TEST(OutputNames, ExistingFilesAreCountedAndWarnedAbout) {
  const ConverterState state = stateOf(FormatPage::RireEldanorm, {2}, {1});
  EXPECT_EQ(namesOf(state, "001", {"ZVEHNORM.003"}).warning,
            "Im Zielpfad befindet sich 1 Datei/en mit gleichnamiger Datei-Erweiterung.\r\n"
            "Ändern Sie die Anfangs-Startnummer der Datei-Erweiterung, sonst werden die bestehenden Dateien "
            "überschrieben.");
  // ZVEHNORM.009 is not among the names made from 001, so two of the three files count. The names
  // stay as they are: the warning does not move the start number.
  const auto two = namesOf(state, "001", {"ZVEHNORM.001", "ELDANORM.001", "ZVEHNORM.009"});
  EXPECT_EQ(two.existing, 2);
  EXPECT_EQ(two.warning->substr(0, 37), "Im Zielpfad befinden sich 2 Datei/en ");
  EXPECT_EQ(two.names[0], "ZVEHNORM.001");
}

TEST(OutputNames, TimeInTheArticleRecordDropsTheTimeLinkMarkAndMarksOnlySetOptions) {
  ConverterState state = stateOf(FormatPage::Datanorm, {1}, {1, 26});
  const auto out = namesOf(state, "001");
  EXPECT_EQ(out.names[2], "DATANORM.003");
  // File 3 keeps its name but loses its mark through option 26; file 4 has no name and so no mark.
  EXPECT_EQ(out.marks, (std::array<bool, 5>{true, true, false, false, true}));
  state.LCHECKBOX[4] = true;  // option 5 stays set although its row has no file
  common::exports::takeOutputNames(state, out);
  EXPECT_EQ(state.ALIST, out.names);
  // Option n + 1 belongs to file n. Marks switch options on and do not clear them, so 5 stays set
  // without a file, and 4 stays off because file 3 is unmarked.
  for (int option : {2, 3, 5, 6}) EXPECT_TRUE(state.checkBox(option)) << option;
  EXPECT_FALSE(state.checkBox(4));

  ConverterState shortReport;
  shortReport.page = FormatPage::RireEldanorm;
  common::exports::takeOutputNames(shortReport, namesOf(shortReport, "001"));
  EXPECT_TRUE(shortReport.checkBox(2));
  EXPECT_FALSE(shortReport.checkBox(3));
}

TEST(OutputNames, StartNumberExtension) {
  // An empty or non-numeric start counts as 0, and the result is padded to three digits. The
  // second argument is added first: 998 + 3 gives 1001, which keeps its four digits.
  const std::pair<const char*, const char*> cases[] = {{"", "000"}, {"WRG", "000"}, {"12", "012"}, {"996", "996"}, {"1", "001"}};
  for (const auto& [start, extension] : cases) EXPECT_EQ(common::exports::startNumberExtension(start, 0), extension);
  EXPECT_EQ(common::exports::startNumberExtension("998", 3), "1001");
}

}  // namespace
