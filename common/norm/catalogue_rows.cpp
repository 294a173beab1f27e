#include "common/norm/catalogue_rows.h"

#include "common/strings/text.h"

namespace common::norm {

bool ownSupplier(std::string_view supplier) { return supplier == "RIRE" || supplier == "DXL "; }

std::string linkNumber(const PoolRow& row, std::string_view wholesalerNumber, std::string_view supplier) {
  return ownSupplier(supplier) ? substr(row.number, 2, 6) : alltrim(wholesalerNumber);
}

}  // namespace common::norm
