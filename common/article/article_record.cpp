/*
 * Copies the current article record into plain strings and finds the raw-material record belonging
 * to it. The result of readArticleRecord is the input of findRawMaterial, which joins three of its
 * fields into a seek key; trimming the values on reading would break that key.
 */
#include "common/article/article_record.h"

#include "common/tables/table_fields.h"

namespace common::article {
namespace {

std::string dateText(const dbf::Table& table, std::string_view name) {
  std::string date;
  // A failed read gives an empty string, whatever getDate may have left in date.
  return table.getDate(name, date) ? date : std::string();
}

}  // namespace

ArticleRecord readArticleRecord(const dbf::Table& a) {
  ArticleRecord r;
  r.GH_KZ = fieldText(a, "GH_KZ");
  r.GHN = fieldText(a, "GHN");
  r.EAN = fieldText(a, "EAN");
  r.HSN = fieldText(a, "HSN");
  r.BZ1 = fieldText(a, "BZ1");
  r.BZ2 = fieldText(a, "BZ2");
  r.TYP = fieldText(a, "TYP");
  r.HNAME = fieldText(a, "HNAME");
  r.VMG = fieldText(a, "VMG");
  r.VPA = fieldText(a, "VPA");
  r.MGE = fieldText(a, "MGE");
  r.PEH = fieldText(a, "PEH");
  r.PKZ = fieldText(a, "PKZ");
  r.LPKZ = fieldText(a, "LPKZ");
  r.PRS = fieldText(a, "PRS");
  r.LPRS = fieldText(a, "LPRS");
  r.EPRS = fieldText(a, "EPRS");
  r.RBS = fieldText(a, "RBS");
  r.ERBS = fieldText(a, "ERBS");
  r.WAEHRUNG = fieldText(a, "WAEHRUNG");
  r.DAT = dateText(a, "DAT");
  r.PFLEGEEP = dateText(a, "PFLEGEEP");
  r.PFLEGELP = dateText(a, "PFLEGELP");
  r.RKZ = fieldText(a, "RKZ");
  r.KP_Z = fieldText(a, "KP_Z");
  r.KP_NR = fieldText(a, "KP_NR");
  r.INFOLANG = fieldText(a, "INFOLANG");
  r.URL = fieldText(a, "URL");
  return r;
}

std::optional<ArticleRawMaterial> findRawMaterial(dbf::Table* rawData, const ArticleRecord& article) {
  // The parts keep their padding so that each starts at its fixed place: a GH_KZ of "AB"
  // contributes "AB" and two blanks.
  if (!seekKey(rawData, article.GH_KZ + article.KP_Z + article.KP_NR)) return std::nullopt;
  ArticleRawMaterial found;
  found.recno = rawData->recno();
  for (std::size_t n = 0; n < found.slotData.size(); ++n) {
    // The fields count from 1, the array from 0: n = 3 reads RA4, RG4 and RB4.
    const std::string number = std::to_string(n + 1);
    found.slotData[n] = {fieldText(*rawData, "RA" + number), fieldText(*rawData, "RG" + number),
                      fieldText(*rawData, "RB" + number)};
  }
  return found;
}

}  // namespace common::article
