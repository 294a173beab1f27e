// Locking before a change and appending records, with the retry rule of the whole program: a refused lock
// or append is tried again once a second, and after ten seconds the user is asked whether to go on trying.
// The waits go through the Waiter (ZEITSCHLEIFE), so the program stays responsive while it retries.
// GUI thread only. Other processes may lock the same table; that is what the retries wait for.
#pragma once

#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "common/window/wait.h"
#include "dbf/table.h"

namespace common {

// Locks the whole table file (kind "F") or the current record (kind "R"), the kind without regard to case.
// True once the lock is held; false at once for another kind, for no table and for a lock that can never be
// had (a read-only table, the end of file); false when the user answers No to "Datei-Verriegelung" /
// "Satz-Verriegelung", asked after 11 failed tries and again after every 10 more. The caller releases a
// record lock itself (Table::unlock).
bool LOCK(Prompter& owner, Waiter& waiter, dbf::Table* table, std::string_view kind);

// Takes the file lock as LOCK "F" does and starts a batch of writes under it (dbf::Table::beginBatch): the
// appends and changes that follow are written together when the caller releases the lock (Table::unlock).
// False when the lock was not had; nothing is held then.
bool lockBatch(Prompter& owner, Waiter& waiter, dbf::Table* table);

// Appends a blank record under the file lock (LOCK "F"). True when it was appended: it is then the current
// record and no lock of this call remains. False when the lock was not had, or when the user gave up
// appending ("Datei-Satz anhängen", asked after 10 failed appends); the locks are then released.
bool ADD_REC(Prompter& owner, Waiter& waiter, dbf::Table* table);

// Takes the records of a DBF file the user chooses over into the table data folder + name + ".DBF"
// (opened exclusively), fields matched by name. The chosen file is read with the driver its header names.
// Cancelling the choice changes nothing. The dialog starts in the folder of the last file chosen here.
void DAT_APPEND(Prompter& owner, Context& context, std::string_view name);

}  // namespace common
