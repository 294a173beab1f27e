/*
 * Turns free text into a name for a sheet's tab.
 */
#include "xlauto/sheet_cells.h"

#include "common/strings/text.h"

namespace xlauto {

std::string validSheetName(std::string_view name) {
  std::string valid(name);
  for (char& c : valid) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
  }
  valid = common::left(valid, 31);
  // Stripping comes after the cut, which can leave an apostrophe at the end; a name of nothing but
  // apostrophes becomes empty.
  const std::size_t first = valid.find_first_not_of('\'');
  if (first == std::string::npos) return {};
  return valid.substr(first, valid.find_last_not_of('\'') - first + 1);
}

}  // namespace xlauto
