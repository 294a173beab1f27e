/*
 * Returns the preset raw-material rows by value, the last two value-initialised.
 */
#include "common/import/run/raw_material_entry.h"

namespace common::import {

std::array<RawMaterialBasis, 4> rawMaterialEntryPreset() { return {{{"CU", "600"}, {"AL", "250"}, {}, {}}}; }

}  // namespace common::import
