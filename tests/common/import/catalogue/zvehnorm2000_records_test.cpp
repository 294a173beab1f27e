// The record kinds of a ZVEHNORM 2000 file in their tables: positions, deletions, references with their
// construction times, bill lines, quotations, book values, names, raw-material slots, line repairs.
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

using common::MessageKind;
using common::StringList;
using Rows = std::vector<std::vector<std::string>>;

// Gives the questions in the order asked, so a test can tie each one to the record that raised it.
class Zvehnorm2000RecordsTest : public NormImportTest {
 protected:
  // The questions asked, caption and text.
  std::vector<std::pair<std::string, std::string>> questions() const {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& m : t.prompter.messages()) {
      if (m.kind == MessageKind::Question) result.emplace_back(m.caption, m.text);
    }
    return result;
  }
};

TEST_F(Zvehnorm2000RecordsTest, PositionsAreStoredAndDeletedThroughTheirKey) {
  t.prompter.answer(false);  // the deletion of an unknown position: go on
  t.prompter.answer(false);  // the record of 8 fields: go on
  // The second field chooses the action, "S" to store and "L" to delete; a row is found by number,
  // ILN and running number together. The header is record 1 of the file, so the fifth record
  // listed here, the deletion that finds nothing, is reported as record 6.
  EXPECT_TRUE(importWithHeader({position("01.01.00010"),
                      {"I", "S", "X", "01.01.00099", "4399901", "001", "13"},  // another kind: nothing
                      position("01.01.00020", "01"),
                      {"I", "L", "", "01.01.00010", "4399901", "001", ""},
                      {"I", "L", "L", "09.09.00090", "4399901", "001", ""},
                      {"I", "S", "L", "01.01.00030", "4399901", "001", "13", "zuviel"}}));
  // A deleted position stays in the table and is only marked, shown by the "*" in front. The
  // record with 8 fields is stored once its question is answered No.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ILN", "LFDNR", "MEH", "KATALOG", "JAHR"}),
            (Rows{{"*", "01.01.00010", "4399901", "001", "13", "01", "26"},
                  {"01.01.00020", "4399901", "001", "01", "01", "26"},
                  {"01.01.00030", "4399901", "001", "13", "01", "26"}}));
  const auto asked = questions();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, "Fehler in Satz 6");
  EXPECT_EQ(asked[0].second,
            "Satzart I, der zu löschende Satz wurde nicht gefunden !\r\nEntweder wurde er garnicht eingelesen oder der "
            "Index stimmt nicht.\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?");
  EXPECT_EQ(asked[1].second,
            "Die 7 Felder in Satzart I sind Muss-Felder !\r\nes wurden aber nur 8 Felder übergeben.\r\n\r\n"
            "Soll der Einlesevorgang abgebrochen werden ?");
  // Counts the three positions stored; the deletion does not lower it.
  EXPECT_EQ(host.written, 3);
  EXPECT_EQ(host.errors, 2 + 1);  // two reports and the summary
}

TEST_F(Zvehnorm2000RecordsTest, ReferencesWithTheirConstructionTimes) {
  // Only the part before " <> " is used as the wholesaler's code in GH_KZ.
  host.supplier = "GH02 <> Elektrohandel Süd";
  // The sixth field tells the unit of the time: "1" means minutes, so 6 gives AE60 6 and AE100 6 /
  // 0.6 = 10; "0" means hundredths of an hour, so 2,5 gives AE100 2.5 and AE60 2.5 * 0.6 = 1.5.
  // The switch is part of the key here: the last record is stored although 100001 already has a
  // reference with switch "3", and it brings a second time row.
  EXPECT_TRUE(importWithHeader({{"C", "", "100001", "3", "S-00001", "1", "6"},
                      {"C", "", "100002", "3", "S-00002", "0", "10"},
                      {"C", "", "100001", "3", "S-00001", "1", "9"},  // the same key: neither reference nor time
                      {"C", "", "100001", "1", "4012345000011", "0", "2,5"}}));
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}),
            (Rows{{"RIRE", "100001", "01", "GH02", "3", "S-00001"},
                  {"RIRE", "100002", "01", "GH02", "3", "S-00002"},
                  {"RIRE", "100001", "01", "GH02", "1", "4012345000011"}}));
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "KATALOG", "AE60", "AE100"}),
            (Rows{{"2", "100001", "01", "6.000", "10.000"},
                  {"2", "100002", "01", "6.000", "10.000"},
                  {"2", "100001", "01", "1.500", "2.500"}}));
}

TEST_F(Zvehnorm2000RecordsTest, SupplierDataModeSkipsReferencesNamingTheirOwnNumber) {
  host.importMode = common::import::ImportMode::SupplierData;
  // The first number, 1ABC123, contains the article number ABC it refers to and is skipped;
  // 1XYZ123 does not and is stored.
  EXPECT_TRUE(importWithHeader({{"C", "", "1ABC123", "3", "ABC", "1", "6"}, {"C", "", "1XYZ123", "3", "ABC", "1", "6"}}));
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER"}), (Rows{{"1XYZ123"}}));
}

TEST_F(Zvehnorm2000RecordsTest, BookValuesNamesAndRawMaterialSlots) {
  // Names, book values and raw materials go to the position read last. A chapter name is filed
  // under the first part of its number, "01", a group name under "01.02"; the second name for
  // chapter 01 does not replace the first. An "S" record without a level fills INFO.
  EXPECT_TRUE(importWithHeader({position("01.02.00010"), {"P", "0", "6", "1,25"}, {"S", "Kapitel Kabel", "1"},
                      {"S", "Gruppe Rohre", "2"}, {"Z", "01", "43"}, {"Z", "KUPFER", "10", "150", "2"},
                      {"Z", "02", "1"}, {"Z", "03", "1"}, {"Z", "04", "9"},  // the fifth is dropped
                      position("01.03.00020"), {"P", "1", "6", "", "2,5", "7"}, {"S", "Anderes Kapitel", "1"},
                      {"S", "Info-Text"}}));
  // A "0" in the second field of "P" turns 6 into 10.00 (6 / 0.6), a "1" leaves it at 6.00. With
  // four fields MAT is the fourth, 1.25; in the record of six the fourth is empty, MAT comes from
  // the fifth and GRUND from the sixth.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "AE", "MAT", "GRUND", "INFO"}),
            (Rows{{"01.02.00010", "10.00", "1.25", "", ""}, {"01.03.00020", "6.00", "2.50", "7.00", "Info-Text"}}));
  // The slots fill in the order read, whatever the material, so CU can stand in two of them, once
  // by code and once by the name KUPFER. The count starts again with the next position, whose
  // slots are empty.
  EXPECT_EQ(rows("QOR.DBF", {"ROHART1", "ROHGEW1", "ROHART2", "ROHGEW2", "ROHBASIS2", "ROHKORR2", "ROHART4"}),
            (Rows{{"CU", "43", "CU", "10", "150", "2", "PB"}, {"", "", "", "", "", "", ""}}));
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), (Rows{{"01", "Kapitel Kabel"}, {"01.02", "Gruppe Rohre"}}));
}

TEST_F(Zvehnorm2000RecordsTest, BillLinesTakeTheirMandatoryCountFromTheirKind) {
  t.prompter.answer(false);  // kind 4 after kind 1 needs 6 fields: go on
  // The number of mandatory fields is kept from line to line, and kind 4 sets none of its own. It
  // inherits the six of kind 1, so its four fields raise the question; the line is still stored
  // with 3.00.
  EXPECT_TRUE(importWithHeader({position("01.01.00010"), {"M", "3", "CU"}, {"M", "2", "100001", "2,5", ""},
                      {"M", "1", "4711", "0", "", ""}, {"M", "4", "x", "3"}}));
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "ILN", "LFDNR", "KATALOG", "SCHALTER", "NUMMER", "MENGE"}),
            (Rows{{"01.01.00010", "4399901", "001", "01", "3", "CU", "0.00"},
                  {"01.01.00010", "4399901", "001", "01", "2", "100001", "2.50"},
                  {"01.01.00010", "4399901", "001", "01", "1", "4711", "0.00"},
                  {"01.01.00010", "4399901", "001", "01", "4", "x", "3.00"}}));
  EXPECT_EQ(host.log[0].text, "4711, Satzart M, Verknüpfung mit Menge 0\r\n");
  EXPECT_EQ(host.log[1].text,
            "Die ersten 6 Felder in Satzart M sind Muss-Felder !\r\nes wurden aber nur 4 Felder übergeben.");
}

TEST_F(Zvehnorm2000RecordsTest, ABillKindBeyondEveryNumberIsNoneOfTheKinds) {
  // The kind is 1 followed by twenty zeros, more than 64 bits can hold. It must not pass for kind
  // 1, which would demand six fields: no answer is queued, and the count of kind 3 still applies.
  // The table keeps the first character only.
  EXPECT_TRUE(importWithHeader({position("01.01.00010"), {"M", "3", "CU"}, {"M", "1" + std::string(20, '0'), "y", "3"}}));
  EXPECT_EQ(rows("MATERIAL.DBF", {"SCHALTER", "NUMMER"}), (Rows{{"3", "CU"}, {"1", "y"}}));
}

TEST_F(Zvehnorm2000RecordsTest, QuotationsAskBeforeOverwritingEachMatch) {
  ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ROHSTOFF", [](common::demo::Appender& table) {
    for (int i = 0; i < 3; ++i) table.add({{"ROHART", "CU"}, {"ROHBASIS", "150"}});
  }));
  // One answer for each of the three CU rows: the import asks again at every match and does not
  // stop at the first.
  for (int i = 0; i < 3; ++i) t.prompter.answer(false);
  EXPECT_TRUE(importWithHeader({{"N", "KUPFER", "180"}, {"N", "02", "230,0"}}));
  const auto asked = questions();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].first, "Rohstoff");
  EXPECT_EQ(asked[0].second,
            "Die globale Rohstoffnotierung für CU ist bereits vorhanden.\r\nAls Basis ist 150 eingetragen.\r\n"
            "Soll dieser Wert mit 180 überschrieben werden ?");
  EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), (Rows{{"CU", "150"}, {"CU", "150"}, {"CU", "150"}, {"AL", "230"}}));
  // The settings follow the order of the rows, so AL, the fourth row, is at index 3 and not at a
  // place given by its code "02".
  EXPECT_EQ(context.settings.rawMaterials.basis[3].kind, "AL");
  EXPECT_EQ(context.settings.rawMaterials.basis[3].basis, "230");
}

TEST_F(Zvehnorm2000RecordsTest, LineRepairsAreReported) {
  t.prompter.answer(false);
  t.prompter.answer(false);
  // The literal is split before the B because a hex escape takes in every hex digit that follows,
  // and B is one. Written together, it would no longer be a non-breaking space and a letter.
  EXPECT_TRUE(importWithHeader({position("01.02.0010"), {"T", "0", "Kabel\nkanal", "0"}, {"T", "3", "A\xC2\xA0" "B", "0"}}));
  const auto asked = questions();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, "Fehler in Satz 3");
  EXPECT_EQ(asked[0].second,
            "Zeile 3-01.02.0010, LF=CHR10 wurde durch CRLF=CHR13+10 ersetzt!\r\n>T;0;Kabel\r\nkanal;0<\r\n\r\n\r\n"
            "Soll der Einlesevorgang abgebrochen werden ?");
  // rfind from position 0 with result 0 means "starts with"; the rest of the text is left open.
  EXPECT_EQ(asked[1].second.rfind("Zeile 4-01.02.0010, NonBreakSpace=CHR160 wurde durch CHR32 ersetzt!\r\n>T;3;A B;0<", 0),
            0u);
  // The question shows the line break as CR LF, but KNOTIZ is stored without it, as "Kabelkanal".
  // The non-breaking space becomes an ordinary blank in PNOTIZ.
  EXPECT_EQ(rows("QOR.DBF", {"KNOTIZ", "PNOTIZ"}), (Rows{{"Kabelkanal", "A B"}}));
}

}  // namespace
}  // namespace testing_support
