// The header data of the converter's output files: sixteen entries per format variant (information texts,
// copyright, names and GLNs of the parties, customer number, font, operating system, character set), kept in
// VEINTRAG.DBF of the data folder. Block v (0 to 12) is records 16 v + 1 to 16 v + 16, addressed by record
// number alone; the table is opened exclusively for every read and save and closed before returning.
// GUI thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/prompter.h"

namespace common::exports {

inline constexpr int kHeaderRows = 16;
inline constexpr int kHeaderVariants = 13;

// One entry: the six fields VERSION, NORM, SATZ, SLEN, BESCHR, EINTRAG; a cell may hold no value.
using HeaderRow = std::array<std::optional<std::string>, 6>;
// The header table: 16 rows, or none when VEINTRAG.DBF did not open.
using HeaderTable = std::vector<HeaderRow>;

// The version key of variant v ("Z2000" ... "G200086").
std::string_view headerVersionKey(int variant);

// The variant the window's page and first pressed variant button choose; nothing for a page without a block
// (CSV, articles, information) or without a listed button pressed. GAEB DA XML shares the GAEB 2000 blocks.
std::optional<int> headerVariant(const ConverterState& state);

// True for the CSV and article pages with one of their listed buttons pressed: their header table has 16
// rows without values.
bool headerWithoutValues(const ConverterState& state);

// The defaults: columns 1 and 2 without value, then SATZ, SLEN, BESCHR and the default entry of each row.
HeaderTable LESVKSTANDARD();

// The header table of the variant the window chose: the stored block, the defaults when the table is shorter
// than the block, 16 rows without values on the CSV and article pages (table untouched), no rows when the
// table did not open (OPEN_SERVER told why). Nothing after the box "Speichern" when no variant is chosen.
std::optional<HeaderTable> LESVK(Prompter& owner, Context& context, const ConverterState& state);

// Block v read from the table: the defaults when it holds fewer than 16 (v + 1) records; no rows when it did
// not open.
HeaderTable readHeaderBlock(Prompter& owner, Context& context, int variant);

// Column 6 of every row: the header entries the writers read. Missing rows and cells give empty texts.
std::vector<std::string> headerEntries(const std::optional<HeaderTable>& table);

}  // namespace common::exports
