/*
 * Runs the GAEB 2000 writer over the fixture's project and holds the bytes against golden files,
 * single markers and a block check in Python. That check shares no code with the writer, so it
 * judges the nesting independently. Each test sets its boxes first and then calls run with the
 * number of the pressed button, which selects the phase.
 */
#include "common/export/formats/gaeb2000_export.h"

#include <gtest/gtest.h>

#include "tests/common/export/formats/gaeb_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"

namespace {

using common::exports::Gaeb2000Export;
using gaeb_test::Row;

// Reads a GAEB 2000 file on its own: every "#begin[name]n" closed by "#end[name]n" in order, the braces of
// every RTF group balanced. Prints the number of blocks, or the first fault.
constexpr const char* kGaeb2000Check = R"py(
import re, sys
text = open(sys.argv[1], "rb").read().decode("cp1252")
assert text.endswith("\r\n")
open_blocks, blocks = [], 0
for n, line in enumerate(text.split("\r\n"), 1):
    line = line.strip()
    begin = re.fullmatch(r"#begin\[(\w+)\](\d*)", line)
    end = re.fullmatch(r"#end\[(\w+)\](\d*)", line)
    if begin:
        open_blocks.append(begin.groups())
        blocks += 1
    elif end:
        assert open_blocks and open_blocks.pop() == end.groups(), (n, line)
    elif line.startswith("{\\rtf1"):
        depth = 0
        for token in re.findall(r"\\.|[{}]", line):
            depth += {"{": 1, "}": -1}.get(token, 0)
            assert depth >= 0, (n, line)
        assert depth == 0, (n, line)
assert not open_blocks, open_blocks
print(blocks, end="")
)py";

class Gaeb2000ExportTest : public gaeb_test::GaebFileTest {
 protected:
  // The bytes go to a file in the test folder because the script reads its input by path. The
  // single quotes let that path contain blanks, but not a quote.
  std::string blocks(const std::string& bytes) {
    const std::filesystem::path script = dir / "gaeb2000_check.py", file = dir / "check.p8x";
    testing_support::writeFileText(script, kGaeb2000Check);
    testing_support::writeFileText(file, bytes);
    return testing_support::commandOutput("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'");
  }
};

TEST_F(Gaeb2000ExportTest, WholeFilesPerPhaseAreGoldenAndTheirBlocksClose) {
  // Buttons 11 to 14 stand for phases 81, 83, 84 and 86, the numbers in the file extensions.
  const struct {
    int button;
    const char* file;
  } cases[] = {{11, "project.P81"}, {12, "project.P83"}, {13, "project.P84"}, {14, "project.P86"}};
  for (const auto& c : cases) {
    const std::string bytes = run(c.button);
    EXPECT_EQ(bytes, gaeb_test::golden("gaeb", c.file)) << c.file;
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, true, false})) << "the missing line is FALSE";
    EXPECT_NE(blocks(bytes), "") << c.file;
    EXPECT_NE(bytes.find("1,20 \x80 je m"), std::string::npos) << "Windows-1252 as declared";
    EXPECT_TRUE(state.LASCII);
  }
}

TEST_F(Gaeb2000ExportTest, WithoutAreasOrPositionsNoAreaEndIsWritten) {
  tick(10);
  std::string bytes = run(11);
  EXPECT_EQ(bytes.find("LVBereich"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n   #begin[Position]"), std::string::npos) << "the positions stay at depth 3";
  EXPECT_NE(blocks(bytes), "");

  tick(10, false);
  // The one number of this project is not in the catalogue, so no area is begun and none may be
  // closed.
  bytes = run(11, {{"09.09.00090", 1}});
  EXPECT_EQ(bytes.find("LVBereich"), std::string::npos);
  EXPECT_NE(bytes.find("  #end[LV]7\r\n\r\n #end[Vergabe]3\r\n\r\n#end[GAEB]\r\n"), std::string::npos);
  EXPECT_NE(blocks(bytes), "");
}

TEST_F(Gaeb2000ExportTest, OptionsActOnThePositions) {
  tick(12);
  tick(13);
  state.suppressBlanks = true;
  const std::string bytes = run(14);
  EXPECT_NE(bytes.find("[TLKNr]01.01.00010[end]\r\n[StLNr]01.01.00010[end]"), std::string::npos);
  EXPECT_NE(bytes.find("Courier;}}[01.01.00010] Mantelleitung"), std::string::npos);
  EXPECT_NE(bytes.find("Courier;}}[01.01.00010] Leitungen und Kabel"), std::string::npos);
  // The search steps from one CR LF to the next and looks at the byte behind it. After the last CR
  // LF that is index size(), where a const std::string gives a null character, which is no blank.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
    EXPECT_NE(bytes[at + 2], ' ') << "no line begins with a blank";
  }
}

}  // namespace
