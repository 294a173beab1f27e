// The fixture project written by the generation run as 2000 A and as 2000 C with bill, all three files,
// then read back by our 2000 readers (the catalogue import of the positions and reference files, the
// article import of the article file) into an empty data folder: what the format carries comes back.
// What it does not carry, or carries otherwise:
// - the positions: an empty unit comes back as "01", INFO without its line breaks, the long text without its
//   closing line break, ";" in a group name as ","; GRUND is read only from a P record of 6 fields;
// - the bill lines come back as reference lines ("2") of their catalogue numbers; the references in the
//   order of the positions file (the reference file's records, already present, are passed over) and by the
//   article's GTIN, which the run takes for every line without "Verknüpfungen über VUZE/GH";
// - the quotations of copper and aluminium only (the 2000 header has no others);
// - the articles under the supplier chosen for the import (the file holds no supplier); empty BZ2 and TYP as
//   "-"; VMG as a number ("00010" as "10", empty as "0"); a weight of 0 and RKZ "0" as empty; only the price
//   chosen for the run (net here), PKZ "0" as "4", and a net price whose flag is not "4" as a list price;
//   DAT is the date of the price record (PFLEGEEP of a net price where it is set).
#include "common/import/catalogue/eldanorm2000_import.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "tests/common/export/run/run_round_trip_fixture.h"
#include "tests/common/import/norm2000_read_back.h"

namespace round_trip_test {
namespace {

using testing_support::decimals;
using Rows = std::vector<std::vector<std::string>>;

// The fields of an article as the article file brings them back.
std::vector<std::string> articleBack(const norm2000_project::el::Article& a) {
  const auto dash = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
  const std::string flag = a.PKZ == "0" ? "4" : a.PKZ;
  const bool net = flag == "4";
  const common::Date date = a.PFLEGEEP.empty() ? a.DAT : a.PFLEGEEP;
  return {a.EAN, a.HSN, a.GHN, a.BZ1, dash(a.BZ2), dash(a.TYP), a.HNAME, std::to_string(std::stoi("0" + a.VMG)),
          a.MGE, a.GEW == "0" ? "" : a.GEW, net ? flag : "", net ? a.PRS : "", net ? "" : flag, net ? "" : a.PRS,
          a.WAEHRUNG.empty() ? "EUR" : a.WAEHRUNG, a.PEH, a.RKZ == "0" ? "" : a.RKZ, date.compact()};
}

class Run2000RoundTrip : public RunRoundTripTest {};

TEST_F(Run2000RoundTrip, WhatTheFormatCarriesComesBack) {
  struct Case {
    const char* name;
    std::initializer_list<int> boxes;
    std::string version;
    bool industrialMinutes;
  } cases[] = {{"2000 A", {1, 2, 5, 6, 16}, "2000A", false},
               {"2000 C, times of 100 minutes an hour", {1, 2, 5, 6, 9, 16, 23}, "2000C", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeSource(c.version + "/DATEN_2526");
    choose(1, c.boxes, {"ZVEHNORM.001", "", "", "ZVEHNORM.099", "ELDANORM.001"});
    state.displays.formatVersion = c.version;
    state.displays.recordKinds = "CIMPT";
    state.displays.articleKinds = "IHPZ";
    runAndFreshFolder(c.version + "/import");
    for (const char* file : {"ZVEHNORM.001", "ZVEHNORM.099"}) {
      EXPECT_TRUE(common::import::K_RIRE2000(context, host, out() / file)) << file;
    }
    EXPECT_TRUE(common::import::K_ELDA2000(context, host, out() / "ELDANORM.001", common::Date::fromYmd(2026, 3, 2)));
    EXPECT_EQ(findings(), std::vector<std::string>{});

    Rows lines, times, references, articles;
    for (const auto& p : norm2000_project::positions()) {
      const std::string number = common::alltrim(p.number);
      for (const auto& row : p.bill) {
        lines.push_back({number, "2", row.reference, decimals(row.quantity, 2)});
        times.push_back({row.reference, decimals(c.industrialMinutes ? row.industrialMinutes : row.minutes, 3)});
        references.push_back({row.reference, "1", articleOf(row.reference).EAN});
      }
    }
    EXPECT_EQ(rows("QOR.DBF", testing_support::kPositionFields), testing_support::positionsReadBack());
    const Rows weights = rows("QOR.DBF", {"ROHGEW1", "ROHGEW2", "ROHKORR1"});
    EXPECT_EQ(common::val(weights[0][0]), 1.5);
    EXPECT_EQ(common::val(weights[0][1]), 300);
    EXPECT_EQ(weights[0][2], c.industrialMinutes ? "2,5" : "") << "the correction is written from 2000 C on";
    EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "SCHALTER", "NUMMER", "MENGE"}), lines);
    EXPECT_EQ(rows("BAUZEIT.DBF", {"NUMMER", c.industrialMinutes ? "AE100" : "AE60"}), times);
    EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "SCHALTER", "ART_NUM"}), references);
    EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}), (Rows{{"01", "Installation"}, {"01.01", "Leitungen, Kabel"}}));
    EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), (Rows{{"CU", "150"}, {"AL", "250"}}));

    for (const auto& row : norm2000_project::pool()) articles.push_back(articleBack(*sourceArticle(row)));
    EXPECT_EQ(rows("ELDANORM.DBF", {"EAN", "HSN", "GHN", "BZ1", "BZ2", "TYP", "HNAME", "VMG", "MGE", "GEW", "PKZ",
                                    "PRS", "LPKZ", "LPRS", "WAEHRUNG", "PEH", "RKZ", "DAT"}),
              articles);
    const auto raw = *articleOf("K1234567").raw;
    EXPECT_EQ(rows("Z_DATEN.DBF", {"RA1", "RG1", "RB1", "RA2", "RG2", "RB2", "RA3"}),
              (Rows{{raw[0].kind, raw[0].weight, raw[0].basis, raw[1].kind, raw[1].weight, raw[1].basis, ""}}))
        << "a surcharge kind 00 is not written";
  }
}

// With "Verknüpfungen über VUZE/GH" the references carry the catalogue's own wholesaler numbers (characters
// 2 to 7 of the reference number), so the article file links only articles whose wholesaler numbers are
// those: here none, each told in the log.
TEST_F(Run2000RoundTrip, LinksByWholesalerNumberCarryTheCataloguesOwnNumbers) {
  makeSource("DATEN_2526");
  choose(1, {1, 2, 5, 6, 9, 12, 16, 23}, {"ZVEHNORM.001", "", "", "ZVEHNORM.099", "ELDANORM.001"});
  state.displays.formatVersion = "2000C";
  runAndFreshFolder("import");
  EXPECT_TRUE(common::import::K_RIRE2000(context, host, out() / "ZVEHNORM.001"));
  Rows references;
  const auto positions = norm2000_project::positions();
  for (const auto& row : positions[0].bill) {
    references.push_back({row.reference, "3", row.reference.substr(1, 6)});
  }
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "SCHALTER", "ART_NUM"}), references);
  EXPECT_TRUE(common::import::K_ELDA2000(context, host, out() / "ELDANORM.001", common::Date::fromYmd(2026, 3, 2)));
  EXPECT_EQ(count("ELDANORM.DBF"), 0u);
  const std::vector<std::string> told = findings();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0],
            " Eine Referenz zu RIRE01RIRE 1/3 4012345000035 / GH-4711 ist nicht in der Referenz-Datei vorhanden!");
}

}  // namespace
}  // namespace round_trip_test
