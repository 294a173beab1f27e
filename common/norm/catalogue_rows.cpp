/*
 * Numbers the text lines of a position and picks the number by which a supplier knows an article.
 * linkNumber() asks ownSupplier() whether the catalogue reference or the wholesaler number counts.
 */
#include "common/norm/catalogue_rows.h"

#include "common/strings/text.h"

namespace common::norm {

std::vector<TextLine> textLines(const std::vector<std::string>& preText, const std::vector<std::string>& longText,
                                char preTextKind) {
  std::vector<TextLine> lines;
  const auto add = [&lines](char kind, const std::string& line) {
    lines.push_back({kind, static_cast<int>(lines.size()) + 1, rtrim(line)});
  };
  for (const std::string& line : preText) add(preTextKind, line);
  for (const std::string& line : longText) add('1', line);
  return lines;
}

// Compared with all four characters, so "DXL" without its trailing blank is not recognised.
bool ownSupplier(std::string_view supplier) { return supplier == "RIRE" || supplier == "DXL "; }

std::string ownArticleNumber(std::string_view reference, std::string_view linkNumber) {
  const std::string trimmed = alltrim(reference);
  // Width is measured after trimming: A1234567 has eight characters and gives 123456.
  return trimmed.size() > kCatalogueReferenceWidth ? alltrim(linkNumber) : substr(trimmed, 2, 6);
}

std::string linkNumber(const PoolRow& row, std::string_view wholesalerNumber, std::string_view supplier) {
  return ownSupplier(supplier) ? ownArticleNumber(row.number, wholesalerNumber) : alltrim(wholesalerNumber);
}

}  // namespace common::norm
