/*
 * Computes a formula's number by recursive descent directly on its text, without building a tree.
 * expression handles sums, term products, and factor numbers, brackets, signs, functions and cell
 * references; value follows a reference and calls formula again when that cell holds a formula.
 * The grammar knows neither blanks nor lower-case letters, so text has to be in the form
 * fileFormula produces. A part that cannot be read or computed gives nullopt, which passes up and
 * leaves the whole formula without a value.
 */
#include "xlauto/formula_value.h"

#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "common/strings/rounding.h"

namespace xlauto {
namespace {

// Limits formulas nested through cells: the starting formula counts as 1, the 64th is still
// computed and a 65th gives no value.
constexpr int kMaxDepth = 64;

using Cell = std::pair<long, long>;

class Evaluator {
 public:
  explicit Evaluator(const SheetCells& sheet) : m_sheet(sheet) {}

  std::optional<double> formula(std::string_view text) {
    if (text.empty() || text[0] != '=' || ++m_depth > kMaxDepth) return std::nullopt;
    // A referenced cell's formula is parsed with the same two members, so the outer text and
    // position are put aside and restored for the caller to read on.
    const std::string_view saved = m_text;
    const std::size_t savedAt = m_at;
    m_text = text.substr(1);
    m_at = 0;
    std::optional<double> value = expression();
    // Leftover characters make the formula invalid: "=1+2X" stops at X and gives no value instead
    // of 3.
    if (m_at != m_text.size()) value.reset();
    m_text = saved;
    m_at = savedAt;
    --m_depth;
    return value;
  }

 private:
  bool take(char c) {
    if (m_at < m_text.size() && m_text[m_at] == c) {
      ++m_at;
      return true;
    }
    return false;
  }

  std::optional<double> expression() {
    std::optional<double> value = term();
    // Looping instead of recursing on the right side groups from the left: 10-4-3 is 3, not 9.
    while (value) {
      if (take('+')) {
        const auto right = term();
        value = right ? std::optional<double>(*value + *right) : std::nullopt;
      } else if (take('-')) {
        const auto right = term();
        value = right ? std::optional<double>(*value - *right) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }

  std::optional<double> term() {
    std::optional<double> value = factor();
    while (value) {
      if (take('*')) {
        const auto right = factor();
        value = right ? std::optional<double>(*value * *right) : std::nullopt;
      } else if (take('/')) {
        const auto right = factor();
        // Division by zero gives no value, not infinity.
        value = right && *right != 0 ? std::optional<double>(*value / *right) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }

  std::optional<double> factor() {
    // The sign applies to the next factor only, so 2*-3 is readable and -2+5 gives 3.
    if (take('-')) {
      const auto value = factor();
      return value ? std::optional<double>(-*value) : std::nullopt;
    }
    if (take('+')) return factor();
    if (take('(')) {
      const auto value = expression();
      return value && take(')') ? value : std::nullopt;
    }
    if (m_at < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '.')) {
      const std::size_t start = m_at;
      while (m_at < m_text.size() &&
             (std::isdigit(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '.')) {
        ++m_at;
      }
      // stod throws for a lone "." and for numbers out of range; both become "no value".
      try {
        return std::stod(std::string(m_text.substr(start, m_at - start)));
      } catch (...) {
        return std::nullopt;
      }
    }
    const std::size_t start = m_at;
    while (m_at < m_text.size() && std::isupper(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    const std::string_view name = m_text.substr(start, m_at - start);
    if (take('(')) return function(name);
    // Letters without a bracket after them were no function name. For "F5" the scan took "F", so
    // it goes back to let reference read the column again.
    m_at = start;
    const auto at = reference();
    return at ? value(*at) : std::nullopt;
  }

  std::optional<double> function(std::string_view name) {
    if (name == "SUM") {
      const auto from = reference();
      if (!from) return std::nullopt;
      Cell to = *from;
      if (take(':')) {
        const auto last = reference();
        if (!last) return std::nullopt;
        to = *last;
      }
      if (!take(')')) return std::nullopt;
      double sum = 0;
      // Keys sort by row, then column, so the walk starts at the first row and ends after the
      // last, filtering columns on the way. SUM(F5:G7) starts at (5, 0) and skips H6, which is (6,
      // 8). Only stored cells are visited.
      for (auto it = m_sheet.cells.lower_bound({from->first, 0}); it != m_sheet.cells.end() && it->first.first <= to.first;
           ++it) {
        if (it->first.second < from->second || it->first.second > to.second) continue;
        if (std::holds_alternative<std::string>(it->second.content)) continue;
        const auto part = value(it->first);
        if (!part) return std::nullopt;
        sum += *part;
      }
      return sum;
    }
    if (name == "ROUND") {
      const auto number = expression();
      if (!number || !take(',')) return std::nullopt;
      const auto places = expression();
      if (!places || !take(')')) return std::nullopt;
      // The places may be an expression too; the cast cuts off its fraction.
      return common::round(*number, static_cast<int>(*places));
    }
    return std::nullopt;
  }

  // "F5" as (row 5, column 6).
  std::optional<Cell> reference() {
    const std::size_t start = m_at;
    // Letters count in base 26 with A as 1: "AB" is 1*26+2 = 28. The loop limits keep long numbers
    // from overflowing.
    long column = 0, row = 0;
    while (m_at < m_text.size() && std::isupper(static_cast<unsigned char>(m_text[m_at])) && column < 100000) {
      column = column * 26 + (m_text[m_at++] - 'A' + 1);
    }
    while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])) && row < 10000000) {
      row = row * 10 + (m_text[m_at++] - '0');
    }
    if (column == 0 || row == 0) {
      // Resets the position on failure, as for "F0", since row and column start at 1.
      m_at = start;
      return std::nullopt;
    }
    return Cell{row, column};
  }

  std::optional<double> value(const Cell& at) {
    const auto found = m_sheet.cells.find(at);
    // A cell that is not stored counts as 0.
    if (found == m_sheet.cells.end()) return 0.0;
    if (const auto* number = std::get_if<double>(&found->second.content)) return *number;
    if (const auto* inner = std::get_if<Formula>(&found->second.content)) {
      // A cell already being computed means a circle, such as F5 using G5 and G5 using F5, and
      // gives no value. Erasing it afterwards lets F5*F5 read the same cell twice.
      if (!m_visiting.insert(at).second) return std::nullopt;
      const auto result = formula(inner->text);
      m_visiting.erase(at);
      return result;
    }
    return 0.0;
  }

  const SheetCells& m_sheet;
  // Views the caller's text or a formula inside the sheet, so both must stay unchanged during the
  // evaluation.
  std::string_view m_text;
  std::size_t m_at = 0;
  int m_depth = 0;
  std::set<Cell> m_visiting;
};

}  // namespace

// Each call gets its own evaluator, so no position or visited cell carries over.
std::optional<double> formulaValue(const SheetCells& sheet, std::string_view formula) {
  Evaluator evaluator(sheet);
  return evaluator.formula(formula);
}

}  // namespace xlauto
