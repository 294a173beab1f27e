// The cells of one worksheet as VBA_Excel collects them before the workbook is written: what each cell holds
// and how it looks, merged call by call, and the column widths. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace xlauto {

struct Formula {
  std::string text;  // "=ROUND(F5*G5,2)"
};

struct SheetCell {
  std::variant<std::monostate, std::string, double, Formula> content;
  std::string numberFormat;  // in the file's notation ("0.00"); empty: General
  std::optional<bool> bold;
  bool wrap = false;
  std::optional<uint32_t> fill;  // 0xRRGGBB
  std::optional<double> fontSize;
};

struct SheetCells {
  std::map<std::pair<long, long>, SheetCell> cells;  // by (row, column)
  std::map<long, double> widths;                     // by column
  std::string name;                                  // of the sheet's tab; empty: the writer's default
};

// The name as a sheet's tab may carry it: each of []:*?/\ replaced by "_", apostrophes at either end
// dropped, at most 31 characters (not bytes, the text being UTF-8).
std::string validSheetName(std::string_view name);

}  // namespace xlauto
