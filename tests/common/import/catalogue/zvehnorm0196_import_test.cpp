// The ZVEHNORM 01/96 import: the block frame, the header and its flags, quotations, position heads and
// texts, bill lines, construction times and references.
#include <fstream>

#include "common/demo/catalogue_norm_records.h"
#include "common/import/catalogue/zvehnorm0196_import.h"
#include "common/norm/norm0196_format.h"
#include "common/strings/text.h"
#include "tests/common/import/block_fixture.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/support/demo_catalogue.h"

namespace testing_support {
namespace {

using common::Answer;
using common::MessageKind;
using common::StringList;
using common::norm::FixedRecord;
using common::import::K_RIRE0196;
using Rows = std::vector<std::vector<std::string>>;
namespace f = common::norm::norm0196;


// Each flag digit opens one table for the records that follow: "1" opens it, "0" leaves it closed.
// The default opens all six. Digits four and five belong to MATERIAL and BAUZEIT, so "110000"
// makes a bill block an unknown kind and "000110" touches just those two.
StringList headerBlock(const std::string& flags = "111111") {
  FixedRecord r;
  put(r, f::header::kKind, "V");
  put(r, f::header::kDate, "15012026");
  put(r, f::header::kInfo1, "Demo-Katalog");
  put(r, f::header::kCurrency, "EUR");
  put(r, f::header::kFlags, flags);
  put(r, f::header::kVersion, "0196");
  return r.record();
}

// The catalogue kind "01" and the year "26" are not repeated in the position heads. The import
// carries them from here into KATALOG and JAHR of the rows it writes, so a change here shows up in
// the expected rows of several tests.
StringList controlBlock() {
  FixedRecord r;
  put(r, f::control::kKind, "K");
  put(r, f::control::kIln, "4399901000000");
  put(r, f::control::kName, "QOR Demo");
  put(r, f::control::kCatalogueKind, "01");
  put(r, f::control::kYear, "26");
  put(r, f::control::kCatalogueText, "Katalogtext");
  return r.record();
}

// Both amounts are digit strings with two implied decimals: the time "0001250" is stored as AE
// 12.50, the material "00012345" as MAT 123.45. The defaults therefore stand for 2.80 and 1.20.
StringList headBlock(const std::string& number, const std::string& time = "0000280",
                     const std::string& material = "00000120") {
  FixedRecord r;
  put(r, f::head::kKind, "H");
  put(r, f::head::kMarker, "N");
  put(r, f::head::kNumber, number);
  put(r, f::head::kIln, "4399901");
  put(r, f::head::kRunning, "001");
  put(r, f::head::kInfo, "Info " + number);
  put(r, f::head::kTime, time);
  put(r, f::head::kMaterial, material);
  put(r, f::head::kRaw, 1, f::head::kRawCode, "01");
  put(r, f::head::kRaw, 1, f::head::kRawWeight, "0000043");
  // Code "00" marks an unused raw-material slot. Slot 1 with code "01" comes back as CU and weight
  // 43, while ROHART2 comes back empty.
  for (std::size_t slot = 2; slot <= 4; ++slot) {
    put(r, f::head::kRaw, slot, f::head::kRawCode, "00");
    put(r, f::head::kRaw, slot, f::head::kRawWeight, "0000000");
  }
  return r.record();
}

// One text block: line 1 and (unless number2 is "000") line 2.
StringList textBlock(const std::string& kind1, const std::string& number1, const std::string& text1,
                     const std::string& break1, const std::string& kind2 = "0", const std::string& number2 = "000",
                     const std::string& text2 = "", const std::string& break2 = " ") {
  // The break mark of a line decides how it is joined to the next: "1" appends the next line
  // directly, a blank closes the line with CR LF. The position number is fixed, and a text still
  // goes to the head read last, as the block after head 01.02.0020 in TextLines shows.
  FixedRecord r;
  put(r, f::text::kKind, "T");
  put(r, f::text::kNumber, "01.02.0010");
  put(r, f::text::kBreak1, break1);
  put(r, f::text::kBreak2, break2);
  put(r, f::text::kKind1, kind1);
  put(r, f::text::kLine1, number1);
  put(r, f::text::kText1, text1);
  put(r, f::text::kKind2, kind2);
  put(r, f::text::kLine2, number2);
  put(r, f::text::kText2, text2);
  return r.record();
}

// What the three strings mean depends on the block: line kind, article and quantity for "M";
// switch, article and time for "E"; switch, number and the wholesaler's number for "C".
struct Slot {
  std::string kind, number, value;
};

// Holds up to four slots; the rest are filled with kind "0", no article and a zero quantity.
// Quantities are six digits with two implied decimals, so "000150" is 1.50 and one slot can carry
// at most 9999.99. A larger quantity has to be spread over several slots of the same article.
StringList billBlock(const std::vector<Slot>& slots) {
  FixedRecord r;
  put(r, f::bill::kKind, "M");
  put(r, f::bill::kNumber, "01.02.0010");
  put(r, f::bill::kIln, "4399901");
  put(r, f::bill::kRunning, "001");
  for (std::size_t i = 0; i < 4; ++i) {
    const Slot s = i < slots.size() ? slots[i] : Slot{"0", "", "000000"};
    put(r, f::bill::kSlots, i + 1, f::bill::kLineKind, s.kind);
    put(r, f::bill::kSlots, i + 1, f::bill::kArticle, s.number);
    put(r, f::bill::kSlots, i + 1, f::bill::kQuantity, s.value);
  }
  return r.record();
}

// Holds up to five slots. A time is seven digits with two implied decimals in hundredths of an
// hour: "0012345" gives AE100 123.450, and AE60 is 0.6 times that, 74.070.
StringList timeBlock(const std::vector<Slot>& slots) {
  FixedRecord r;
  put(r, kKindColumn, "E");
  for (std::size_t i = 0; i < 5; ++i) {
    const Slot s = i < slots.size() ? slots[i] : Slot{"0", "", "0000000"};
    put(r, f::times::kSlots, i + 1, f::times::kSwitch, s.kind);
    put(r, f::times::kSlots, i + 1, f::times::kArticle, s.number);
    put(r, f::times::kSlots, i + 1, f::times::kTime, s.value);
  }
  return r.record();
}

// Holds up to five slots. An empty one in the middle ends the block for the import, so the order
// of the slots passed in matters.
StringList referenceBlock(const std::vector<Slot>& slots) {
  FixedRecord r;
  put(r, kKindColumn, "C");
  for (std::size_t i = 0; i < 5; ++i) {
    const Slot s = i < slots.size() ? slots[i] : Slot{"0", "", ""};
    put(r, f::reference::kSlots, i + 1, f::reference::kSwitch, s.kind);
    put(r, f::reference::kSlots, i + 1, f::reference::kNumber, s.number);
    put(r, f::reference::kSlots, i + 1, f::reference::kWholesaler, s.value);
  }
  return r.record();
}

// Puts a valid header and control block in front of the blocks under test, so each test states
// only the records it is about.
class Zvehnorm0196ImportTest : public NormImportTest {
 protected:
  // The file name counts: a second import under the same name makes the import ask first, which
  // the SameFileNo tests rely on. A test that imports twice and wants no such question passes
  // another name.
  bool import(const std::vector<StringList>& blocks, const std::string& flags = "111111",
              const std::string& name = "ZVEHNORM.001") {
    std::vector<StringList> file{headerBlock(flags), controlBlock()};
    file.insert(file.end(), blocks.begin(), blocks.end());
    // A block is 130 long: the 128 columns of the record, which the format test below checks, and
    // two more to close it.
    return K_RIRE0196(context, host, write(file, name, {.blockLength = 130}));
  }
  // Leaves out error and end boxes, so a test can compare the exact list of questions without
  // depending on the other messages.
  std::vector<std::string> questionCaptions() const {
    std::vector<std::string> result;
    for (const auto& m : t.prompter.messages()) {
      if (m.kind == MessageKind::Question) result.push_back(m.caption);
    }
    return result;
  }
};

// The column tables drive the builders above, so a gap, an overlap or a wrong order would shift
// every field behind it.
TEST(Norm0196FormatTest, EveryKindCoversItsColumnsExactly) {
  // Walks the columns in order, counting from 1. Each must start where the previous one ended:
  // after a column at 1 of length 10 the next has to start at 11. For a width of 128 the walk must
  // end at 129, so a missing last column fails too.
  const auto covers = [](std::span<const f::Column> columns, std::size_t width) {
    std::size_t next = 1;
    for (const f::Column& column : columns) {
      if (column.first != next) return false;
      next += column.length;
    }
    return next == width + 1;
  };
  EXPECT_TRUE(covers(f::header::kColumns, 128));
  EXPECT_TRUE(covers(f::control::kColumns, 128));
  EXPECT_TRUE(covers(f::quotation::kColumns, 128));
  EXPECT_TRUE(covers(f::head::kColumns, 128));
  EXPECT_TRUE(covers(f::text::kColumns, 128));
  EXPECT_TRUE(covers(f::bill::kColumns, 128));
  EXPECT_TRUE(covers(f::times::kColumns, 128));
  EXPECT_TRUE(covers(f::reference::kColumns, 128));
  // Slot fields are numbered from 1 within their own slot, so they are checked against the slot
  // size and not against the 128 columns.
  for (const f::Slots& slots : {f::quotation::kSlots, f::head::kRaw, f::bill::kSlots, f::times::kSlots,
                                f::reference::kSlots}) {
    EXPECT_TRUE(covers(slots.fields, slots.size));
  }
}

TEST_F(Zvehnorm0196ImportTest, BlockFrame) {
  // Two blocks and the end mark: read to the last whole block, no end box.
  EXPECT_TRUE(import({}));
  EXPECT_TRUE(t.prompter.messages().empty());
  // One block: refused.
  const auto single = t.dir / "ZVEHNORM.002";
  // Written without import(), because that helper puts two blocks in front and could not produce a
  // file of a single block.
  std::ofstream(single, std::ios::binary) << common::norm::normFileBytes({headerBlock()}, {.blockLength = 130});
  EXPECT_FALSE(K_RIRE0196(context, host, single));
  EXPECT_EQ(t.prompter.messages().back().text, "Datei " + single.string() + " fehlerhaft");
}

TEST_F(Zvehnorm0196ImportTest, ARefusedBlockEndsWithAFileErrorKeepingWhatWasWritten) {
  t.prompter.clear();
  // A block of 128 blanks has no record kind. It stands between two good heads to show both sides
  // of the stop: the first head stays in QOR.DBF, the second is not read any more.
  EXPECT_FALSE(import({headBlock("01.02.0010"), {std::string(128, ' ')}, headBlock("01.02.0020")}, "111111",
                      "ZVEHNORM.003"));
  const auto& messages = t.prompter.messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_NE(messages[0].text.find("Kein Satz-Inhalt"), std::string::npos);
  EXPECT_EQ(messages.back().text, "Das Einlesen der Datei ZVEHNORM.003\r\nwurde durch einen Dateifehler abgebrochen.");
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), (Rows{{"01.02.0010"}}));
}

TEST_F(Zvehnorm0196ImportTest, FlagsChooseTheTables) {
  t.prompter.answer(false);  // the "M" block: its table is not open, go on
  // The fourth flag is "0", so the "M" block meets a closed table. The import asks instead of
  // writing, and after No it runs on to a normal end.
  EXPECT_TRUE(import({headBlock("01.02.0010"), billBlock({{"1", "4711", "000150"}})}, "110000"));
  EXPECT_EQ(questionCaptions(), (std::vector<std::string>{"Satzartenfehler !"}));
  EXPECT_EQ(count("MATERIAL.DBF"), 0u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "SatzKennung = M\r\nDiese Satzart ist in der ZVEHNORM unbekannt.\r\nIn der Datei kann es dadurch zu "
            "Fehlern kommen.\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?");
  // Flags that are no digits "0"/"1": a file error before any table.
  t.prompter.clear();
  EXPECT_FALSE(import({headBlock("01.02.0020")}, "121000", "ZVEHNORM.002"));
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Satzart-Kennung fehlerhaft !\r\nDatenbanken können nicht richtig geöffnet werden\r\n"
            "Abbruch des Lesevorganges");
  // The one row is the position of the first import. A count of 2 would mean that the second file
  // was read in spite of its flags, a count of 0 that tables were emptied before the flags were
  // checked.
  EXPECT_EQ(count("QOR.DBF"), 1u);
}

TEST_F(Zvehnorm0196ImportTest, SameFileNoEmptiesTheFlaggedTablesOnly) {
  EXPECT_TRUE(import({headBlock("01.02.0010"), billBlock({{"1", "4711", "000150"}}),
                      timeBlock({{"2", "100001", "0012345"}})}));
  t.prompter.answer(Answer::No);
  // The second file holds no records, so the counts below show the emptying alone: MATERIAL and
  // BAUZEIT, flagged by "000110", drop to 0 and QOR keeps its row.
  EXPECT_TRUE(import({}, "000110"));
  EXPECT_EQ(count("QOR.DBF"), 1u);
  EXPECT_EQ(count("MATERIAL.DBF"), 0u);
  EXPECT_EQ(count("BAUZEIT.DBF"), 0u);
  // One row with the new flags: the entry of the first run, "111111", has been replaced and not
  // added to.
  EXPECT_EQ(rows("VORLAUF.DBF", {"SATZART"}), (Rows{{"000110"}}));
  EXPECT_EQ(context.settings.Katalog, "01");
  EXPECT_EQ(context.settings.Waehrung, "EUR");
}

// Fixes an order of steps: the work indexes have to be built before any table is emptied. If the
// import emptied first, the failure would leave the counts below at 0 and the user without the old
// catalogue.
TEST_F(Zvehnorm0196ImportTest, SameFileNoChangesNothingWhenAWorkIndexCannotBeBuilt) {
  EXPECT_TRUE(import({headBlock("01.02.0010"), billBlock({{"1", "4711", "000150"}})}));
  blockIndex("IREFIN");
  t.prompter.answer(Answer::No);
  EXPECT_FALSE(import({}));
  EXPECT_EQ(count("QOR.DBF"), 1u);
  EXPECT_EQ(count("MATERIAL.DBF"), 1u);
  EXPECT_EQ(count("VORLAUF.DBF"), 1u);
}

TEST_F(Zvehnorm0196ImportTest, HeadsAndQuotations) {
  FixedRecord quotes;
  put(quotes, kKindColumn, "N");
  const std::pair<const char*, const char*> slots[] = {{"01", "00150"}, {"00", "00999"}, {"02", "00230"}, {"99", "00001"}};
  // Four of the ten slots are filled. Code "00" is skipped even though it carries 999, and the
  // code "99" is stored with an empty kind and basis 1, so three rows result.
  for (std::size_t i = 0; i < 10; ++i) {
    put(quotes, f::quotation::kSlots, i + 1, f::quotation::kCode, i < 4 ? slots[i].first : "00");
    put(quotes, f::quotation::kSlots, i + 1, f::quotation::kBasis, i < 4 ? slots[i].second : "00000");
  }
  t.prompter.answer(false);  // a second "N" block: go on
  EXPECT_TRUE(import({quotes.record(), headBlock("01.02.0010", "0001250", "00012345"), quotes.record()}));
  EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), (Rows{{"CU", "150"}, {"AL", "230"}, {"", "1"}}));
  // ROHBASIS2 is 230 although the head's slot 2 is unused and ROHART2 stays empty: the bases come
  // from the quotations read before the head, whatever code the slot has. The "N" block must
  // therefore stand first.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "NEU_ALT", "KATALOG", "JAHR", "INFO", "AE", "MAT", "ROHART1", "ROHGEW1",
                             "ROHBASIS1", "ROHBASIS2", "ROHART2"}),
            (Rows{{"01.02.0010", "N", "01", "26", "Info 01.02.0010", "12.50", "123.45", "CU", "43", "150", "230", ""}}));
  EXPECT_EQ(questionCaptions(), (std::vector<std::string>{"Satzartenfehler !"}));
  // Only the position is counted; the three quotation rows are not.
  EXPECT_EQ(host.written, 1);
  EXPECT_EQ(host.log[0].text, "Es wurden 1 Daten-Sätze eingelesen");
}

TEST_F(Zvehnorm0196ImportTest, TextLines) {
  t.prompter.answer(false);  // the numbering gap: go on
  // Line numbers run on through all texts of one position, across the kinds: 001 to 004 raise no
  // question. They start again at 1 with the next head, which is why the 002 after 01.02.0020 is
  // reported as 2 instead of 1.
  EXPECT_TRUE(import({headBlock("01.02.0010"),
                      textBlock("2", "001", "Vortext", "1", "2", "002", "weiter  ", " "),
                      textBlock("1", "003", "Position", " ", "1", "004", "Ende   ", " "),
                      headBlock("01.02.0020"),
                      textBlock("4", "002", "", " ")}));
  // Each line keeps its 40 columns; the trailing blanks of a text go only at its very end.
  const std::string preText = common::padr("Vortext", 40) + common::padr("weiter", 40) + "\r\n";
  const std::string positionText = common::padr("Position", 40) + "\r\n" + common::padr("Ende", 40) + "\r\n";
  // The kind "4" line has no text of its own, yet the second position gets the whole NOTIZ of the
  // first: this kind takes over the previous pre-text. PNOTIZ is not taken over.
  EXPECT_EQ(rows("QOR.DBF", {"NOTIZ", "PNOTIZ"}), (Rows{{preText, positionText}, {preText, ""}}));
  ASSERT_EQ(questionCaptions(), (std::vector<std::string>{"Textzeilenfolge 1"}));
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Fehler in 01.02.0010    \r\nZeilennummernfolge :2 statt 1\r\n\r\nSoll der Einlesevorgang abgebrochen "
            "werden ?");
  EXPECT_EQ(host.log[0].text, "Textzeilenfolge 1 - Fehler in 01.02.0010    Zeilennummernfolge :1\r\n");
}

TEST_F(Zvehnorm0196ImportTest, BillLinesTimesAndReferences) {
  // Equal lines are added up within a block and across slots: 4711 gives 1.50 + 2.50 = 4.00, and
  // 4713 gives 6000.00 + 5000.00 = 11000.00, more than one slot can hold. A slot without an
  // article ends a bill or reference block, so the 5000.00 of 4712 and the reference 100003 are
  // not stored. A time block only skips such a slot and still reads 4711.
  EXPECT_TRUE(import({headBlock("01.02.0010"),
                      billBlock({{"1", "4711", "000150"}, {"2", "100001", "000000"}, {"1", "4711", "000250"}}),
                      billBlock({{"0", "4712", "600000"}, {"0", "", "000000"}, {"1", "4712", "500000"}}),
                      billBlock({{"1", "4713", "600000"}, {"1", "4713", "500000"}}),
                      timeBlock({{"2", "100001", "0012345"}, {"0", "", "0000000"}, {"1", "4711", "0000100"}}),
                      referenceBlock({{"3", "100001", "QOR1234"}, {"3", "100002", "N-2"}, {"0", "", ""},
                                      {"3", "100003", "N-3"}}),
                      referenceBlock({{"1", "100001", "4012345000011"}})}));
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "KATALOG", "SCHALTER", "NUMMER", "MENGE"}),
            (Rows{{"01.02.0010", "01", "1", "4711", "4.00"},
                  {"01.02.0010", "01", "2", "100001", "0.00"},
                  {"01.02.0010", "01", "0", "4712", "6000.00"},
                  {"01.02.0010", "01", "1", "4713", "11000.00"}}));
  // A quantity of zero is logged, but the line is stored all the same with 0.00.
  EXPECT_EQ(host.log[0].text, "M-Satz - Fehler in 100001        Feldinhalt :000000\r\n");
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "AE100", "AE60", "KATALOG"}),
            (Rows{{"2", "100001", "123.450", "74.070", "01"}, {"1", "4711", "1.000", "0.600", "01"}}));
  // The prefix "QOR" is taken off the wholesaler's number, while "N-2" stays as it is. The switch
  // is not part of the key, so the last reference, switch "1" for 100001, counts as a duplicate of
  // the one with switch "3".
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}),
            (Rows{{"RIRE", "100001", "01", "GH01", "3", "1234"}, {"RIRE", "100002", "01", "GH01", "3", "N-2"}}));
  EXPECT_EQ(host.log[1].text,
            "Die Referenz RIRE100001        01GH01 ist bereits vorhanden. Keine erneute Speicherung.");
  // Counts the rows stored, not the slots read: one position, four bill lines, two times and two
  // references.
  EXPECT_EQ(host.written, 1 + 4 + 2 + 2);
}

TEST_F(Zvehnorm0196ImportTest, TheDemoCatalogueReadsBack) {
  const std::filesystem::path demo = t.dir / "demo";
  testing_support::buildDemoCatalogue(context, demo);
  std::vector<StringList> blocks;
  ASSERT_TRUE(common::demo::zvehnorm0196Records(t.prompter, context, "GH01", blocks));
  const auto keep = [](Rows rows, auto&& take) {
    Rows kept;
    for (auto& row : rows) {
      if (take(row)) kept.push_back(row);
    }
    return kept;
  };
  const std::vector<std::string> positionFields{"LPOSNR", "ILN", "LFDNR", "KATALOG", "AE", "MAT", "ROHART1", "ROHGEW1",
                                                "INFO"};
  const std::vector<std::string> lineFields{"LPOSNR", "ILN", "LFDNR", "KATALOG", "SCHALTER", "NUMMER", "MENGE"};
  // From here rows() reads the demo folder. All expected values must be taken before freshFolder()
  // below, which moves the data folder to an empty one.
  context.folders.data = demo;
  Rows positions = rows("QOR.DBF", positionFields);
  for (auto& row : positions) row.back() = common::rtrim(common::left(row.back(), 20));  // INFO has 20 columns
  // rows() puts "*" in front of a deleted row, so this drops the deleted lines, which do not come
  // back from the file.
  Rows lines = keep(rows("MATERIAL.DBF", lineFields), [](const auto& row) { return row[0] != "*"; });
  for (auto& row : lines) {
    if (row[4] == "3") row.back() = "";  // a raw-material line's quantity has three decimals
  }
  const Rows times = rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "AE100"});
  // The records were built for wholesaler GH01, so the references of the others cannot come back.
  const Rows references = keep(rows("REFERENZ.DBF", {"GH_KZ", "NUMMER", "SCHALTER", "ART_NUM"}),
                               [](const auto& row) { return row[0] == "GH01"; });
  const Rows materials = rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"});

  const std::filesystem::path fixture = kNormFixtures / "zvehnorm0196/ZVEHNORM.001";
  expectFixture(fixture, common::norm::normFileBytes(blocks, {.blockLength = 130}));
  freshFolder("imported");
  EXPECT_TRUE(K_RIRE0196(context, host, fixture));
  EXPECT_EQ(rows("QOR.DBF", positionFields), positions);
  Rows importedLines = rows("MATERIAL.DBF", lineFields);
  // The same blanking as on the expected side. Both must change together, or every raw-material
  // line differs.
  for (auto& row : importedLines) {
    if (row[4] == "3") row.back() = "";
  }
  EXPECT_EQ(importedLines, lines);
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "AE100"}), times);
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ", "NUMMER", "SCHALTER", "ART_NUM"}), references);
  EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), materials);
}

}  // namespace
}  // namespace testing_support
