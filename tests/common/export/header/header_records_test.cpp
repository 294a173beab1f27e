/*
 * Checks the header records that VORLAUF writes for the four variants of the RireEldanorm page. A
 * case chooses a button and boxes, lets the fixture's run write up to five output files and reads
 * their bytes back. Besides the bytes, the cases cover the state a run changes, such as the record
 * kinds on display and the cancel flag after a failed write.
 */
#include <gtest/gtest.h>

#include "common/files/record_io.h"
#include "tests/common/export/header/header_records_fixture.h"

namespace {

using header_records_test::golden;
using header_records_test::HeaderRecords;

TEST_F(HeaderRecords, Version2000ConvertsThePositionsFileButNotTheReferenceCopy) {
  choose(1, {1, 2, 6, 16});
  state.displays.formatVersion = "2000A";
  state.displays.recordKinds = "CIMPT";
  state.AVK[10] = "Empfänger";
  // Quotation 1 has no basis and so gets no N line; quotation 2 yields "N;02;520". That line also
  // adds the N to recordKinds.
  context.settings.rawMaterials.basis[0].basis = "";
  context.settings.rawMaterials.basis[1].basis = "520";
  EXPECT_TRUE(run());
  const std::string positions = bytesOf(1);
  const std::string reference = bytesOf(4);
  ASSERT_NE(reference.find("Empf\xE4nger"), std::string::npos) << "Windows-1252";
  // Both code pages use one byte per character, so the lengths agree and only the "ä" differs: E4
  // in the reference copy, 84 in the positions file.
  EXPECT_EQ(positions.substr(0, reference.size()), [&] {
    std::string oem = reference;
    oem[oem.find('\xE4')] = '\x84';
    return oem;
  }());
  EXPECT_EQ(positions.substr(reference.size()), "N;02;520\r\n") << "only quotation 2";
  EXPECT_EQ(state.displays.recordKinds, "CIMPTN");
  EXPECT_EQ(lines(5), 1u);
  EXPECT_EQ(bytesOf(5).substr(0, 8), "V;2000A;");
}

TEST_F(HeaderRecords, EveryVariantWritesItsGoldenFiles) {
  const char* const outputs[] = {"positions", "material_links", "construction_times", "references", "articles"};
  const std::pair<int, const char*> variants[] = {{1, "2000"}, {2, "0196"}, {3, "1094"}, {4, "1987"}};
  context.settings.rawMaterials.basis[1].basis = "52";
  state.displays.formatVersion = "2000A";
  state.displays.articleKinds = "IHPZ";
  for (const auto& [button, folder] : variants) {
    state.LBUTTON.assign(4, false);
    choose(button, {1, 2, 3, 4, 5, 6, 16});
    // A run appends N to the record kinds, so they are set back before the next variant.
    state.displays.recordKinds = "CIMPT";
    EXPECT_TRUE(run()) << folder;
    for (int file = 1; file <= 5; ++file) {
      const std::string name = std::string(folder) + "/" + outputs[file - 1];
      EXPECT_EQ(bytesOf(file), golden(name)) << name;
    }
  }
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(HeaderRecords, Version0196WithoutBillWritesOnlyThePositionsFile) {
  choose(2, {2, 3, 4, 5, 6});
  EXPECT_TRUE(run());
  EXPECT_EQ(lines(1), 3u);
  // Each record is 128 bytes plus the line end.
  EXPECT_EQ(bytesOf(1).size(), 3u * 130);
  for (int file = 2; file <= 5; ++file) EXPECT_EQ(bytesOf(file), "");
}

TEST_F(HeaderRecords, AFailedWriteStopsTheBlockAndKeepsTheLinesBefore) {
  choose(2, {1, 2, 3, 4, 5, 6});
  for (int i = 0; i < 5; ++i) {
    handles[i] = common::BIN_CREATE(prompter, dir / ("out." + std::to_string(i + 1)));
    files[i] = handles[i].get();
  }
  // The first file stays writable and the second is swapped for a read-only handle. The three
  // lines of file 1 survive, and files 3 to 5 stay empty because the block stops at the failure.
  handles[1].reset();
  handles[1] = common::BIN_OPEN(prompter, dir / "out.2");  // read-only: its first write fails
  files[1] = handles[1].get();
  EXPECT_FALSE(common::exports::VORLAUF(prompter, context, state, files, "04082019"));
  for (auto& handle : handles) handle.reset();
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(lines(1), 3u);
  for (int file = 2; file <= 5; ++file) EXPECT_EQ(bytesOf(file), "") << file;
  EXPECT_FALSE(prompter.messages().empty());
}

TEST_F(HeaderRecords, Version1094AndThe1987Format) {
  choose(3, {1, 2, 6});
  // The flag is switched off here and on again for the 1987 format; both outputs must still hold
  // 84 for the "ä".
  state.LASCII = false;
  state.AVK[0] = "Geräte";
  EXPECT_TRUE(run());
  EXPECT_EQ(bytesOf(1).substr(9, 6), "Ger\x84te") << "code page 850 whatever the flag";
  EXPECT_EQ(lines(1), 3u);
  EXPECT_EQ(lines(5), 2u);

  state.LBUTTON.assign(4, false);
  state.LBUTTON[3] = true;
  state.LASCII = true;
  EXPECT_TRUE(run());
  // Every line is padded to 44 bytes before its line end: 7 + 37, 31 + 13 and 33 + 11.
  EXPECT_EQ(bytesOf(1), "VGer\x84te" + std::string(37, ' ') + "\r\nV" + std::string(30, ' ') +
                            " Ausgabe 2024\r\nVCU Stand 150 Gesamt 0 Datens\x84tze" + std::string(11, ' ') + "\r\n");
  EXPECT_EQ(bytesOf(5), "");

  state.LCHECKBOX[1] = false;
  EXPECT_TRUE(run());
  EXPECT_EQ(bytesOf(1), "") << "without the positions file nothing";
}

}  // namespace
