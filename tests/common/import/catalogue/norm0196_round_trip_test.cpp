// The 01/96 writer's golden files (tests/common/norm/norm_writer_fixture.h) read back by the catalogue
// import of the same format into an empty data folder: positions, texts, bill lines, times and references
// come back. Known differences: each 40-column text line comes back as a line of its own with its padding
// (the writer sets no break marks), INFO is cut to 20 characters, raw-material weights to whole numbers,
// a negative time as 0; an article's texts are cut to their columns, a missing price date comes back as the
// day written and a missing net price as 0.
#include <algorithm>
#include <filesystem>

#include "common/import/catalogue/eldanorm0196_import.h"
#include "common/import/catalogue/zvehnorm0196_import.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/common/norm/norm_writer_fixture.h"

namespace testing_support {
namespace {

using common::import::K_RIRE0196;
using Rows = std::vector<std::vector<std::string>>;

const std::filesystem::path kGolden = std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden/zvehnorm0196";

class Norm0196RoundTrip : public NormImportTest {};

// The lines as the reader stores them: each padded to 40 columns and closed by CR LF.
std::string storedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += common::padr(line, 40) + "\r\n";
  return text;
}

TEST_F(Norm0196RoundTrip, PositionsBillTimesReferencesAndArticlesComeBack) {
  const std::filesystem::path file = t.dir / "ZVEHNORM.001";
  std::filesystem::copy_file(kGolden / "positions", file);
  ASSERT_TRUE(K_RIRE0196(context, host, file));
  for (const auto& m : t.prompter.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
  using norm_writer_test::kLongText;
  using norm_writer_test::kPreText;
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ILN", "LFDNR", "AE", "MAT", "INFO", "NOTIZ", "PNOTIZ", "ROHART1", "ROHGEW1",
                             "ROHART2", "ROHGEW2"}),
            (Rows{{"01.01.0010", "4399901", "001", "12.50", "3.46", "Mantelleitung NYM-J", storedLines(kPreText),
                   storedLines(kLongText), "CU", "85", "PB", "13"},
                  {"01.01.0020", "4399901", "001", "0.50", "1234.01", "Abzweigdose", storedLines(kPreText), "", "AL",
                   "7", "", ""},
                  {"01.02.0030", "4399901", "002", "1000.00", "0.00", "", "", "", "", "", "", ""}}));
  for (const char* name : {"material_links", "construction_times", "references"}) {
    const std::filesystem::path part = t.dir / (std::string("ZVEHNORM.") + name);
    std::filesystem::copy_file(kGolden / name, part);
    t.prompter.clear();
    EXPECT_TRUE(K_RIRE0196(context, host, part)) << name;
    for (const auto& m : t.prompter.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
  }
  Rows lines;
  const std::vector<common::norm::BillLine> bill = norm_writer_test::billLines();
  for (const auto& [number, count] : {std::pair{"01.01.0010", 4}, std::pair{"01.01.0020", 5}}) {
    for (int i = 0; i < count; ++i) {
      const auto& line = bill[static_cast<std::size_t>(i)];
      lines.push_back({number, "2", line.article, common::numberText(line.quantity, 2, '.')});
    }
  }
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "SCHALTER", "NUMMER", "MENGE"}), lines);
  Rows times, references;
  for (const auto& row : norm_writer_test::pool()) {
    const double minutes = std::max(row.minutes, 0.0);
    times.push_back(
        {"2", row.number, common::numberText(minutes, 3, '.'), common::numberText(minutes / 0.6, 3, '.')});
    references.push_back({row.number, row.linkKind, row.linkNumber});
  }
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "AE60", "AE100"}), times);
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "SCHALTER", "ART_NUM"}), references);

  const std::filesystem::path articles = t.dir / "ELDANORM.001";
  std::filesystem::copy_file(std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden/eldanorm0196/articles", articles);
  t.prompter.clear();
  EXPECT_TRUE(common::import::K_ELDA0196(context, host, articles, common::Date::fromYmd(2026, 12, 19)));
  for (const auto& m : t.prompter.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "EAN", "HSN", "GHN", "BZ1", "BZ2", "TYP", "HNAME", "DAT", "GEW", "VMG",
                                  "MGE", "PEH", "PRS", "LPRS", "WAEHRUNG", "RKZ"}),
            (Rows{{"GH01", "4012345000008", "NYM315", "1234567", "Mantelleitung NYM-J 3x1,5 m", "grau", "NYM-J",
                   "Kabelwerk", "20250301", "12", "100", "13", "3", "6200", "", "EUR", "1"},
                  {"GH01", "", "DOSE-80", "WN-0002", "Abzweigdose", "", "AP", "Dosenbau", "20261219", "", "1", "01",
                   "1", "0", "", "EUR", "0"}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"RA1", "RG1", "RB1", "RA2"}), (Rows{{"01", "42", "150", ""}}));
}

}  // namespace
}  // namespace testing_support
