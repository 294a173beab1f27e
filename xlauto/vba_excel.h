// VBA_Excel: one worksheet of a new workbook, filled cell by cell and written as an .xlsx file with
// libxlsxwriter. The cells are kept in memory until SaveAs, because the file is written in one go: each call
// merges into the cell what it sets (a later call without bold leaves the bold alone, a second value
// replaces the first). No Excel runs; what only a running Excel could do (its window state, its save format,
// opening an existing workbook, hiding columns) has no effect. GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/office/spreadsheet.h"
#include "xlauto/sheet_cells.h"

namespace xlauto {

class VBA_Excel final : public common::Spreadsheet {
 public:
  void FuellZelleText(std::string_view value, long row, long column, std::optional<double> width = {},
                      std::optional<bool> bold = {}) override;
  void FuellZelleWrapText(std::string_view value, long row, long column, std::optional<double> width = {},
                          std::optional<bool> bold = {}) override;
  void FuellZelleZahl(double value, long row, long column, std::optional<double> width = {},
                      std::optional<bool> bold = {}) override;
  void FuellZelleWaehr(double value, long row, long column, std::optional<double> width = {},
                       std::optional<bool> bold = {}) override;
  void FuellZelleProzent(double value, long row, long column, std::optional<double> width = {},
                         std::optional<bool> bold = {}) override;
  void FuellZelleFormel(std::string_view formula, long row, long column, std::string_view formatCode = {},
                        std::optional<bool> bold = {}) override;
  void Zellenbreite(long row, long column, double width) override;
  void FontSize(double size, long row, long column) override;
  void FontStyle(long row, long column, bool bold) override;
  void BackColor(long colour, long row, long column, bool rgb = false) override;
  void Autofit() override;
  void Beenden() override;
  void nameSheet(std::string_view name) override;
  bool SaveAs(const std::filesystem::path& file) override;

  // The format the workbook is saved in: always 51, Excel's .xlsx; setting it has no effect.
  int SaveFormat() const { return 51; }

  const SheetCells& cells() const { return m_sheet; }

 private:
  SheetCell& cell(long row, long column) { return m_sheet.cells[{row, column}]; }
  // Width and bold as the fillers apply them.
  void widthAndBold(long row, long column, std::optional<double> width, std::optional<bool> bold);
  // Width and bold, then the number format and the value (the number and percent fillers).
  void numberAfterWidthAndBold(double value, long row, long column, std::optional<double> width,
                               std::optional<bool> bold, const char* numberFormat);

  SheetCells m_sheet;
};

}  // namespace xlauto
