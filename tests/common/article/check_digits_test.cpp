// The check-digit calculator's rules and the GTIN export of the catalogue positions.
#include "common/article/check_digits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/strings/number_helpers.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"

namespace {

using common::article::CheckDigitInput;

// A number counts as complete with 7 or 12 digits. An incomplete start clears the result, and two
// complete numbers of different length change nothing. The same pair can differ by the field
// edited: "9010210" with an empty end computes after a change of the start but clears after a
// change of the end.
TEST(CheckDigits, InputRule) {
  const struct {
    bool startChanged;
    const char* start;
    const char* end;
    CheckDigitInput expected;
  } cases[] = {
      {true, "9", "", CheckDigitInput::Clear},
      {true, "901021", "", CheckDigitInput::Clear},
      {true, "9010210", "", CheckDigitInput::Compute},
      {true, "90102101", "", CheckDigitInput::Clear},
      {true, "400638133393", "", CheckDigitInput::Compute},
      {true, "9010210", "9010212", CheckDigitInput::Compute},
      {true, "9010210", "400638133393", CheckDigitInput::Nothing},
      {false, "9010210", "9010212", CheckDigitInput::Compute},
      {false, "9010210", "400638133393", CheckDigitInput::Nothing},
      {false, "9010210", "", CheckDigitInput::Clear},
      {false, "9010210", "90102", CheckDigitInput::Clear},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::article::checkDigitInput(c.startChanged, c.start, c.end), c.expected) << c.start << " " << c.end;
  }
}

TEST(CheckDigits, SingleNumbersAndRanges) {
  // From the right the digits weigh 3, 1, 3 and so on. For 9010210 that is 27 + 0 + 3 + 0 + 6 + 1
  // + 0 = 37, and 3 are missing to the next ten. A single number returns its digit in digit and
  // leaves lines empty.
  const auto single = common::article::RECHNE("9010210", "");
  EXPECT_EQ(single.digit, "3");
  EXPECT_TRUE(single.lines.empty());
  EXPECT_EQ(single.info, "1 Prüfziffern generiert !\r\nGeben Sie die Zahlenfolgen 7 oder 12 stellig ein.");
  EXPECT_EQ(common::article::RECHNE("400638133393", "").digit, "1");

  const auto three = common::article::RECHNE("9010210", "9010212");
  // 9010211 sums to 40, already a full ten, so its digit is 0 and not 10.
  EXPECT_EQ(three.lines, (std::vector<std::string>{"9010210 3", "9010211 0", "9010212 7"}));
  EXPECT_TRUE(three.info.starts_with("3 Prüfziffern generiert !"));

  // The limit applies to the difference of the two numbers, while both ends are listed: a
  // difference of 200 still passes and gives 201 lines, 201 is refused. An end equal to the start
  // is refused as well.
  const struct {
    const char* end;
    std::size_t lines;
    const char* info;
  } ranges[] = {
      {"9010210", 0, "der Nummernkreis ist null oder negativ !"},
      {"9010209", 0, "der Nummernkreis ist null oder negativ !"},
      {"9010410", 201, "201 Prüfziffern generiert !\r\nGeben Sie die Zahlenfolgen 7 oder 12 stellig ein."},
      {"9010411", 0, "mehr als 200 EAN, verringern Sie den Nummernkreis !"},
  };
  for (const auto& r : ranges) {
    const auto result = common::article::RECHNE("9010210", r.end);
    EXPECT_EQ(result.lines.size(), r.lines) << r.end;
    EXPECT_EQ(result.info, r.info) << r.end;
    EXPECT_EQ(result.computed, r.lines > 0) << r.end;
  }
  const auto carried = common::article::RECHNE("9010950", "9011050");
  ASSERT_EQ(carried.lines.size(), 101u);
  EXPECT_EQ(carried.lines.front(), "9010950 8");
  EXPECT_EQ(carried.lines[50], "9011000 " + std::string(1, common::PRUEFZIFFER("9011000").back()));
  EXPECT_EQ(carried.lines.back(), "9011050 4");
}

// A progress that sets the cancel flag at a given record.
struct CancellingProgress final : common::Progress {
  common::Context* context = nullptr;
  // The default of -1 matches no record count, so a test that does not set it runs to the end.
  long cancelAt = -1;
  void start(long, const std::string& text) override { started = text; }
  void setPosition(long done) override {
    if (done == cancelAt) context->cancel = true;
  }
  void setText(const std::string&) override {}
  // This stays false, so the context's cancel flag is what ends the export.
  bool cancelled() const override { return false; }
  void finish() override {}
  std::string started;
};

// An empty search result means that no program holds the file, so the export may write it.
struct NoHolder final : common::OpenFileProbe {
  platform::OpenFileSearch search(const std::filesystem::path&) override { return {}; }
  void tone(int, int) override {}
};

class GtinExport : public ::testing::Test {
 protected:
  GtinExport() {
    std::filesystem::create_directories(t.dir.path() / "temp");
    context.folders.temp = t.dir.path() / "temp";
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data/");
    // setPosition() writes through this pointer, so it must be set before a test chooses a record
    // to cancel at.
    progress.context = &context;
  }
  std::string written() {
    // Binary mode keeps the line ends as written, so the \r\n in the expected texts is really
    // compared.
    std::ifstream in(context.folders.temp / "LPosGTIN.CSV", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  CancellingProgress progress;
  NoHolder probe;
};

TEST_F(GtinExport, EveryPositionInNumberOrder) {
  {
    common::TableObject qor = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
    // With INPOS open the appended position also enters the index that gives the number order. The
    // block closes the table before the export opens it.
    ASSERT_TRUE(common::openOrders(t.prompter, *qor, {"INPOS"}));
    ASSERT_TRUE(qor->appendBlank().isOk());
    ASSERT_TRUE(qor->putString("LPOSNR", "01.02.10").isOk());
    ASSERT_TRUE(common::CLOSE_SERVER(t.prompter, qor));
  }
  const auto file = common::article::PSHLPOS(t.prompter, context, probe, progress);
  ASSERT_TRUE(file);
  // For 01.02.10 the points are dropped and a 9 is put in front, giving 9010210, and the check
  // digit 3 completes 90102103. The positions with five digits in the last part get an empty GTIN
  // field but keep their line.
  EXPECT_EQ(written(),
            "LPos-Nr;GTIN\r\n 01.01.00010;\r\n 01.01.00020;\r\n 01.02.00010;\r\n 01.02.10;90102103\r\n"
            " 02.01.00010;\r\n 02.01.00020;\r\n");
  EXPECT_EQ(progress.started, "Erzeuge GTIN-CSV-Datei");
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(GtinExport, ACancelEndsTheFileWithItsNotice) {
  // The flag is set when record 3 is reported, before its line is written, so two positions
  // remain. The export still returns its file, ending with the notice.
  progress.cancelAt = 3;
  ASSERT_TRUE(common::article::PSHLPOS(t.prompter, context, probe, progress));
  EXPECT_EQ(written(),
            "LPos-Nr;GTIN\r\n 01.01.00010;\r\n 01.01.00020;\r\n\r\nAusgabe wurde durch den Benutzer abgebrochen !\r\n");
}

// The empty table is noticed before the file is created, so there is one message and not even a
// file with headings.
TEST_F(GtinExport, AnEmptyCatalogueWritesNoFile) {
  {
    common::TableObject qor = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF", false);
    ASSERT_TRUE(qor->zap().isOk());
    ASSERT_TRUE(common::CLOSE_SERVER(t.prompter, qor));
  }
  EXPECT_FALSE(common::article::PSHLPOS(t.prompter, context, probe, progress));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text, "Es sind noch keine Leistungspositionen eingelesen !");
  EXPECT_FALSE(std::filesystem::exists(context.folders.temp / "LPosGTIN.CSV"));
}

}  // namespace
