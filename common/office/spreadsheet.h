// The worksheet a project output fills cell by cell: rows and columns counted from 1 (column 1 is A).
// XLAUTO's VBA_Excel (xlauto/vba_excel.h) writes it as an .xlsx workbook; tests record the calls. Widths
// and bold are optional: an absent width leaves the column alone, an absent bold leaves the font alone
// (false makes the cell explicitly not bold). A cell written twice keeps the last value or formula.
// GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace common {

class Spreadsheet {
 public:
  virtual ~Spreadsheet() = default;

  // Text without leading and trailing blanks, in the text format.
  virtual void FuellZelleText(std::string_view value, long row, long column, std::optional<double> width = {},
                              std::optional<bool> bold = {}) = 0;
  // Text without leading and trailing blanks, wrapped in the cell.
  virtual void FuellZelleWrapText(std::string_view value, long row, long column, std::optional<double> width = {},
                                  std::optional<bool> bold = {}) = 0;
  // A number with two decimals.
  virtual void FuellZelleZahl(double value, long row, long column, std::optional<double> width = {},
                              std::optional<bool> bold = {}) = 0;
  // An amount in euros with thousands separators and two decimals.
  virtual void FuellZelleWaehr(double value, long row, long column, std::optional<double> width = {},
                               std::optional<bool> bold = {}) = 0;
  // A share (0,155 shows as 15,5 %).
  virtual void FuellZelleProzent(double value, long row, long column, std::optional<double> width = {},
                                 std::optional<bool> bold = {}) = 0;
  // A formula in Excel's English notation ("=ROUND(F5*G5,2)"); formatCode "Z" number, "W" amount, "%" share,
  // anything else no number format.
  virtual void FuellZelleFormel(std::string_view formula, long row, long column, std::string_view formatCode = {},
                                std::optional<bool> bold = {}) = 0;
  // The width of the cell's whole column, in characters.
  virtual void Zellenbreite(long row, long column, double width) = 0;
  virtual void FontSize(double size, long row, long column) = 0;
  virtual void FontStyle(long row, long column, bool bold) = 0;
  // The fill of the cell: with rgb Excel's colour value 0xBBGGRR, otherwise an index into Excel's standard
  // palette of 56 colours.
  virtual void BackColor(long colour, long row, long column, bool rgb = false) = 0;
  // Sets each column's width from its longest shown text, replacing the widths set before.
  virtual void Autofit() = 0;
  // Finishes the sheet (Autofit).
  virtual void Beenden() = 0;
  // The name of the worksheet's tab; characters a sheet name cannot hold become "_", and it is cut to the
  // 31 characters a name may have.
  virtual void nameSheet(std::string_view name) = 0;
  // Writes the workbook to file; false when the file exists already (it is left alone) or cannot be written.
  virtual bool SaveAs(const std::filesystem::path& file) = 0;
};

}  // namespace common
