// Reading the wage-parameter table LOHNMONT.DBF (no index, all fields character) into rows, and the values
// of the catalogue's current record that select a row. GUI thread; the tables belong to the caller.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/domain/wage_parameters.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common {

// The fields of LOHNMONT.DBF in table order.
inline constexpr std::array<std::string_view, 9> kWageTableFields{
    "EINSTAND1", "LOHN1", "EINSTAND2", "LOHN2", "MATZU1", "MATZU2", "ABLPOS", "BISLPOS", "LOHNGR"};

// Every visible record of the open wage-parameter table in record order, as sorted rows (the whole-list
// mode of HOLELOHNMONT). Leaves the record pointer at the end. On a read failure rows is empty and the
// failure is returned; the callers then use their settings as for an empty table.
dbf::Status readWageParameterRows(dbf::Table& lohnmont, std::vector<WageParameterRow>& rows);

// HOLELOHNMONT in whole-list mode: LOHNMONT.DBF of the data folder opened shared and read-only, its rows
// read and sorted, the table closed. A missing table gives no rows silently; one that does not open or
// read gives no rows after the opening's box.
std::vector<WageParameterRow> HOLELOHNMONT(Prompter& owner, const Context& context);

// LPOSNR and LOHNGR of the catalogue's current record ("" for a field that cannot be read).
WagePosition wagePosition(const dbf::Table& catalogue);

}  // namespace common
