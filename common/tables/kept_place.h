// Keeps a table's order and record while a look-up moves it, and puts both back at the end of the scope.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dbf/table.h"

namespace common {

class KeptPlace {
 public:
  explicit KeptPlace(dbf::Table& table) : m_table(table), m_order(table.order()), m_recno(table.recno()) {}
  ~KeptPlace() {
    m_table.setOrder(m_order);
    m_table.goTo(m_recno);
  }
  KeptPlace(const KeptPlace&) = delete;
  KeptPlace& operator=(const KeptPlace&) = delete;

 private:
  dbf::Table& m_table;
  std::size_t m_order;
  std::uint32_t m_recno;
};

}  // namespace common
