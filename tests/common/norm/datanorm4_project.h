// The rows of a small project of an 8-character catalogue as the DATANORM 4 records take them, and the four
// files of its file set built from them: positions, sets, times and articles (golden files under
// tests/fixtures/norm/golden/datanorm4/rows_oem and rows_ansi).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/norm/datanorm4_records.h"
#include "common/norm/datanorm_writer.h"
#include "common/norm/norm_file_writer.h"

namespace datanorm4_project {

namespace v4 = common::norm::datanorm::v4;

// The path rests on the macro QOR_FIXTURES_DIR, which the build has to define; inline lets several
// test files include this header and share one object.
inline const std::filesystem::path kGolden = std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden/datanorm4";

// The three rows differ on purpose in what they fill. The cable has a pre-text, a line break, a
// <B> hint block and one raw material; the second position uses all four raw-material slots; the
// socket has no short text, pre-text or wage group, but a semicolon in its long text. The golden
// files hold these texts, so a change here has to be made there too.
inline std::vector<v4::Position> positions() {
  std::vector<v4::Position> list(3);
  v4::Position& cable = list[0];
  cable.number = "01.01.10";
  cable.info = "NYM-J 3x1,5 mm² auf Putz verlegen";
  cable.shortText = "Mantelleitung NYM-J 3x1,5 mm² liefern und auf Putz verlegen; mit Nagelschellen";
  cable.preText = "Leitungen und Kabel liefern und fachgerecht verlegen.";
  cable.longText =
      "Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-204 liefern und auf Putz mit Nagelschellen "
      "befestigen.\r\n<B>Verlegung nach DIN VDE 0100-520.</B>";
  cable.unit = "13";
  cable.wageGroup = "01";
  cable.material = 0.95;
  cable.minutes = 2.7;
  cable.rawMaterials[0] = {"CU", "43"};
  v4::Position& heavy = list[1];
  heavy.number = "01.01.20";
  heavy.info = "NYY-J 5x16 mm² verlegen";
  heavy.shortText = "Kabel NYY-J 5x16 mm² liefern und verlegen.";
  heavy.longText = "Kabel NYY-J 5x16 mm² RM liefern und auf vorhandener Kabeltrasse verlegen.";
  heavy.unit = "13";
  heavy.wageGroup = "11";
  heavy.material = 18.1;
  heavy.minutes = 6.5;
  heavy.rawMaterials = {{{"CU", "768"}, {"AL", "120"}, {"PB", "90"}, {"AG", "1"}}};
  v4::Position& socket = list[2];
  socket.number = "02.01.10";
  socket.info = "Steckdose Schutzkontakt UP komplett";
  socket.longText = "Schutzkontakt-Steckdose; unter Putz, komplett mit Gerätedose.";
  socket.unit = "01";
  socket.material = 12.34;
  socket.minutes = 15;
  return list;
}

// The bill of each position (MATFIND.DBF rows: GH_KZ, M2, M4, M7) and the pool of the run (VERGLEICH.DBF in
// index order, with its minutes), and the articles of the pool.
struct BillRow {
  std::string supplier, reference, link;
  double quantity;
};
// Entry i is the bill of positions()[i]; fileSet() walks both lists with one index, so a new
// position needs an entry here as well. Supplier, reference and link repeat a row of pool(), which
// gives the set record the same article number as the article's own records. Article 100007 is in
// all three bills but only once in the pool.
inline std::vector<std::vector<BillRow>> bills() {
  return {{{"DXL ", "X1000010", "4012345000011", 1}, {"GH01", "100007", "N-00007", 4}},
          {{"DXL ", "X1000020", "4012345000028", 1}, {"GH01", "100007", "N-00007", 2}},
          {{"GH02", "100005", "4012345000059", 1}, {"GH01", "100007", "N-00007", 1}}};
}
struct PoolRow {
  std::string supplier, reference, link;
  // One time in two bases, related by 60 to 100: 1.5 in the first is 2.5 in the second. Both have
  // to be changed together.
  double minutes60, minutes100;
  common::norm::Article article;
  // Stays empty for an article without raw materials; otherwise unused slots of the four are left
  // blank.
  std::optional<std::array<common::norm::ArticleRawMaterial, 4>> raw;
};
// typ also fills hsn, and the packing is the same for all sample articles.
inline common::norm::Article article(const char* bz1, const char* typ, const char* ean, const char* unit,
                                     const char* priceUnit, const char* net, const char* list) {
  common::norm::Article a;
  a.bz1 = bz1;
  a.typ = typ;
  a.ean = ean;
  a.hsn = typ;
  a.unit = unit;
  a.priceUnit = priceUnit;
  a.netPrice = net;
  a.listPrice = list;
  a.packing = "100";
  return a;
}
inline std::vector<PoolRow> pool() {
  std::vector<PoolRow> rows;
  PoolRow cable{"DXL ", "X1000010", "4012345000011", 1.5, 2.5,
                article("NYM-J 3x1,5 mm²", "NYM-J 3X1,5", "4012345000011", "13", "3", "8560", "11900"), {}};
  // The flag and the raw-material slots are set together; rows without raw materials leave both
  // alone.
  cable.article.rawFlag = "1";
  cable.raw = std::array<common::norm::ArticleRawMaterial, 4>{{{"01", "43", "150"}, {}, {}, {}}};
  rows.push_back(cable);
  PoolRow heavy{"DXL ", "X1000020", "4012345000028", 3.6, 6,
                article("NYY-J 5x16 mm²", "NYY-J 5X16 RM", "4012345000028", "13", "3", "152000", "189000"), {}};
  heavy.article.rawFlag = "1";
  heavy.article.metaReference = "M-100020";
  // The third value of each slot repeats the quotation of that metal in positionOptions(): 150,
  // 230, 90 and 500.
  heavy.raw = std::array<common::norm::ArticleRawMaterial, 4>{
      {{"01", "768", "150"}, {"02", "120", "230"}, {"03", "90", "90"}, {"04", "1", "500"}}};
  rows.push_back(heavy);
  rows.push_back({"GH01", "100007", "N-00007", 0.3, 0.5,
                  article("Nagelschelle 7-10 mm", "NS 10", "4012345000073", "01", "3", "405", "540"), {}});
  rows.push_back({"GH02", "100005", "4012345000059", 4.8, 8,
                  article("Geräteverbindungsdose; tief", "GD 60", "4012345000059", "01", "2", "5049", "5940"), {}});
  return rows;
}

struct FileSet {
  // fileSet() fills these by position with the four header lines, so the order of the members
  // matters.
  std::string positions, sets, times, articles;
};

struct Variant {
  bool ansi = false;
  v4::PositionOptions position;
  v4::ArticleOptions article;
  bool qorPrefix = false;
};

inline v4::PositionOptions positionOptions() {
  v4::PositionOptions options;
  // Matches the length of the position numbers above, such as 01.01.10.
  options.catalogueNumberLength = 8;
  options.quotations = {{{"CU", "150"}, {"AL", "230"}, {"PB", "90"}, {"AG", "500"}}};
  return options;
}

// The variant with code-page conversion and every option clear, and the one without conversion and with the
// hints, word break, list price, 100-minute basis, change code, prefix and time in the article file.
inline Variant oemVariant() { return {false, positionOptions(), {}, false}; }
inline Variant ansiVariant() {
  Variant v{true, positionOptions(), {}, true};
  v.position.hints = v.position.wordBreak = true;
  // Set by position, so these values depend on the member order of ArticleOptions.
  v.article = {true, true, true, true};
  return v;
}

// Passed to articleNumber() for bill rows and pool rows alike, so both form their numbers by the
// same rule; one of the four pool rows belongs to this supplier.
inline constexpr const char* kChosenSupplier = "GH01";

// Starts each file with its header record, then fills positions and sets from the positions and
// their bills, and times and articles from the pool. The result is compared byte for byte, so the
// order of the rows and of the appends is part of what is tested.
inline FileSet fileSet(const Variant& v) {
  // Headers and records all pass through here once, which is where the variant's choice of
  // character set takes effect.
  const auto encode = [&v](const std::string& line) { return common::norm::encodedLine(line, v.ansi); };
  const auto header = [&](const char* text) {
    return encode(v4::headerRecord("19122026", text, "Demo-Daten"));
  };
  FileSet files{header("Leistungspositionen Demo"), header("Material-Verknüpfung Demo"),
                header("Bauzeit-Verknüpfung Demo"), header("Artikelstamm Demo")};
  const std::vector<v4::Position> list = positions();
  const std::vector<std::vector<BillRow>> bill = bills();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const v4::PositionRecords records = v4::positionRecords(list[i], v.position);
    // The text records of a position go in ahead of its other records.
    for (const std::string& line : records.texts) files.positions += encode(line);
    for (const std::string& line : records.records) files.positions += encode(line);
    for (std::size_t j = 0; j < bill[i].size(); ++j) {
      const BillRow& row = bill[i][j];
      const v4::ArticleNumber number =
          v4::articleNumber(row.supplier, row.reference, row.link, kChosenSupplier, v.qorPrefix);
      // The item number starts again at 1 for each position, hence j + 1.
      files.sets += encode(v4::setRecord(list[i].number, list[i].info, static_cast<int>(j + 1), number.number,
                                         row.quantity));
    }
  }
  for (const PoolRow& row : pool()) {
    const v4::ArticleNumber number = v4::articleNumber(row.supplier, row.reference, row.link, kChosenSupplier, v.qorPrefix);
    files.times += encode(v4::timeRecord(number.number, row.minutes60, row.minutes100, v.article.hundredMinutes));
    for (const std::string& line : v4::articleRecords(row.article, row.raw, number, v.article, row.minutes60,
                                                      row.minutes100)) {
      files.articles += encode(line);
    }
  }
  // The end mark is added once, after the last record and without encoding; the golden test
  // expects CR LF and then a single 0x1A at the end of each file.
  for (std::string* file : {&files.positions, &files.sets, &files.times, &files.articles}) {
    *file += common::norm::kEndMark;
  }
  return files;
}

}  // namespace datanorm4_project
