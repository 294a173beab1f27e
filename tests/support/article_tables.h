// A small article master for the tests of the article window and its logic, written into the context's
// data folder (which must exist) with every catalogue table and its index files:
//   GHKZ      "DXL " (place 1), "AB1 " (2), "GH01" (3), "GH09" (4, no articles)
//   ELDANORM  1–3 "DXL " 100001 (copper, description, web page), 100002 (no raw material, address "run.sh"),
//             2000010 (wrong check digit); 4 "AB1 " A10001; 5 "GH01" G100 (copper, list price)
//   Z_DATEN   copper slots of 100001 (DXL) and G100 (GH01)
//   REFERENZ  R1 → 100001 (wholesaler number), R2 → 4006381333948 (GTIN of 100002), R3 → 2000010
//   BAUZEIT   R1 12,5 and R2 3 clock minutes; R3 has none
//   ROHSTOFF  CU 150, AL 230, PB 90, AG 500
// The index file INREFNUM is left out, so that the window builds it. Failures fail the running test.
#pragma once

#include <initializer_list>
#include <utility>

#include "common/context.h"

namespace testing_support {

void buildArticleTables(common::Context& context);

// ARTGRUP.DBF in the data folder with the records {GR, BEZ} in this order (none: an empty table).
void buildArticleGroups(common::Context& context, std::initializer_list<std::pair<const char*, const char*>> groups);

}  // namespace testing_support
