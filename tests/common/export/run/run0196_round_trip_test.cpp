// The fixture project written by the generation run as 01/96 with bill, all five files, then read back by
// our 01/96 readers (the catalogue import of the positions, material-link, time and reference files, the
// article import of the article file) into an empty data folder: what the format carries comes back.
// What it does not carry, or carries otherwise:
// - the positions: INFO without its line breaks and cut to 20 characters; each 40-column text line as a line
//   of its own with its padding (the writer sets no break marks), a closing line break of a text as an empty
//   line; raw-material weights as whole numbers; no unit, wage group, GRUND, short text, corrections, no
//   chapter and group names;
// - the bill lines as reference lines ("2") of their catalogue numbers; the times in hundredths of an hour
//   (1.00 minutes come back as 1.002); the references in the pool's order, by the article's GTIN;
// - the articles under the supplier chosen for the import; only the price chosen for the run (net here);
//   VMG as a number, a weight of 0 and an empty currency as empty.
#include <string>

#include "common/import/catalogue/eldanorm0196_import.h"
#include "common/import/catalogue/zvehnorm0196_import.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "tests/common/export/run/run_round_trip_fixture.h"

namespace round_trip_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The lines as the reader stores them: each padded to 40 columns and closed by CR LF.
std::string storedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += common::padr(line, 40) + "\r\n";
  return text;
}

class Run0196RoundTrip : public RunRoundTripTest {};

TEST_F(Run0196RoundTrip, WhatTheFormatCarriesComesBack) {
  makeSource("DATEN_2526");
  choose(2, {1, 2, 3, 4, 5, 6}, {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM.001"});
  state.displays.formatVersion = "0196";
  state.displays.recordKinds = "NHTMEC";
  state.displays.articleKinds = "ABZ";
  runAndFreshFolder("import");
  for (const char* file : {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004"}) {
    EXPECT_TRUE(common::import::K_RIRE0196(context, host, out() / file)) << file;
  }
  EXPECT_TRUE(common::import::K_ELDA0196(context, host, out() / "ELDANORM.001", common::Date::fromYmd(2026, 3, 2)));
  EXPECT_EQ(findings(), std::vector<std::string>{});

  const auto positions = norm2000_project::positions();
  const auto& first = positions[0];
  const auto& second = positions[1];
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "ILN", "LFDNR", "AE", "MAT", "INFO", "NOTIZ", "PNOTIZ", "ROHART1", "ROHGEW1",
                             "ROHART2", "ROHGEW2"}),
            (Rows{{"01.01.0010", first.iln, first.running, "45.00", "12.50", "NYM-J 3x1,5auf Putz",
                   storedLines({first.preText}),
                   storedLines({"Mantelleitung verlegen.", "", "Inklusive Befestigung", ""}), "CU", "2", "PB", "300"},
                  {"01.01.0020", second.iln, second.running, "30.00", "0.00", "", "", "", "", "", "", ""}}));

  Rows lines, times, references;
  for (const auto& row : first.bill) {
    lines.push_back({"01.01.0010", "2", row.reference, common::numberText(row.quantity, 2, '.')});
  }
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "SCHALTER", "NUMMER", "MENGE"}), lines);
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "AE60", "AE100"}),
            (Rows{{"2", "K2345678", "1.002", "1.670"}, {"2", "K1234567", "2.502", "4.170"},
                  {"2", "K3456789", "0.000", "0.000"}}));
  for (const auto& row : norm2000_project::pool()) {
    references.push_back({row.reference, "1", sourceArticle(row)->EAN});
  }
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "SCHALTER", "ART_NUM"}), references);

  Rows articles;
  for (const auto& row : norm2000_project::pool()) {
    const auto a = *sourceArticle(row);
    articles.push_back({"RIRE", a.EAN, a.HSN, a.GHN, a.BZ1, a.BZ2, a.TYP, a.HNAME, a.DAT.compact(),
                        a.GEW == "0" ? "" : a.GEW, std::to_string(std::stoi("0" + a.VMG)), a.MGE, a.PEH, a.PRS, "",
                        a.WAEHRUNG, a.RKZ});
  }
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "EAN", "HSN", "GHN", "BZ1", "BZ2", "TYP", "HNAME", "DAT", "GEW", "VMG",
                                  "MGE", "PEH", "PRS", "LPRS", "WAEHRUNG", "RKZ"}),
            articles);
  const auto raw = *articleOf("K1234567").raw;
  EXPECT_EQ(rows("Z_DATEN.DBF", {"RA1", "RG1", "RB1", "RA2", "RG2", "RB2", "RA3"}),
            (Rows{{raw[0].kind, raw[0].weight, raw[0].basis, raw[1].kind, raw[1].weight, raw[1].basis, ""}}));
}

}  // namespace
}  // namespace round_trip_test
