/*
 * Appends the bill rows to one string in memory, in the order of the heading's eight columns.
 */
#include "basic/view/bill_csv.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace basic {

std::string billCsvText(const std::vector<BillRow>& rows, std::string_view startGHKZ, bool alternative) {
  if (rows.empty()) return {};
  constexpr const char* kCrLf = "\r\n";
  std::string text = std::string("Menge;Art.Nummer;Bezeichnung1;Bezeichnung2;Preis/PEH;Preis/Menge;AE/PEH;AE/Menge") + kCrLf;
  for (const BillRow& row : rows) {
    // The fields must follow the heading: elPreisM and eAe60 belong under the PEH columns, elPreis
    // and eAe60s under the Menge columns.
    text += common::str(row.menge, 8, 2) + ";" + billArticleNumber(row, startGHKZ, alternative) + ";" +
            common::alltrim(row.elBez) + ";" + common::alltrim(row.elTyp) + ";" + common::str(row.elPreisM, 11, 2) +
            ";" + common::str(row.elPreis, 11, 2) + ";" + common::numberText(row.eAe60, 2) + ";" +
            common::numberText(row.eAe60s, 2) + kCrLf;
  }
  return text + kCrLf;
}

}  // namespace basic
