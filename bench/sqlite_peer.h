// SQLite peers of the benchmarks: statements that end the run on failure, and tables shaped like a DBF table
// (a TEXT column per field, named in lower case; HIT as INTEGER).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "dbf/table.h"

namespace bench {

inline void sql(sqlite3* db, const std::string& text) {
  char* error = nullptr;
  if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error ? error : "?");
    std::exit(1);
  }
}

inline sqlite3_stmt* prepare(sqlite3* db, const std::string& text) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  return statement;
}

inline void bindText(sqlite3_stmt* statement, int n, std::string_view value) {
  sqlite3_bind_text(statement, n, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// Creates table name with the fields of table.
inline void createLike(sqlite3* db, const dbf::Table& table, const std::string& name) {
  std::string columns;
  for (const dbf::FieldDescriptor& field : table.structure()) {
    columns += (columns.empty() ? "" : ", ") + common::lower(field.name) + (field.name == "HIT" ? " INTEGER" : " TEXT");
  }
  sql(db, "CREATE TABLE " + name + "(" + columns + ")");
}

// Creates table name like table and copies every record of it, the field texts trimmed.
inline void copyTable(sqlite3* db, dbf::Table& table, const std::string& name) {
  createLike(db, table, name);
  std::string marks;
  for (std::size_t n = 0; n < table.structure().size(); ++n) marks += n == 0 ? "?" : ",?";
  sqlite3_stmt* insert = prepare(db, "INSERT INTO " + name + " VALUES (" + marks + ")");
  const std::size_t fields = table.structure().size();
  for (table.goTop(); !table.eof(); table.skip(1)) {
    for (std::size_t n = 0; n < fields; ++n) {
      bindText(insert, static_cast<int>(n + 1), common::alltrim(common::fieldText(table, table.structure()[n].name)));
    }
    if (sqlite3_step(insert) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

// Inserts every record of table through insertSql, binding the fields named in fields in that order, as
// stored (character fields blank-padded), in record order. The caller holds the transaction.
inline void copyFields(sqlite3* db, dbf::Table& table, const char* insertSql,
                       std::initializer_list<const char*> fields) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, insertSql, -1, &insert, nullptr);
  const std::uint32_t count = table.recordCount();
  for (std::uint32_t recno = 1; recno <= count; ++recno) {
    table.goTo(recno);
    int column = 1;
    for (const char* field : fields) bindText(insert, column++, common::fieldText(table, field));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

// Inserts rows, whose cells the names in columns give, into table name shaped like table (createLike): the
// cells of numeric fields as REAL (a decimal comma read as the point), the others as text; columns the
// table lacks are left out. One prepared statement; the caller holds the transaction. The rows inserted.
inline long long insertRows(sqlite3* db, const dbf::Table& table, const std::string& name,
                            const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> cells;
  std::vector<bool> numeric;
  std::string names, marks;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const dbf::FieldDescriptor& field : table.structure()) {
      if (field.name != columns[c]) continue;
      cells.push_back(c);
      numeric.push_back(field.type == 'N' || field.type == 'F');
      names += (names.empty() ? "" : ", ") + common::lower(field.name);
      marks += marks.empty() ? "?" : ",?";
    }
  }
  sqlite3_stmt* insert = prepare(db, "INSERT INTO " + name + "(" + names + ") VALUES (" + marks + ")");
  long long inserted = 0;
  std::string number;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t n = 0; n < cells.size(); ++n) {
      const std::string& cell = cells[n] < row.size() ? row[cells[n]] : number;
      if (numeric[n]) {
        number = cell;
        for (char& c : number) c = c == ',' ? '.' : c;
        sqlite3_bind_double(insert, static_cast<int>(n + 1), std::strtod(number.c_str(), nullptr));
        number.clear();
      } else {
        bindText(insert, static_cast<int>(n + 1), cell);
      }
    }
    if (sqlite3_step(insert) == SQLITE_DONE) ++inserted;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  return inserted;
}

}  // namespace bench
