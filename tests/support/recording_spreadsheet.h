// A Spreadsheet that keeps its cells in memory: what each cell holds and how it is formatted, the
// column widths and whether the sheet was finished. SaveAs writes a small marker file (false when the
// file exists) so that callers can move it.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/office/spreadsheet.h"
#include "common/strings/text.h"

namespace testing_support {

class RecordingSpreadsheet final : public common::Spreadsheet {
 public:
  struct Cell {
    std::string kind;   // "text", "wrap", "number", "currency", "percent", "formula"
    std::string value;  // the text, the formula, or the number as written by std::to_string
    double number = 0;
    std::string code;  // the formula's format code
    std::optional<bool> bold;
    long fill = -1;
  };

  void FuellZelleText(std::string_view value, long row, long column, std::optional<double> width,
                      std::optional<bool> bold) override {
    put(row, column, "text", common::alltrim(std::string(value)), 0, width, bold);
  }
  void FuellZelleWrapText(std::string_view value, long row, long column, std::optional<double> width,
                          std::optional<bool> bold) override {
    put(row, column, "wrap", common::alltrim(std::string(value)), 0, width, bold);
  }
  void FuellZelleZahl(double value, long row, long column, std::optional<double> width,
                      std::optional<bool> bold) override {
    put(row, column, "number", {}, value, width, bold);
  }
  void FuellZelleWaehr(double value, long row, long column, std::optional<double> width,
                       std::optional<bool> bold) override {
    put(row, column, "currency", {}, value, width, bold);
  }
  void FuellZelleProzent(double value, long row, long column, std::optional<double> width,
                         std::optional<bool> bold) override {
    put(row, column, "percent", {}, value, width, bold);
  }
  void FuellZelleFormel(std::string_view formula, long row, long column, std::string_view formatCode,
                        std::optional<bool> bold) override {
    put(row, column, "formula", std::string(formula), 0, {}, bold);
    cells[{row, column}].code = std::string(formatCode);
  }
  void Zellenbreite(long, long column, double width) override { widths[column] = width; }
  void FontSize(double, long, long) override {}
  void FontStyle(long row, long column, bool bold) override { cells[{row, column}].bold = bold; }
  void BackColor(long colour, long row, long column, bool) override { cells[{row, column}].fill = colour; }
  void Autofit() override { widths.clear(); }
  void Beenden() override {
    Autofit();
    finished = true;
  }
  void nameSheet(std::string_view name) override { sheetName = name; }
  bool SaveAs(const std::filesystem::path& file) override {
    if (std::filesystem::exists(file)) return false;
    std::ofstream out(file);
    out << "workbook";
    if (!out.flush()) return false;
    saved.push_back(file);
    return true;
  }

  // The cell's text or formula; "" for an empty cell or a number.
  std::string at(long row, long column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? std::string() : it->second.value;
  }
  const Cell* cell(long row, long column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? nullptr : &it->second;
  }

  std::map<std::pair<long, long>, Cell> cells;
  std::map<long, double> widths;
  std::vector<std::filesystem::path> saved;
  bool finished = false;
  std::string sheetName;

 private:
  void put(long row, long column, std::string kind, std::string value, double number, std::optional<double> width,
           std::optional<bool> bold) {
    Cell& c = cells[{row, column}];
    c.kind = std::move(kind);
    c.value = std::move(value);
    c.number = number;
    if (bold) c.bold = bold;
    if (width) widths[column] = *width;
  }
};

}  // namespace testing_support
