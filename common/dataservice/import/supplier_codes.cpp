/*
 * Gives a supplier name its four-character code by searching GHKZ.DBF twice at most in kind: first
 * for the name, then, if it is not recorded, for codes that would collide. The table stays open
 * from the first search to the appended record.
 */
#include "common/dataservice/import/supplier_codes.h"

#include <optional>

#include "common/dataservice/connect/service_tables.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::dataservice {
namespace {

constexpr std::string_view kSuffixes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The trimmed text of field in the first record (in record order) whose trimmed field equals wanted.
std::optional<std::string> findRow(dbf::Table& table, std::string_view field, std::string_view wanted,
                                   std::string_view result) {
  // Reads by record number from 1 up, so the lowest matching record wins; a record that cannot be
  // reached ends the search as not found.
  for (uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
    if (!table.goTo(recno)) break;
    if (alltrim(fieldText(table, field)) == wanted) return alltrim(fieldText(table, result));
  }
  return std::nullopt;
}

bool taken(dbf::Table& table, std::string_view code) { return findRow(table, "KZ", code, "KZ").has_value(); }

// A code for name that no row holds yet.
std::string freeCode(dbf::Table& table, const std::string& name) {
  std::string code = left(name, 4);
  const std::optional<std::string> holder = findRow(table, "KZ", code, "GH");
  if (!holder) return code;
  const std::string stem = left(name, 3);
  // With "MUELLER" new and "MUEL" held by "MUELHOF", the names first differ at "L" against "H",
  // which gives "MUEL" again; the loop below then moves on to "MUE1".
  code = stem + SUCHEERSTEDIFF(name, upper(*holder));
  for (std::size_t n = 0; n < kSuffixes.size() && taken(table, code); ++n) code = stem + kSuffixes[n];
  return code;
}

}  // namespace

std::string GHKZGENERIEREN(Prompter& owner, const Context& context, std::string_view name,
                           std::string_view current) {
  const std::string supplier = upper(name);
  if (current == supplier) return std::string(current);
  std::string code = padr(left(supplier, 4), 4);
  TableObject table = OPEN_SERVER(owner, context, context.folders.data / "GHKZ.DBF", false);
  if (!SERVER_OK(table)) return code;
  if (const std::optional<std::string> recorded = findRow(*table, "GH", supplier, "KZ")) {
    // findRow returns trimmed text, so the blanks are put back here.
    code = padr(*recorded, 4);
  } else {
    const std::string fresh = freeCode(*table, supplier);
    code = padr(fresh, 4);
    if (!table->appendBlank()) {
      tellWriteFailure(owner, *table);
    } else {
      // The appended record is the current one, so recno() is its own number.
      putTexts(owner, *table, {{"KZ", fresh}, {"GH", supplier}, {"POS", std::to_string(table->recno())}});
    }
  }
  CLOSE_SERVER(owner, table);
  return code;
}

}  // namespace common::dataservice
