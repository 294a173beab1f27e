// The catalogue QOR.DBF with its order INPOS for one lookup of the project code: the context's H_Server
// when it is open (put back on its order and record afterwards), else the table opened for the call only.
// GUI thread; lives for one call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/context.h"
#include "common/prompter.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"

namespace common::project {

class CatalogueUse {
 public:
  // A catalogue that does not open, or has no INPOS, is told by the opening layer and gives no table().
  CatalogueUse(Prompter& owner, Context& context);
  ~CatalogueUse();
  CatalogueUse(const CatalogueUse&) = delete;
  CatalogueUse& operator=(const CatalogueUse&) = delete;

  // The catalogue, or null.
  dbf::Table* table() const { return m_table; }

 private:
  TableObject& m_shared;
  TableObject m_own;
  dbf::Table* m_table = nullptr;
  std::size_t m_order = 0;
  std::uint32_t m_recno = 0;
};

}  // namespace common::project
