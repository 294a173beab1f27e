// Read scopes (dbf::Table::ReadScope) on several tables for the length of a run: one index lock per table
// for many records, records and memos read through views of the files. pause gives them all up while
// something else runs (window events), so no lock is held while the user acts, and takes them again.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "dbf/table.h"

namespace common {

class ScopedReads {
 public:
  // Null tables are skipped.
  explicit ScopedReads(std::initializer_list<dbf::Table*> tables) : m_tables(tables) { begin(); }
  ScopedReads(const ScopedReads&) = delete;
  ScopedReads& operator=(const ScopedReads&) = delete;

  template <typename During>
  void pause(During&& during) {
    m_scopes.clear();
    during();
    begin();
  }
  // Gives them up for good.
  void end() { m_scopes.clear(); }

 private:
  void begin() {
    for (dbf::Table* table : m_tables) {
      if (table && table->isOpen()) m_scopes.push_back(std::make_unique<dbf::Table::ReadScope>(*table));
    }
  }

  std::vector<dbf::Table*> m_tables;
  std::vector<std::unique_ptr<dbf::Table::ReadScope>> m_scopes;
};

}  // namespace common
