// Field numbers of an open table looked up by name once for a whole run, so that the puts and gets of every
// record skip the search by name. A name the table lacks is kept: its put or get fails as one by name does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dbf/table.h"

namespace common::import {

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
