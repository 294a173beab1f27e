/*
 * Maps table names to the functions that build their catalogue structures. One static list in
 * comparedTables feeds both the list of names and the lookup, so a new entry there reaches both.
 * PRUEFDB_STRUC gets its expected structure through comparedStructure.
 */
#include <utility>

#include "common/catalog/structures.h"

namespace common::catalog {
namespace {

using StructureFunction = dbf::Structure (*)();

const std::vector<std::pair<std::string_view, StructureFunction>>& comparedTables() {
  // Only function pointers are stored, so no field list is built until a lookup asks for one.
  static const std::vector<std::pair<std::string_view, StructureFunction>> tables = {
      {"VORLAUF", DBSTRUC_VORLAUF},   {"QOR", DBSTRUC_QOR},           {"VORTEXT", DBSTRUC_VORTEXT},
      {"MATERIAL", DBSTRUC_MATERIAL}, {"BAUZEIT", DBSTRUC_BAUZEIT},   {"REFERENZ", DBSTRUC_REFERENZ},
      {"ROHSTOFF", DBSTRUC_ROHSTOFF}, {"GRUPPEN", DBSTRUC_GRUPPEN},   {"ARTGRUP", DBSTRUC_ARTGRUP},
      {"ELDANORM", DBSTRUC_ELDANORM}, {"Z_DATEN", DBSTRUC_Z_DATEN},   {"HERSTEAN", DBSTRUC_HERSTEAN},
      {"GHKZ", DBSTRUC_GHKZ},         {"VEINTRAG", DBSTRUC_VEINTRAG}, {"DDS", DBSTRUC_DDS},
      {"LOHNMONT", DBSTRUC_LOHNMONT}, {"ZUGRIFF", DBSTRUC_ZUGRIFF},   {"GHNAME", DBSTRUC_GHNAME},
      {"ZUPARAM", DBSTRUC_ZUPARAM},   {"METNOT", DBSTRUC_METNOT},
  };
  return tables;
}

}  // namespace

const std::vector<std::string_view>& comparedTableNames() {
  // Built once, on the first call; the views point at string literals and stay valid for the whole
  // run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> result;
    for (const auto& [name, function] : comparedTables()) result.push_back(name);
    return result;
  }();
  return names;
}

std::optional<dbf::Structure> comparedStructure(std::string_view name) {
  for (const auto& [tableName, function] : comparedTables()) {
    // The comparison is exact, so "vorlauf" finds nothing. Each hit builds a new list that belongs
    // to the caller.
    if (tableName == name) return function();
  }
  return std::nullopt;
}

}  // namespace common::catalog
