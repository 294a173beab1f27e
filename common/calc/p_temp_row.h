// The row of P_TEMP.DBF that one bill-of-material line fills in display mode. The row is appended with
// ADD_REC and then written in groups, each under a record lock (LOCK "R") that is released right after,
// so other windows reading the shared table never see a group half written. When the append failed, no
// group is written: the line's data never land in another line's row. A value the table refuses (one that
// does not fit its field) is noted in the caller's flag, so the run can report it. GUI thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "common/files/record_locks.h"
#include "dbf/table.h"

namespace common::calc {

// The fields of the row as one write group sees them; a refused value sets the flag.
class PTempFields {
 public:
  PTempFields(dbf::Table& table, bool& refused) : m_table(table), m_refused(refused) {}
  void putString(std::string_view field, std::string_view text) { check(m_table.putString(field, text).isOk()); }
  void putNumber(std::string_view field, double value) { check(m_table.putNumber(field, value).isOk()); }

 private:
  void check(bool written) { m_refused = m_refused || !written; }
  dbf::Table& m_table;
  bool& m_refused;
};

class PTempRow {
 public:
  // table: the open P_TEMP table (context.tables.P_Server); null appends nothing. refused: set when a
  // value was not written.
  PTempRow(Prompter& owner, Waiter& waiter, dbf::Table* table, bool& refused)
      : m_owner(owner), m_waiter(waiter), m_table(table), m_refused(refused) {}

  // Appends the row (ADD_REC, which asks the user when the table stays locked). False when it was not
  // appended.
  bool append() {
    m_recno = ADD_REC(m_owner, m_waiter, m_table) ? m_table->recno() : 0;
    return m_recno != 0;
  }

  // Calls write(fields) on the row under a record lock and releases the lock afterwards. Nothing happens
  // when the row was not appended or the lock was not had (after the user gave up). Another reader may
  // have moved the table's pointer while a lock was awaited, so the row is sought by its number first.
  template <typename Write>
  void write(Write&& write) {
    if (m_recno == 0) return;
    if (m_table->recno() != m_recno && !m_table->goTo(m_recno)) return;
    if (!LOCK(m_owner, m_waiter, m_table, "R")) return;
    PTempFields fields(*m_table, m_refused);
    write(fields);
    m_table->unlock();
  }

 private:
  Prompter& m_owner;
  Waiter& m_waiter;
  dbf::Table* m_table;
  bool& m_refused;
  std::uint32_t m_recno = 0;
};

}  // namespace common::calc
