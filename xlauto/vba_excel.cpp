/*
 * Collects a worksheet in memory: fillers, font and colour calls write into one entry of m_sheet
 * per position, created on first use, so their order matters only where two set the same property.
 * Column widths are kept apart from the cells. Autofit derives them from the collected content and
 * so has to run after the filling, which is what Beenden does. SaveAs passes the sheet on as it
 * stands, without fitting the columns first.
 */
#include "xlauto/vba_excel.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/strings/text.h"
#include "xlauto/excel_notation.h"
#include "xlauto/xlsx_file.h"

namespace xlauto {
namespace {

// Excel's standard font size; larger fonts need wider columns.
constexpr double kStandardFontSize = 11;

// The longest line of the text the cell shows, in characters; 0 for a formula (its result is not known here).
std::size_t shownLength(const SheetCell& cell) {
  std::string shown;
  if (const auto* text = std::get_if<std::string>(&cell.content)) shown = *text;
  if (const auto* number = std::get_if<double>(&cell.content)) shown = shownNumber(*number, cell.numberFormat);
  std::size_t longest = 0;
  std::size_t start = 0;
  // Without wrap the whole text counts as one line: "ab\nabcd" gives 4 with wrap and 7 without.
  // The last line ends at size(), so start becomes size() + 1 and the loop stops, for an empty
  // text too.
  while (start <= shown.size()) {
    std::size_t end = cell.wrap ? shown.find('\n', start) : std::string::npos;
    if (end == std::string::npos) end = shown.size();
    longest = std::max(longest, static_cast<std::size_t>(common::len(shown.substr(start, end - start))));
    start = end + 1;
  }
  return longest;
}

}  // namespace

void VBA_Excel::widthAndBold(long row, long column, std::optional<double> width, std::optional<bool> bold) {
  if (width) Zellenbreite(row, column, *width);
  if (bold) FontStyle(row, column, *bold);
}

void VBA_Excel::FuellZelleText(std::string_view value, long row, long column, std::optional<double> width,
                               std::optional<bool> bold) {
  cell(row, column).numberFormat = kTextFormat;
  widthAndBold(row, column, width, bold);
  cell(row, column).content = common::alltrim(value);
}

void VBA_Excel::FuellZelleWrapText(std::string_view value, long row, long column, std::optional<double> width,
                                   std::optional<bool> bold) {
  widthAndBold(row, column, width, bold);
  // The number format is left alone here, so a cell filled before as a number keeps that format
  // under the new text.
  SheetCell& c = cell(row, column);
  c.content = common::alltrim(value);
  c.wrap = true;
}

void VBA_Excel::numberAfterWidthAndBold(double value, long row, long column, std::optional<double> width,
                                        std::optional<bool> bold, const char* numberFormat) {
  widthAndBold(row, column, width, bold);
  SheetCell& c = cell(row, column);
  c.numberFormat = numberFormat;
  c.content = value;
}

void VBA_Excel::FuellZelleZahl(double value, long row, long column, std::optional<double> width,
                               std::optional<bool> bold) {
  numberAfterWidthAndBold(value, row, column, width, bold, kNumberFormat);
}

void VBA_Excel::FuellZelleWaehr(double value, long row, long column, std::optional<double> width,
                                std::optional<bool> bold) {
  cell(row, column).numberFormat = kCurrencyFormat;
  widthAndBold(row, column, width, bold);
  cell(row, column).content = value;
}

void VBA_Excel::FuellZelleProzent(double value, long row, long column, std::optional<double> width,
                                  std::optional<bool> bold) {
  numberAfterWidthAndBold(value, row, column, width, bold, kPercentFormat);
}

void VBA_Excel::FuellZelleFormel(std::string_view formula, long row, long column, std::string_view formatCode,
                                 std::optional<bool> bold) {
  if (bold) FontStyle(row, column, *bold);
  SheetCell& c = cell(row, column);
  // Any other code, the empty default included, keeps the number format the cell already has.
  if (formatCode == "Z") c.numberFormat = kNumberFormat;
  if (formatCode == "W") c.numberFormat = kCurrencyFormat;
  if (formatCode == "%") c.numberFormat = kPercentFormat;
  c.content = Formula{fileFormula(formula)};
}

// A width belongs to the whole column: the row is ignored and the last call for a column wins.
void VBA_Excel::Zellenbreite(long, long column, double width) { m_sheet.widths[column] = width; }

void VBA_Excel::FontSize(double size, long row, long column) { cell(row, column).fontSize = size; }

void VBA_Excel::FontStyle(long row, long column, bool bold) { cell(row, column).bold = bold; }

void VBA_Excel::BackColor(long colour, long row, long column, bool rgb) {
  uint32_t fill = 0;
  if (rgb) {
    cell(row, column).fill = rgbOfExcelColour(colour);
  } else if (paletteColour(colour, fill)) {
    cell(row, column).fill = fill;
  }
}

void VBA_Excel::Autofit() {
  std::map<long, double> widths;
  for (const auto& [at, c] : m_sheet.cells) {
    const std::size_t length = shownLength(c);
    // Formulas and empty cells have no say, so a column holding nothing else keeps the width it
    // had.
    if (length == 0) continue;
    const double scale = std::max(1.0, c.fontSize.value_or(kStandardFontSize) / kStandardFontSize);
    double& width = widths[at.second];
    // The widest cell decides. Bold adds a tenth, rounded up, plus 2 for margin: 12 bold
    // characters at size 11 give 13.2, then 14, then 16. At size 22 the scale is 2; sizes below 11
    // do not shrink the column.
    width = std::max(width, std::ceil(static_cast<double>(length) * scale * (c.bold.value_or(false) ? 1.1 : 1.0)) + 2);
  }
  // Replaces widths set earlier through Zellenbreite or a filler, even larger ones.
  for (const auto& [column, width] : widths) m_sheet.widths[column] = width;
}

void VBA_Excel::Beenden() { Autofit(); }

void VBA_Excel::nameSheet(std::string_view name) { m_sheet.name = validSheetName(name); }

bool VBA_Excel::SaveAs(const std::filesystem::path& file) {
  std::error_code error;
  // An existing file is never overwritten, and a failed check counts as a refusal. writeXlsx
  // relies on this, as it deletes the path when writing fails.
  if (std::filesystem::exists(file, error) || error) return false;
  return writeXlsx(m_sheet, file);
}

}  // namespace xlauto
