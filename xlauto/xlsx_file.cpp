/*
 * Turns the collected cells into a workbook in one pass: each cell gets a format looked up by its
 * key, or made on first use, and is then written by the type of its content. Column widths follow,
 * and closing the workbook produces the file. The first error stops further writing, but the
 * workbook is still closed, and the file is then removed.
 */
#include "xlauto/xlsx_file.h"

#include <xlsxwriter.h>

#include <map>
#include <system_error>
#include <tuple>

#include "xlauto/formula_value.h"

namespace xlauto {
namespace {

using FormatKey = std::tuple<std::string, bool, bool, long long, double>;

// Must cover every property makeFormat reads, or cells that look different would share a format.
// Unset bold equals false, and -1 for no fill stays distinct from black, which is 0.
FormatKey keyOf(const SheetCell& cell) {
  return {cell.numberFormat, cell.bold.value_or(false), cell.wrap, cell.fill ? static_cast<long long>(*cell.fill) : -1,
          cell.fontSize.value_or(0)};
}

lxw_format* makeFormat(lxw_workbook* workbook, const SheetCell& cell) {
  lxw_format* format = workbook_add_format(workbook);
  if (!cell.numberFormat.empty()) format_set_num_format(format, cell.numberFormat.c_str());
  if (cell.bold.value_or(false)) format_set_bold(format);
  if (cell.wrap) format_set_text_wrap(format);
  if (cell.fill) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, *cell.fill);
  }
  if (cell.fontSize) format_set_font_size(format, *cell.fontSize);
  return format;
}

lxw_error writeCell(const SheetCells& cells, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                    const SheetCell& cell, lxw_format* format) {
  if (const auto* text = std::get_if<std::string>(&cell.content)) {
    // A blank still carries the format, so fill and font survive in a cell without text.
    return text->empty() ? worksheet_write_blank(sheet, row, column, format)
                         : worksheet_write_string(sheet, row, column, text->c_str(), format);
  }
  if (const auto* number = std::get_if<double>(&cell.content)) return worksheet_write_number(sheet, row, column, *number, format);
  if (const auto* formula = std::get_if<Formula>(&cell.content)) {
    // The result may depend on other cells, hence the whole sheet is passed in.
    const double result = formulaValue(cells, formula->text).value_or(0);
    return worksheet_write_formula_num(sheet, row, column, formula->text.c_str(), format, result);
  }
  return worksheet_write_blank(sheet, row, column, format);
}

}  // namespace

bool writeXlsx(const SheetCells& sheet, const std::filesystem::path& file) {
  lxw_workbook* workbook = workbook_new(file.c_str());
  if (!workbook) return false;
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.empty() ? nullptr : sheet.name.c_str());
  bool ok = worksheet != nullptr;
  std::map<FormatKey, lxw_format*> formats;
  for (const auto& [at, cell] : sheet.cells) {
    if (!ok) break;
    // Checked before the casts below, which would wrap: column 65537 would land in the first
    // column. One position out of range fails the whole file.
    if (at.first < 1 || at.second < 1 || at.first > LXW_ROW_MAX || at.second > LXW_COL_MAX) {
      ok = false;
      break;
    }
    // A new key yields a null pointer, which the next line replaces through the reference, so
    // later cells with that key reuse the format.
    lxw_format*& format = formats[keyOf(cell)];
    if (!format) format = makeFormat(workbook, cell);
    ok = writeCell(sheet, worksheet, static_cast<lxw_row_t>(at.first - 1), static_cast<lxw_col_t>(at.second - 1), cell,
                   format) == LXW_NO_ERROR;
  }
  for (const auto& [column, width] : sheet.widths) {
    // Unlike a cell, a width out of range is skipped without failing the file.
    if (!ok || column < 1 || column > LXW_COL_MAX) continue;
    const auto c = static_cast<lxw_col_t>(column - 1);
    ok = worksheet_set_column(worksheet, c, c, width, nullptr) == LXW_NO_ERROR;
  }
  // Closing also frees the workbook and its formats, so it has to happen after an error as well.
  const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
  if (ok && closed) return true;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return false;
}

}  // namespace xlauto
