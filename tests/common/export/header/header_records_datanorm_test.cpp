// The DATANORM 4 block of the header records.
#include <gtest/gtest.h>

#include "common/norm/datanorm_format.h"
#include "platform/codepage.h"
#include "tests/common/export/header/header_records_fixture.h"

namespace {

using header_records_test::golden;
using header_records_test::HeaderRecords;
using common::exports::FormatPage;

// Each of the first five entries names its own number, so the text at the start of a file shows
// which entry it was made from. The customer entry AVK[12] starts empty, which keeps the K line
// out.
class DatanormHeader : public HeaderRecords {
 protected:
  DatanormHeader() {
    state.page = FormatPage::Datanorm;
    for (int n = 1; n <= 5; ++n) state.AVK[n - 1] = "Datei " + std::to_string(n);
    state.AVK[5] = "(c) Planungsbüro Süd";
    state.AVK[12] = "";
  }
};

TEST_F(DatanormHeader, ThePositionsFileHeaderIsTheGoldenOneAndReadsBack) {
  choose(1, {2});
  state.AVK[0] = "Leistungspositionen Elektroinstallation des Neubaus Halle 3.";
  // The outer blanks must go before the text is cut: the field keeps 35 characters and ends in
  // "alle Rec".
  state.AVK[5] = "  (c) Planungsbüro Süd GmbH, alle Rechte vorbehalten  ";
  state.AVK[12] = " 4711 ";
  EXPECT_TRUE(run());
  const std::string bytes = bytesOf(1);
  EXPECT_EQ(bytes, golden("datanorm4/positions"));

  // The fixed record is 128 bytes without its line end. It is cut as code page 850, where a
  // character is one byte, and converted afterwards; cutting UTF-8 could split the "ü".
  const common::StringList fields =
      common::norm::datanorm::catalogue::fixedHeader(platform::toUtf8(bytes.substr(0, 128), platform::CodePage::Cp850));
  EXPECT_EQ(fields[2], "040819");
  EXPECT_EQ(fields[3], "Leistungspositionen Elektroinstallation ");
  EXPECT_EQ(fields[4], "des Neubaus Halle 3.                    ");
  EXPECT_EQ(fields[5], "(c) Planungsbüro Süd GmbH, alle Rec");
  EXPECT_EQ(fields[6], "04");
  EXPECT_EQ(fields[7], "EUR");
  EXPECT_EQ(common::norm::datanorm::catalogue::headerDate(fields[2]), "20190804");
}

TEST_F(DatanormHeader, WhichFilesGetWhichLines) {
  const struct {
    std::initializer_list<int> boxes;
    const char* customer;
    std::array<const char*, 5> infos;  // the information text each file starts with; "" no header
  } cases[] = {
      {{1, 2, 3, 4, 5, 6}, "", {"Datei 1", "Datei 2", "Datei 3", "", "Datei 5"}},
      {{2, 3, 4, 5, 6}, "", {"Datei 1", "", "", "", ""}},
      {{1, 3, 6}, "K1", {"", "Datei 2", "", "", "Datei 5"}},
  };
  for (const auto& c : cases) {
    // choose only sets flags, so the boxes of the case before must be cleared here.
    state.LCHECKBOX.assign(26, false);
    choose(1, c.boxes);
    state.AVK[12] = c.customer;
    EXPECT_TRUE(run());
    // The first two cases differ only in box 1: without it, file 1 alone gets a header. The third
    // leaves out box 2, and file 1 stays empty while boxes 3 and 6 still serve files 2 and 5.
    for (int file = 1; file <= 5; ++file) {
      const std::string info = c.infos[static_cast<std::size_t>(file - 1)];
      const std::string bytes = bytesOf(file);
      if (info.empty()) {
        EXPECT_EQ(bytes, "") << file;
        continue;
      }
      EXPECT_EQ(bytes.substr(0, 8), "V 040819") << file;
      EXPECT_EQ(bytes.substr(8, info.size()), info) << file;
      // Offset 123 follows from the field widths 8 + 40 + 40 + 35; the line end closes the record
      // at 130, where the customer line may follow.
      EXPECT_EQ(bytes.substr(123, 7), "04EUR\r\n") << file;
      EXPECT_EQ(bytes.substr(130), *c.customer ? "K;;K1; ;\r\n" : "") << file;
    }
  }
}

TEST_F(DatanormHeader, WithoutTheVariantNothingIsWritten) {
  state.LCHECKBOX.assign(26, true);
  EXPECT_TRUE(run());
  for (int file = 1; file <= 5; ++file) EXPECT_EQ(bytesOf(file), "") << file;
}

}  // namespace
