/*
 * Lists and changes raw-material quotations in the settings object the caller passes in. Rows
 * count from 1 for callers and from 0 in the vectors, so each function shifts by one.
 */
#include "common/article/daily_quotation.h"

#include "common/strings/string_utils.h"

namespace common::article {

std::vector<QuotationKind> quotationKinds(const RawMaterials& materials) {
  std::vector<QuotationKind> kinds;
  for (std::size_t i = 0; i < materials.basis.size(); ++i) {
    // Empty rows are left out but still counted: entries at indexes 0 and 2 give rows 1 and 3.
    if (!materials.basis[i].kind.empty()) kinds.push_back({materials.basis[i].kind, static_cast<int>(i) + 1});
  }
  return kinds;
}

std::string quotationText(const RawMaterials& materials, int row) {
  if (row < 1 || row > static_cast<int>(materials.quotations.size())) return {};
  return trimmedNumberText(materials.quotations[static_cast<std::size_t>(row) - 1].quotation);
}

std::optional<int> takeOverQuotation(RawMaterials& materials, std::string_view kind, double quotation) {
  for (std::size_t i = 0; i < materials.quotations.size(); ++i) {
    if (materials.quotations[i].kind == kind) {
      materials.quotations[i].quotation = quotation;
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

}  // namespace common::article
