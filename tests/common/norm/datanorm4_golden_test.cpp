// The DATANORM 4 file set of the sample project built from its rows, compared byte for byte with the golden
// files, and every data record's field count checked by Python against the format page's table.
#include <gtest/gtest.h>

#include "tests/common/norm/datanorm4_project.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"

namespace {

using namespace datanorm4_project;

// Splits each record at ";" and compares the field count of its kind with the table of the format page's
// section on the converter's records; prints one line per file.
const char* const kFieldCounts = R"(
import re, sys
page = open(sys.argv[1], encoding='utf-8').read().split("## The converter's DATANORM 4 records")[1]
counts = {}
for kind, fields in re.findall(r'^\| ([A-Z]) [^|]*\| (\d+) \|', page, re.M):
    counts.setdefault(kind, set()).add(int(fields))
for name in sys.argv[2:]:
    data = open(name, 'rb').read()
    assert data.endswith(b'\r\n\x1a') and data.count(b'\x1a') == 1, name
    lines = data[:-3].split(b'\r\n')
    assert lines[0].startswith(b'V ') and len(lines[0]) == 128, name
    kinds = ''
    for line in lines[1:]:
        fields = line.split(b';')
        assert fields[-1] == b'', (name, line)
        kind = chr(fields[0][0])
        if kind != 'K':
            assert len(fields) - 1 in counts[kind], (name, line, len(fields) - 1)
        kinds += kind
    print(name.split('/')[-1], kinds)
)";

TEST(Datanorm4Golden, FileSetsOfTheSampleProject) {
  const struct {
    const char* folder;
    Variant variant;
  } cases[] = {{"rows_oem", oemVariant()}, {"rows_ansi", ansiVariant()}};
  for (const auto& c : cases) {
    const FileSet files = fileSet(c.variant);
    const std::filesystem::path folder = kGolden / c.folder;
    EXPECT_EQ(files.positions, testing_support::fileText(folder / "DATANORM.001")) << c.folder;
    EXPECT_EQ(files.sets, testing_support::fileText(folder / "DATASETS.001")) << c.folder;
    EXPECT_EQ(files.times, testing_support::fileText(folder / "DATANORM.003")) << c.folder;
    EXPECT_EQ(files.articles, testing_support::fileText(folder / "DATANORM.002")) << c.folder;
  }
  // ä is 0x84 in code page 850 and 0xE4 in Windows-1252.
  EXPECT_NE(testing_support::fileText(kGolden / "rows_oem/DATANORM.002").find("Ger\x84te"), std::string::npos);
  EXPECT_NE(testing_support::fileText(kGolden / "rows_ansi/DATANORM.002").find("Ger\xE4te"), std::string::npos);
}

TEST(Datanorm4Golden, EveryRecordHasTheFieldCountOfItsKind) {
  std::string files;
  for (const char* folder : {"rows_oem", "rows_ansi", "project_oem", "project_ansi"}) {
    for (const char* name : {"DATANORM.001", "DATASETS.001", "DATANORM.003", "DATANORM.002"}) {
      files += " " + (kGolden / folder / name).string();
    }
  }
  const std::string page = std::string(QOR_SOURCE_DIR) + "/common/norm/datanorm_format.md";
  const std::string output =
      testing_support::commandOutput("/usr/bin/python3 - " + page + files + " <<'EOF'\n" + kFieldCounts + "\nEOF\n");
  // The demo project's files (tests/common/export/formats/datanorm4_export_test.cpp), with and without conversion.
  const std::string project =
      "DATANORM.001 TTTABZCTABZZZZCTTABCTTABCABCTABCTTTABZCTTABC\n"
      "DATASETS.001 JJJJJJJJJJJJ\n"
      "DATANORM.003 CCCCCC\n"
      "DATANORM.002 ABABABABZABABZZZZ\n";
  EXPECT_EQ(output,
            "DATANORM.001 TTTABZCTABZZZZCTABC\n"
            "DATASETS.001 JJJJJJ\n"
            "DATANORM.003 CCCC\n"
            "DATANORM.002 ABZABZZZZABAB\n"
            "DATANORM.001 TTTTABZCTABZZZZCTABC\n"
            "DATASETS.001 JJJJJJ\n"
            "DATANORM.003 CCCC\n"
            "DATANORM.002 ABCZABCZZZZABCABC\n" +
                project + project);
}

}  // namespace
