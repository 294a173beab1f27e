/*
 * Checks the GAEB 90 writer in three ways: whole files against golden files, its whole-number
 * arithmetic by worked figures, and the line structure by a Python reader independent of the
 * writer. Tests change state or a catalogue table first, then call run, which returns the file's
 * bytes and leaves the outcomes of the rows in results and that of the closing in closed. The last
 * test covers the GAEB 2000 writer as well.
 */
#include "common/export/formats/gaeb90_export.h"

#include <gtest/gtest.h>

#include "tests/common/export/formats/gaeb_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"

namespace {

using common::exports::Gaeb90Export;
using gaeb_test::Row;

// Reads a GAEB 90 file on its own: every line 80 characters and CR LF, a known record kind, line numbers
// without gaps from 1 to the end record 99. Prints the number of lines, or the first fault.
constexpr const char* kGaeb90Check = R"py(
import sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
assert lines[-1] == b"", "no CR LF at the end"
kinds = {b"T0", b"T1", b"T9", b"00", b"01", b"02", b"03", b"04", b"06", b"08", b"11", b"12", b"21", b"23",
         b"25", b"26", b"30", b"31", b"80", b"99"}
for n, line in enumerate(lines[:-1], 1):
    assert len(line) == 80, (n, line)
    assert line[:2] in kinds, (n, line)
    assert int(line[74:]) == n, (n, line)
assert lines[-2][:2] == b"99", "no end record"
print(len(lines) - 1, end="")
)py";

class Gaeb90ExportTest : public gaeb_test::GaebFileTest {
 protected:
  std::string peerCheck(const std::string& bytes) {
    const std::filesystem::path script = dir / "gaeb90_check.py", file = dir / "check.d8x";
    testing_support::writeFileText(script, kGaeb90Check);
    testing_support::writeFileText(file, bytes);
    return testing_support::commandOutput("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'");
  }
};

TEST_F(Gaeb90ExportTest, WholeFilesPerPhaseWithAndWithoutConversionAreGoldenAndReadBack) {
  const struct {
    int button;
    bool oem;
    const char* file;
  } cases[] = {{6, true, "project.D81"},  {7, true, "project.D83"},  {8, true, "project.D84"},
               {9, true, "project.D86"},  {6, false, "project_ansi.D81"}, {9, false, "project_ansi.D86"}};
  for (const auto& c : cases) {
    state.LASCII = c.oem;
    const std::string bytes = run(c.button);
    EXPECT_EQ(bytes, gaeb_test::golden("gaeb", c.file)) << c.file;
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, true, false})) << "the missing line is FALSE";
    // Each line takes 80 characters plus CR LF, 82 bytes, so the size divided by 82 is the number
    // of lines the script must print.
    EXPECT_EQ(peerCheck(bytes), std::to_string(bytes.size() / 82)) << c.file;
    EXPECT_NE(bytes.find(c.oem ? "Preis < 2 E je m." : "Preis < 2 \x80 je m."),
              std::string::npos)
        << c.file;
  }
}

TEST_F(Gaeb90ExportTest, ValuesOfTheWholeNumberArithmetic) {
  common::exports::gaeb::ProjectLine line;
  line.quantity = 2;
  line.minutes = 30;
  line.material = 10;
  line.surchargePercent = 20;
  line.wagePerHour = 45.74;
  // Amounts are whole hundredths and the quantity is whole thousandths. Material is 10 plus 20
  // percent, 12.00 or 1200; 30 minutes are half an hour of 45.74, 22.87 or 2287. Their sum 3487
  // times 2 gives 6974.
  common::exports::Gaeb90Values v = common::exports::gaeb90Values(line, false, 48);
  EXPECT_EQ(v.time, 5000);
  EXPECT_EQ(v.material, 1200);
  EXPECT_EQ(v.wage, 2287);
  EXPECT_EQ(v.unitPrice, 3487);
  EXPECT_EQ(v.total, 6974);
  EXPECT_EQ(v.quantity, 2000);
  line.quantity = 2.5;
  EXPECT_EQ(common::exports::gaeb90Values(line, false, 48).quantity, 2500);
  // With the flag set the quantity counts as 1, written 1000, although the line holds 2.5.
  EXPECT_EQ(common::exports::gaeb90Values(line, true, 48).quantity, 1000);
  line.wagePerHour = 0;
  EXPECT_EQ(common::exports::gaeb90Values(line, false, 48).wage, 2400) << "the settings' first wage rate";
}

TEST_F(Gaeb90ExportTest, MissingNamesAndAFileWithoutPositions) {
  dbf::Table& groups = *context.tables.G_Server;
  bool found = false;
  ASSERT_TRUE(groups.seek("01.01", dbf::SeekMode::Exact, found));
  ASSERT_TRUE(found);
  // deleteRecord works on the row the seek stands on, so the seek must have found 01.01 first.
  ASSERT_TRUE(groups.deleteRecord());
  ASSERT_TRUE(groups.commit());
  const std::string bytes = run(6, {{"01.01.00010", 1}, {"01.01.00020", 1}});
  EXPECT_NE(bytes.find("12Neue Gruppe  "), std::string::npos);
  EXPECT_EQ(peerCheck(bytes), std::to_string(bytes.size() / 82));

  const std::string empty = run(6, {{"09.09.00090", 1}});
  EXPECT_EQ(empty.find("\r\n31"), std::string::npos) << "no area was begun";
  EXPECT_EQ(peerCheck(empty), std::to_string(empty.size() / 82));
}

// The positions of both writers reach the file in blocks; a block that cannot be written fails the run as
// a single write did: the write-error box, the cancel flag, and a closing that does not report success.
TEST_F(Gaeb90ExportTest, AFailedBlockWriteFailsTheClosingWithTheCancelFlag) {
  roomAfterHeader = 100;
  // Button 9 leads to the GAEB 90 writer and 14 to the GAEB 2000 writer, both for phase 86.
  for (const int button : {9, 14}) {
    // The first pass leaves the cancel flag set and its messages in the list. Without this reset
    // and the count below, the second pass could succeed on what the first left behind.
    context.cancel = false;
    const std::size_t before = prompter.messages().size();
    const std::string bytes = run(button);
    EXPECT_FALSE(closed) << button;
    EXPECT_TRUE(context.cancel) << button;
    ASSERT_GT(prompter.messages().size(), before) << button;
    EXPECT_NE(prompter.messages().back().text.find("Schreib-Fehler in Binär-Datei !"), std::string::npos) << button;
  }
}

}  // namespace
