// The header records written pass the header checks of the reader of the same format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/export/header/header_data.h"
#include "common/import/run/header_checks.h"
#include "common/norm/datanorm_format.h"
#include "common/norm/datanorm_writer.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/string_list.h"
#include "platform/codepage.h"
#include "tests/support/command_output.h"
#include "tests/support/scripted_import_host.h"
#include "tests/support/test_context.h"

namespace {

namespace imp = common::import;

// The standard entries with a fixed date and one quotation. Every record in the reader checks
// below is built from this same header, so the records handed over as a pair agree with each
// other.
common::norm::NormHeader header() {
  common::norm::NormHeader header;
  header.entries = common::exports::headerEntries(common::exports::LESVKSTANDARD());
  header.creationDate = "04082019";
  header.catalogueYear = 2025;
  header.quotations = {"150", "", "", ""};
  return header;
}

// The writers whose records go through here return UTF-8, while the checks get Windows-1252. In a
// record of fixed columns an umlaut left as two bytes would shift whatever follows it.
std::string ansi(const std::string& line) { return platform::fromUtf8(line, platform::CodePage::Windows1252); }

common::StringList fields(const std::string& line) {
  // Takes off the CR LF before splitting, or the last field would carry it into the check. The
  // line must end in these two bytes.
  return common::STRING2ARRAY(ansi(line.substr(0, line.size() - 2)), ";");
}

// Runs writer and reader of the same format against each other. The 2000 formats go in as fields
// split at the semicolon, the 0196 records as whole lines, header and customer record together.
TEST(HeaderRecordPeers, TheReadersHeaderChecksFindNoFault) {
  testing_support::TestContext t;
  testing_support::ScriptedImportHost host{t.prompter};
  EXPECT_TRUE(imp::PRUEFZV2000(host, t.prompter,
                               fields(common::norm::zvehnorm2000::headerRecord(header(), "2000A", "CIMPT"))));
  EXPECT_TRUE(imp::PRUEFEV2000(host, t.prompter,
                               fields(common::norm::eldanorm2000::headerRecord(header(), "2000A", "IHPZ"))));
  namespace f = common::norm::norm0196;
  EXPECT_TRUE(imp::PRUEFZVK96(host, t.prompter, ansi(f::headerRecord(header(), 1, f::kOrderPositions)),
                              ansi(f::customerRecord(header()))));
  EXPECT_TRUE(imp::PRUEFEVK96(host, t.prompter, ansi(f::articleHeaderRecord(header())),
                              ansi(f::articleCustomerRecord(header()))));
  EXPECT_EQ(host.errors, 0);
  // A logged line fails the test with its text, so a message that does not raise the error count
  // is noticed too.
  for (const auto& line : host.log) ADD_FAILURE() << line.text;
}

// Slices the golden header files by the column tables of the format pages, independently of the writers:
// widths, CR LF, kinds, fixed texts and fills. Prints each file's record kinds.
const char* const kSlicer = R"(
import sys, os
root = sys.argv[1]
def records(path, width):
    data = open(path, 'rb').read()
    assert len(data) % (width + 2) == 0, path
    lines = [data[i:i + width + 2] for i in range(0, len(data), width + 2)]
    assert all(l.endswith(b'\r\n') for l in lines), path
    return [l[:width] for l in lines]
def col(r, first, last): return r[first - 1:last]
digits = lambda b: b.isdigit()
nul = lambda b: b == b'\0' * len(b)
blank = lambda b: b == b' ' * len(b)
for name in ['positions', 'material_links', 'construction_times', 'references', 'articles']:
    for fmt in ['0196', '1094']:
        path = os.path.join(root, fmt, name)
        kinds = ''
        for r in records(path, 128):
            kinds += chr(r[0])
            if r[:1] == b'V':
                assert digits(col(r, 2, 9))
                if fmt == '0196':
                    assert col(r, 125, 128) == b'0196' and blank(col(r, 109, 124))
                    order = col(r, 100, 107) if name == 'articles' else col(r, 100, 108)
                    assert order in (b'11000001', b'EUR111000', b'EUR000100', b'EUR000010', b'EUR000001'), order
                else:
                    assert col(r, 100, 102) == (b'   ' if name == 'articles' else b'EUR') and blank(col(r, 103, 128))
            elif r[:1] == b'K':
                if fmt == '0196':
                    assert digits(col(r, 45, 57))
                else:
                    assert all(digits(f) or nul(f) for f in (col(r, 2, 14), col(r, 45, 57)))
                    assert nul(col(r, 58, 87)) or not b'\0' in col(r, 58, 87)
                if name == 'articles':
                    assert blank(col(r, 88 if fmt == '1094' else 100, 128))
                else:
                    assert col(r, 88, 89) == b'01' and digits(col(r, 90, 91)) and blank(col(r, 122, 128))
                    assert col(r, 92, 121).decode('cp850').rstrip() == 'RIRE - Preisbuchwerkzeug'
            else:
                assert r[:1] == b'N' and name == 'positions'
                groups = [col(r, 2 + 7 * i, 8 + 7 * i) for i in range(4)]
                assert all(digits(g) or (fmt == '1094' and nul(g)) for g in groups), groups
                fill = col(r, 30, 71)
                assert (fill == b'0' * 42) if fmt == '0196' else nul(fill)
                assert blank(col(r, 72, 128))
        print(fmt, name, kinds)
lines = records(os.path.join(root, '1987', 'positions'), 44)
assert all(l[:1] == b'V' for l in lines) and len(lines) == 3
assert col(lines[1], 32, 40) == b' Ausgabe ' and digits(col(lines[1], 41, 44))
assert b' Gesamt ' in lines[2] and lines[2].decode('cp850').rstrip().endswith(' Datens\u00e4tze')
print('1987 positions', ''.join(chr(l[0]) for l in lines))
)";

// The script cuts columns counted from 1 with both ends included: col(r, 2, 9) is r[1:9], the
// eight digits of the date. Records are 128 columns plus CR LF, so a file must be a multiple of
// 130 bytes long; for the 1987 file it is 44 + 2 = 46. Texts are decoded as code page 850.
TEST(HeaderRecordPeers, APythonSlicerReadsTheGoldenFilesByTheFormatPages) {
  const std::filesystem::path script = std::filesystem::path(::testing::TempDir()) / "header_slicer.py";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before Python opens it.
  std::ofstream(script) << kSlicer;
  // QOR_FIXTURES_DIR is a macro that gives the path of the fixtures as text; the script gets the
  // header directory as its one argument and finds the format directories below it.
  const std::string golden = std::string(QOR_FIXTURES_DIR) + "/norm/golden/header";
  // One output line for each file: format, name and the first byte of each record in order. VKN is
  // header, customer and quotation record, and N occurs in the positions files alone. A failed
  // assert ends the script early, so the lines still to come are absent and the comparison fails.
  EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 " + script.string() + " " + golden),
            "0196 positions VKN\n1094 positions VKN\n0196 material_links VK\n1094 material_links VK\n"
            "0196 construction_times VK\n1094 construction_times VK\n0196 references VK\n1094 references VK\n"
            "0196 articles VK\n1094 articles VK\n1987 positions VVV\n");
}

TEST(HeaderRecordPeers, TheDatanorm4HeaderPassesTheCatalogueReadersCheck) {
  testing_support::TestContext t;
  testing_support::ScriptedImportHost host{t.prompter};
  namespace dn = common::norm::datanorm;
  const std::string record = dn::v4::headerRecord("04082019", std::string(60, 'i'), "(c) Planungsbüro");
  // The record goes in without its CR LF; fixedHeader cuts it into fields by position, as there is
  // no separator to split at.
  common::StringList fields = dn::catalogue::fixedHeader(record.substr(0, record.size() - 2));
  // kDate counts fields from 1 while the list starts at 0, hence the - 1. The date has to be
  // turned round to year, month, day before PRUEFDV4 sees the fields: 04.08.2019 becomes 20190804.
  fields[dn::catalogue::header::kDate - 1] = dn::catalogue::headerDate(fields[dn::catalogue::header::kDate - 1]);
  EXPECT_EQ(fields[dn::catalogue::header::kDate - 1], "20190804");
  EXPECT_TRUE(imp::PRUEFDV4(host, t.prompter, fields));
  EXPECT_EQ(host.errors, 0);
  for (const auto& line : host.log) ADD_FAILURE() << line.text;
}

}  // namespace
