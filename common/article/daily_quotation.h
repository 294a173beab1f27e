// The day's raw-material quotation changed for the rest of the program run (KUPFER_WND): the kinds offered,
// the quotation shown for one, and taking a new one over into the quotation list of the settings. The
// stored setting and ROHSTOFF.DBF are not touched. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/domain/raw_materials.h"

namespace common::article {

struct QuotationKind {
  std::string kind;
  int row = 0;  // 1 to 4: the row of the raw-material list
};

// The kinds of the non-empty rows of the raw-material list, in row order.
std::vector<QuotationKind> quotationKinds(const RawMaterials& materials);

// The quotation of row (1 to 4) as a number without leading blanks ("850", "712,5").
std::string quotationText(const RawMaterials& materials, int row);

// Sets the quotation of the first row of the quotation list whose kind is exactly kind; that row, or
// nothing when no row has the kind.
std::optional<int> takeOverQuotation(RawMaterials& materials, std::string_view kind, double quotation);

}  // namespace common::article
