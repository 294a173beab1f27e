// The 2000 writers' golden files read back by the catalogue import of the same format into an empty data
// folder: what the format carries comes back as the project had it. Known differences: an empty unit comes
// back as "01"; GRUND is read only from a P record of 6 fields; the wage group of "2000 D" is not read (the
// import takes 2000A and 2000C only).
#include "common/import/catalogue/eldanorm2000_import.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "tests/common/import/norm2000_read_back.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/common/norm/norm2000_project.h"

namespace testing_support {
namespace {

using common::import::K_RIRE2000;
using Rows = std::vector<std::vector<std::string>>;

const std::filesystem::path kGolden = std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden/zvehnorm2000";

class Norm2000RoundTrip : public NormImportTest {};

TEST_F(Norm2000RoundTrip, PositionsBillTimesAndReferencesComeBack) {
  struct Case {
    std::string file;
    bool industrialMinutes;  // the file's times are of 100 minutes an hour, its links by supplier number
  } cases[] = {{"positions_2000A_bill.ZVEHNORM.001", false},
               {"positions_2000C_bill_supplier_links_ansi.ZVEHNORM.001", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    freshFolder(c.file);
    ASSERT_TRUE(K_RIRE2000(context, host, kGolden / c.file));

    Rows lines, references, times;
    for (const auto& p : norm2000_project::positions()) {
      const std::string number = common::alltrim(p.number);
      for (const auto& row : p.bill) {
        lines.push_back({number, row.reference, decimals(row.quantity, 2)});
        times.push_back({row.reference, decimals(c.industrialMinutes ? row.industrialMinutes : row.minutes, 3)});
        references.push_back({row.reference, c.industrialMinutes ? "3" : row.linkKind,
                              c.industrialMinutes ? (row.supplier == "RIRE" ? "" : "QOR") + row.reference.substr(1, 6)
                                                  : common::rtrim(row.linkNumber)});
      }
    }
    EXPECT_EQ(rows("QOR.DBF", kPositionFields), positionsReadBack());
    const Rows weights = rows("QOR.DBF", {"ROHGEW1", "ROHGEW2", "ROHKORR1"});
    EXPECT_EQ(common::val(weights[0][0]), 1.5);
    EXPECT_EQ(common::val(weights[0][1]), 300);
    EXPECT_EQ(weights[0][2], c.industrialMinutes ? "2,5" : "");
    EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "NUMMER", "MENGE"}), lines);
    EXPECT_EQ(rows("BAUZEIT.DBF", {"NUMMER", c.industrialMinutes ? "AE100" : "AE60"}), times);
    EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "SCHALTER", "ART_NUM"}), references);
    EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), (Rows{{"01", "Installation"}, {"01.01", "Leitungen, Kabel"}}));
    EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), (Rows{{"CU", "150"}}));
    EXPECT_EQ(t.prompter.messages().size(), 1u);  // the end box only
  }
}

// The article file after the positions file that references its articles. Known differences: the "T"
// records of kind 6 are a kind the import does not know (its question answered No); H field 18 (the first
// characters of the wholesaler number) goes into VPA; only the date of the last price record is kept; an
// article written with the prefix "QOR" is not found among references written without it.
TEST_F(Norm2000RoundTrip, ArticlesAndTheirRawMaterialComeBack) {
  ASSERT_TRUE(K_RIRE2000(context, host, kGolden / "positions_2000A_bill.ZVEHNORM.001"));
  t.prompter.clear();
  host.reset();
  t.prompter.answer(false);
  EXPECT_TRUE(common::import::K_ELDA2000(context, host,
                                         std::filesystem::path(QOR_FIXTURES_DIR) /
                                             "norm/golden/eldanorm2000/articles_2000A_links_both_prices.ELDANORM.001",
                                         common::Date::fromYmd(2026, 3, 2)));
  const norm2000_project::el::Article a = *norm2000_project::article(norm2000_project::pool()[1]);
  EXPECT_EQ(rows("ELDANORM.DBF", {"EAN", "HSN", "GHN", "BZ1", "BZ2", "TYP", "HNAME", "HKUERZ", "VMG", "MGE", "GEW",
                                  "PKZ", "PRS", "LPKZ", "LPRS", "WAEHRUNG", "PEH", "RKZ", "DAT"}),
            (Rows{{a.EAN, a.HSN, a.GHN, a.BZ1, a.BZ2, a.TYP, a.HNAME, a.HKUERZ, a.VMG, a.MGE, a.GEW, a.PKZ, a.PRS, a.LPKZ,
                   a.LPRS, a.WAEHRUNG, a.PEH, a.RKZ, a.DAT.compact()}}));
  const Rows raw = rows("Z_DATEN.DBF", {"RA1", "RG1", "RB1", "RA2", "RG2", "RB2", "RA3"});
  const auto& slots = *a.raw;
  EXPECT_EQ(raw, (Rows{{slots[0].kind, slots[0].weight, slots[0].basis, slots[1].kind, slots[1].weight,
                        slots[1].basis, ""}}));
  ASSERT_FALSE(host.log.empty());
  EXPECT_NE(host.log[0].text.find("QORGH-4711 ist nicht in der Referenz-Datei vorhanden!"), std::string::npos);
}

}  // namespace
}  // namespace testing_support
