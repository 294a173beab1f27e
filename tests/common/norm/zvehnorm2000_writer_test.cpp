/*
 * Checks the semicolon-separated lines written for a position, whose first character is the record
 * kind. The tests take sample rows and options, change a few fields, let writePosition send its
 * lines to a collecting sink and compare the lines of one kind. The PositionRun carries the last
 * number and the last pre-text from one position to the next, so a test that needs a fresh start
 * makes a new one. The last test lets the sink refuse a line and expects the writing to stop
 * there.
 */
#include "common/norm/zvehnorm2000_writer.h"

#include <gtest/gtest.h>

#include "tests/common/norm/norm2000_project.h"
#include "tests/support/test_context.h"

namespace {

using namespace norm2000_project;

// run is taken by reference, because the tests read it afterwards or pass it on to a second call
// to see what was remembered.
std::vector<std::string> linesOf(const zv::Position& position, const zv::PositionOptions& options, zv::PositionRun& run) {
  testing_support::TestContext t;
  Lines out;
  EXPECT_TRUE(zv::writePosition(t.context, position, options, run, groupName, out));
  return out.lines;
}

std::vector<std::string> kindLines(const std::vector<std::string>& lines, char kind) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line[0] == kind) found.push_back(line);
  }
  return found;
}

TEST(PositionRecords, RawMaterialsOfEveryKnownKindTakeTheirOwnBasis) {
  zv::Position position = positions()[0];
  // XY is unknown and gives no line, and the others keep the order of their slots. The basis goes
  // by position, not by name: MS takes the 420 set at index 3 although that quotation is called
  // XX. AG has no weight and gets 0 with an empty basis.
  position.slots = {{{"MS", "12", "1,5"}, {"XY", "7", "3"}, {"AG", "", "2"}, {"AL", "4", ""}}};
  zv::PositionOptions options = positionOptions();
  options.quotations[3] = {"XX", "420"};
  options.versionC = true;
  zv::PositionRun run;
  EXPECT_EQ(kindLines(linesOf(position, options, run), 'Z'),
            (std::vector<std::string>{"Z;05;12;420;1,5", "Z;04;0;;2", "Z;02;4;250;"}));
  EXPECT_EQ(zv::rawMaterialCode("PT"), "07");
  EXPECT_EQ(zv::rawMaterialCode("AU"), "06");
  // The kind is compared with its case, so small letters are unknown.
  EXPECT_EQ(zv::rawMaterialCode("cu"), "");
}

TEST(PositionRecords, NamesOfChaptersAndGroupsWithTheirFirstPosition) {
  struct Case {
    std::string previous, number;
    std::vector<std::string> names;
  } cases[] = {
      {"000000", "02.01.0010", {"S;Kapitel-Gruppe ohne Beschreibung;1", "S;Kapitel-Untergruppe ohne Beschreibung;2"}},
      {"01.01.0010", "01.01.0020", {}},
      {"02.01.0010", "01.01.0020", {"S;Installation;1"}},
      {"01.02.0010", "01.01.0020", {"S;Leitungen, Kabel;2"}},
  };
  for (const Case& c : cases) {
    zv::Position position = positions()[1];
    position.number = c.number;
    zv::PositionRun run;
    run.lastNumber = c.previous;
    EXPECT_EQ(kindLines(linesOf(position, positionOptions(), run), 'S'), c.names) << c.previous << " " << c.number;
    EXPECT_EQ(run.lastNumber, c.number);
  }
}

TEST(PositionRecords, ShortTextIsOneLineOfAtMost245Characters) {
  zv::Position position = positions()[1];
  position.shortText = "Erste\r\nZweite; " + std::string(300, 'x');
  zv::PositionRun run;
  const auto texts = kindLines(linesOf(position, positionOptions(), run), 'T');
  ASSERT_EQ(texts.size(), 1u);
  // The line break becomes one blank and the semicolon a comma, since a semicolon separates the
  // fields. "Erste Zweite, " has 14 characters, which leaves 231 of the 245 for the x.
  EXPECT_EQ(texts[0], "T;0;" + ("Erste Zweite, " + std::string(231, 'x')) + ";0");
}

TEST(PositionRecords, ARepeatedPreTextIsReferredToWithoutRepeats) {
  zv::Position position = positions()[1];
  position.preText = "Gleicher Vortext";
  for (const bool noRepeats : {true, false}) {
    zv::PositionOptions options = positionOptions();
    options.noRepeats = noRepeats;
    // A new run for each setting, so the first call has no earlier pre-text to refer to and writes
    // it in full. The second call shares that run, and only with noRepeats does it shrink to
    // "T;2;;0".
    zv::PositionRun run;
    EXPECT_EQ(kindLines(linesOf(position, options, run), 'T'), std::vector<std::string>{"T;1;Gleicher Vortext;0"});
    EXPECT_EQ(run.lastPreText, "Gleicher Vortext");
    EXPECT_EQ(kindLines(linesOf(position, options, run), 'T'),
              std::vector<std::string>{noRepeats ? "T;2;;0" : "T;1;Gleicher Vortext;0"});
  }
}

TEST(PositionRecords, RunningTextKeepsLongParagraphs) {
  zv::Position position = positions()[1];
  // 301 characters with one blank to break at: two lines normally, a single one as running text.
  position.longText = std::string(150, 'a') + " " + std::string(150, 'b');
  zv::PositionOptions options = positionOptions();
  zv::PositionRun run;
  EXPECT_EQ(kindLines(linesOf(position, options, run), 'T').size(), 2u);
  options.runningText = true;
  EXPECT_EQ(kindLines(linesOf(position, options, run), 'T'),
            std::vector<std::string>{"T;3;" + position.longText + ";0"});
}

TEST(PositionRecords, LinksBySupplierNumberUseTheRowsOwnNumberForOtherSuppliers) {
  zv::PositionOptions options = positionOptions();
  options.bill = options.links.supplierLinks = options.links.qorPrefix = true;
  options.links.supplier = "ELEK";
  zv::PositionRun run;
  // K2345678 belongs to another supplier than ELEK here and so shows its own number GH-4711,
  // without the prefix.
  EXPECT_EQ(kindLines(linesOf(positions()[0], options, run), 'C'),
            (std::vector<std::string>{"C;S;K1234567;3;QOR4012345000011;1;2,5", "C;S;K2345678;3;GH-4711;1;1",
                                      "C;S;K3456789;3;QOR4012345000028;1;0"}));
  // Once its supplier is chosen, the same link takes the QOR prefix and 234567. The name is given
  // with a trailing blank.
  options.links.supplier = "DXL ";
  EXPECT_EQ(kindLines(linesOf(positions()[0], options, run), 'C')[1], "C;S;K2345678;3;QOR234567;1;1");
}

TEST(PositionRecords, StopsAtTheFirstLineNotWritten) {
  zv::PositionOptions options = positionOptions();
  options.bill = true;
  // refuseFrom counts from 1, so exactly the lines before the refused one must have arrived.
  for (const std::size_t refused : {1u, 3u, 10u, 17u}) {
    testing_support::TestContext t;
    Lines out;
    out.refuseFrom = refused;
    zv::PositionRun run;
    EXPECT_FALSE(zv::writePosition(t.context, positions()[0], options, run, groupName, out)) << refused;
    EXPECT_EQ(out.lines.size(), refused - 1);
  }
  Lines out;
  out.refuseFrom = 1;
  EXPECT_FALSE(zv::writeReferences(pool(), {}, out));
}

}  // namespace
