// The project of the 2000 writers' golden files: two positions (the first with pre-text, long text, two raw
// materials and a bill of three lines, the second without texts), the run's article pool of that bill and
// two of its three articles (the third is not found).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/export/header/header_data.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/zvehnorm2000_writer.h"

namespace norm2000_project {

namespace zv = common::norm::zvehnorm2000;
namespace el = common::norm::eldanorm2000;

// Every line written, as text without its CR LF, and a refusal from the given line on.
struct Lines final : common::norm::LineOutput {
  bool write(std::string_view line, bool) override {
    // Counts from 1: refuseFrom = 1 refuses the first line, and 3 lets two through. A refused line
    // is not stored, so the count stands still and later lines are refused as well.
    if (lines.size() + 1 >= refuseFrom) return false;
    // The last two characters go without a look at them, so a line must arrive with its CR LF.
    lines.push_back(std::string(line.substr(0, line.size() - 2)));
    return true;
  }
  std::vector<std::string> lines;
  std::size_t refuseFrom = SIZE_MAX;
};

inline common::norm::NormHeader header(bool ansi = false) {
  common::norm::NormHeader header;
  header.entries = common::exports::headerEntries(common::exports::LESVKSTANDARD());
  // Only the font, system and character set entries are replaced; the rest stays as the standard
  // list has it.
  if (ansi) {
    header.entries[13] = "ARIAL";
    header.entries[14] = "W";
    header.entries[15] = "ANSI";
  }
  header.creationDate = "04082019";
  header.catalogueYear = 2025;
  // Only the first quotation is filled, the same "150" that the golden test puts into its
  // quotation record.
  header.quotations = {"150", "", "", ""};
  return header;
}

inline std::vector<zv::Position> positions() {
  zv::Position first;
  // Padded with blanks here, but not in the second position, so the writer meets both forms.
  first.number = "01.01.0010    ";
  first.iln = "4399901";
  first.running = "001";
  first.unit = "  ";
  first.wageGroup = "03";
  first.minutes = 45;
  first.material = 12.5;
  first.base = 0.75;
  // The third slot has figures but no name and does not count as a raw material, which leaves CU
  // and PB.
  first.slots = {{{"CU", " 1.500", "2,50"}, {"PB", "300", ""}, {"", "99", "1"}, {"", "", ""}}};
  first.info = "NYM-J 3x1,5\r\nauf Putz ";
  first.shortText = "Mantelleitung NYM-J 3x1,5 mm²";
  first.preText = "Vorbemerkung für alle Leitungen";
  first.longText = "Mantelleitung verlegen.\r\n\r\nInklusive Befestigung\r\n";
  // The last two figures of a line are the same time on two scales, 60 to 100: 2.5 * 100 / 60 =
  // 4.17. The third line has zero for both. The first article number carries trailing blanks that
  // its pool row does not have.
  first.bill = {{"RIRE", "K1234567", "1", "4012345000011  ", 10, 2.5, 4.17},
                {"ELEK", "K2345678", "3", "GH-4711", 1.5, 1, 1.67},
                {"RIRE", "K3456789", "1", "4012345000028", 2, 0, 0}};
  zv::Position second;
  second.number = "01.01.0020";
  second.iln = "4399901";
  second.running = "001";
  second.unit = "13";
  second.minutes = 30;
  return {first, second};
}

inline zv::PositionOptions positionOptions() {
  zv::PositionOptions options;
  // AL is quoted although no position uses it, and the last place stays empty.
  options.quotations = {{{"CU", "150"}, {"AL", "250"}, {"PB", "80"}, {"", ""}}};
  return options;
}

// GRUPPEN.DBF: the chapter "01" and the group "01.01".
inline std::optional<std::string> groupName(const std::string& key) {
  // Keys are five characters long, so the chapter "01" needs three blanks to be found. One name
  // has blanks around it and the other a semicolon, the character that separates fields in a
  // record.
  static const std::map<std::string, std::string> names{{"01   ", " Installation "}, {"01.01", "Leitungen; Kabel"}};
  const auto found = names.find(key);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

// VERGLEICH.DBF in its order GH_KZ + NUM.
inline std::vector<zv::PoolRow> pool() {
  // Sorted by supplier and then number, so ELEK comes before the RIRE rows although the bill
  // starts with RIRE. The rows are handed over in this order.
  return {{"ELEK", "K2345678", "3", "GH-4711", 1, 1.67},
          {"RIRE", "K1234567", "1", "4012345000011", 2.5, 4.17},
          {"RIRE", "K3456789", "1", "4012345000028", 0, 0}};
}

inline std::optional<el::Article> article(const zv::PoolRow& row) {
  el::Article a;
  // The reference alone decides, the supplier is not compared. K3456789 matches neither branch and
  // ends at the nullopt below.
  if (row.reference == "K2345678") {
    a.EAN = "4012345000035";
    a.HSN = "A-100";
    a.GHN = "GH-4711";
    a.BZ1 = "Abzweigdose für Aufputz";
    a.HNAME = "Demo-Hersteller";
    a.HKUERZ = "DEMO";
    a.VMG = "00010";
    a.MGE = "01";
    a.GEW = "0";
    // Ends in a line break, which must not split the record it goes into.
    a.URL = "https://example.org/a100\r\n";
    // This article has PFLEGELP and the other one PFLEGEEP, so each leaves one of the two dates
    // unset.
    a.PFLEGELP = common::Date::fromYmd(2019, 7, 1);
    a.DAT = common::Date::fromYmd(2019, 6, 1);
    a.PKZ = "0";
    a.PRS = "12345";
    a.LPKZ = "0";
    a.LPRS = "15000";
    a.PEH = "1";
    a.RKZ = "0";
    a.GH_KZ = "ELEK";
    return a;
  }
  if (row.reference == "K1234567") {
    a.EAN = "4012345000011";
    a.HSN = "NYM-3x1,5";
    a.GHN = "1234567";
    a.BZ1 = "Mantelleitung NYM-J";
    a.BZ2 = "3x1,5 mm²";
    a.TYP = "NYM-J";
    a.HNAME = "Demo-Kabel";
    a.HKUERZ = "DK";
    a.VMG = "100";
    a.MGE = "13";
    a.GEW = "45";
    a.INFOLANG = "Für Innenräume; trocken";
    a.PFLEGEEP = common::Date::fromYmd(2019, 8, 1);
    a.DAT = common::Date::fromYmd(2019, 6, 1);
    a.PKZ = "4";
    a.PRS = "8560";
    a.LPKZ = "2";
    a.LPRS = "9900";
    a.WAEHRUNG = "EUR";
    a.PEH = "3";
    a.RKZ = "1";
    a.GH_KZ = "RIRE";
    // Two filled slots, one with the code "00" and one entirely empty.
    a.raw = {{{"01", "43", "150"}, {"03", "5", "80"}, {"00", "1", "1"}, {"", "", ""}}};
    return a;
  }
  return std::nullopt;
}

}  // namespace norm2000_project
