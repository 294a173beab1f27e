// The results the workbook carries with its formulas.
#include "xlauto/formula_value.h"

#include <gtest/gtest.h>

namespace {

// Cell keys are row, then column, so {5, 8} is H5. Its formula gives 2 * 34.87 = 69.74, the base
// for most cases below.
TEST(FormulaValue, TheFormulasOfTheProjectSheet) {
  xlauto::SheetCells sheet;
  sheet.cells[{5, 6}].content = 2.0;                         // F5
  sheet.cells[{5, 7}].content = 34.87;                       // G5
  sheet.cells[{5, 8}].content = xlauto::Formula{"=ROUND(F5*G5,2)"};
  sheet.cells[{6, 8}].content = std::string("Text");         // skipped by SUM
  sheet.cells[{7, 8}].content = xlauto::Formula{"=H7+1"};    // refers to itself
  sheet.cells[{2, 6}].content = 19.0;                        // F2
  struct Case {
    const char* formula;
    std::optional<double> value;
  };
  // The tax case is 69.74 * 19 / 100 = 13.2506, rounded to 13.25. The empty cell A1 counts as 0,
  // and a text without the leading equals sign yields no value.
  const Case cases[] = {
      {"=ROUND(F5*G5,2)", 69.74},
      {"=ROUND(SUM(H3:H6),2)", 69.74},
      {"=ROUND(H5*F2/100,2)", 13.25},
      {"=H5+ROUND(H5*F2/100,2)", 82.99},
      {"=-(F5-1)*2.5/5", -0.5},
      {"=SUM(Z1:Z9)", 0.0},
      {"=H5/A1", std::nullopt},  // division by 0
      {"=H7", std::nullopt},     // a cycle
      {"=AVERAGE(F5:G5)", std::nullopt},
      {"=F5*", std::nullopt},
      {"F5", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = xlauto::formulaValue(sheet, c.formula);
    // Stops here on a mismatch, so the expected value is never dereferenced while empty.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.formula;
    if (value) EXPECT_NEAR(*value, *c.value, 1e-9) << c.formula;
  }
}

}  // namespace
