// The supplier editor's changes of GHKZ.DBF in the data folder (KZ code, GH name, POS place): save one entry
// (new or changed), delete one, delete all. Each opens the table shared, writes under LOCK and closes it;
// a deletion also resets the setting StartGH to "1" in memory and under HKCU. Failures are told in boxes;
// the result is false then. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "common/context.h"

namespace common::import {

// Writes code and name into record recno, or into a new record with the next free place when recno is 0.
bool saveSupplier(Context& context, std::uint32_t recno, const std::string& code, const std::string& name);

// Marks record recno deleted.
bool deleteSupplier(Context& context, std::uint32_t recno);

// Marks every record deleted.
bool deleteAllSuppliers(Context& context);

}  // namespace common::import
