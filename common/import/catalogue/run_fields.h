// Field numbers of an open table looked up by name once for a whole run, so that the puts and gets of every
// record skip the search by name. A name the table lacks is kept: its put or get fails as one by name does.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/table.h"

namespace common::import {

// Field texts of one record by their places in a RunFields, for RunFields::putStrings. Kept by a reader and
// cleared for each record, so that filling it allocates nothing.
class FieldValues {
 public:
  void add(std::size_t n, std::string_view text) { m_values.emplace_back(n, text); }
  void clear() { m_values.clear(); }
  std::span<const std::pair<std::size_t, std::string_view>> list() const { return m_values; }

 private:
  std::vector<std::pair<std::size_t, std::string_view>> m_values;
};

class RunFields {
 public:
  explicit RunFields(std::vector<std::string> names) : m_names(std::move(names)) {}

  // Looks the numbers up in the open table; until then every field goes by its name.
  void lookUp(const dbf::Table& table) {
    m_numbers.clear();
    for (const std::string& name : m_names) m_numbers.push_back(table.fieldIndex(name));
  }

  // Field n (its place among the names) of the table the numbers were looked up in.
  dbf::Status getString(const dbf::Table& table, std::size_t n, std::string& out) const {
    return known(n) ? table.getString(number(n), out) : table.getString(m_names[n], out);
  }
  dbf::Status putString(dbf::Table& table, std::size_t n, std::string_view text) const {
    return known(n) ? table.putString(number(n), text) : table.putString(m_names[n], text);
  }
  // Fields n with their texts, written as putString writes each, the known ones through Table::putStrings;
  // stops at the first failure.
  dbf::Status putStrings(dbf::Table& table, std::span<const std::pair<std::size_t, std::string_view>> values) const {
    std::array<dbf::Table::FieldText, 16> numbered;
    std::size_t count = 0;
    for (const auto& [n, text] : values) {
      if (!known(n)) {
        if (dbf::Status s = table.putStrings(std::span(numbered.data(), count)); !s) return s;
        count = 0;
        if (dbf::Status s = putString(table, n, text); !s) return s;
        continue;
      }
      numbered[count++] = {number(n), text};
      if (count == numbered.size()) {
        if (dbf::Status s = table.putStrings(numbered); !s) return s;
        count = 0;
      }
    }
    return table.putStrings(std::span(numbered.data(), count));
  }
  dbf::Status putDate(dbf::Table& table, std::size_t n, std::string_view yyyymmdd) const {
    return known(n) ? table.putDate(number(n), yyyymmdd) : table.putDate(m_names[n], yyyymmdd);
  }
  dbf::Status getNumber(const dbf::Table& table, std::size_t n, double& out) const {
    return known(n) ? table.getNumber(number(n), out) : table.getNumber(m_names[n], out);
  }
  dbf::Status putNumber(dbf::Table& table, std::size_t n, double value) const {
    return known(n) ? table.putNumber(number(n), value) : table.putNumber(m_names[n], value);
  }
  dbf::Status putLogical(dbf::Table& table, std::size_t n, bool value) const {
    return known(n) ? table.putLogical(number(n), value) : table.putLogical(m_names[n], value);
  }

 private:
  bool known(std::size_t n) const { return n < m_numbers.size() && m_numbers[n] >= 0; }
  std::size_t number(std::size_t n) const { return static_cast<std::size_t>(m_numbers[n]); }

  std::vector<std::string> m_names;
  std::vector<int> m_numbers;
};

}  // namespace common::import
