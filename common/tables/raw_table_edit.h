// The record changes of the raw table editor on any open table: a field from the text the user typed, a
// new blank record, a record marked deleted. Every change locks first (a record lock, or the file lock for
// an append, with the program's retries and question: common/files/record_locks.h) and releases the lock when
// the change is written, so other windows and programs on the same table never lose a record.
// GUI thread only. The table's record pointer moves to the record changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common {

// The text of a field of record recno as the user edits it: C without trailing blanks, N as stored without
// blanks, D as dd.mm.yyyy ("" for the empty date), L "T" or "F", M the memo text. "" when it cannot be read.
std::string editableText(dbf::Table& table, std::uint32_t recno, std::size_t field);

// Writes text into the field of record recno: C as it is (cut to the width), N a number with a decimal
// comma or point (empty counts as 0), D dd.mm.yyyy or empty, L one of T/J/Y (true) or F/N (false) or empty
// (false), M the memo text. A text that does not fit the field's type is refused with the box "Eingabe"
// naming the field, before anything is locked. False when refused, when the lock was not had or the write
// failed (told in a box); the record is then unchanged.
bool putFieldText(Prompter& owner, Context& context, dbf::Table& table, std::uint32_t recno, std::size_t field,
                  std::string_view text);

// Appends a blank record; its number, or 0 when it could not be appended (the lock was refused or the
// write failed, told in a box).
std::uint32_t appendRecord(Prompter& owner, Context& context, dbf::Table& table);

// Marks record recno deleted. False when the lock was not had or the write failed (told in a box).
bool deleteRecord(Prompter& owner, Context& context, dbf::Table& table, std::uint32_t recno);

}  // namespace common
