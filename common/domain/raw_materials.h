// The four raw materials of the data folder's ROHSTOFF.DBF (copper, aluminium, ...): their basis values
// and the day's quotations that the surcharge of an article is computed from.
#pragma once

#include <array>
#include <string>

namespace common {

class Context;

struct RawMaterialBasis {
  std::string kind;   // ROHART, "CU", "AL", ...
  std::string basis;  // ROHBASIS as a whole number without blanks, "" for a missing record
};

struct RawMaterialQuotation {
  std::string kind;
  double quotation = 0;
};

// Rows 1 to 4 are records 1 to 4 of ROHSTOFF.DBF; rows without a record are empty.
struct RawMaterials {
  std::array<RawMaterialBasis, 4> basis;
  std::array<RawMaterialQuotation, 4> quotations;
};

// Loads context.settings.rawMaterials from ROHSTOFF.DBF of the data folder. With renew both lists are
// emptied first and the quotations start at the basis values; without it only the basis list is read
// again and the quotations stay. A missing table leaves the lists as they are (after a renew: empty);
// a table that cannot be opened is reported through the prompter and leaves them so too.
void HOLE_ROSTOFFE(Context& context, bool renew = true);

}  // namespace common
