// The manual entry of the raw materials' base values (ROHIN_WND): four rows of kind and basis, the first two
// copper and aluminium with preset bases, the other two empty; only the bases of rows 1 and 2 can be
// changed, as at most 4 digits.
#pragma once

#include <array>

#include "common/domain/raw_materials.h"

namespace common::import {

// CU "600", AL "250", two empty rows.
std::array<RawMaterialBasis, 4> rawMaterialEntryPreset();

}  // namespace common::import
