// The walk over the records of a table that the long runs over a project share (the project outputs, the
// converter's generation run): the cancel flag cleared first; before each record the flag tested and
// pending window events let run; deleted records passed over; the reads of the other tables under one
// ScopedReads that is paused while events run. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "common/context.h"
#include "common/tables/scoped_reads.h"
#include "dbf/table.h"

namespace common {

struct RecordWalk {
  std::uint32_t lastRecord = 0;  // the number of the last record reached, 0 when none was
  bool cancelled = false;        // the walk ended on the cancel flag
};

// Walks record numbers 1 to the record count of table, read again before each record. Events run at most
// every 100 ms (the reads paused meanwhile); row is called on each record not marked deleted, with the reads
// so it can pause them around a question to the user; row returning false ends the walk. reads: the tables
// read during the walk, null ones skipped; the walked table may be among them.
RecordWalk eachRecord(Context& context, dbf::Table& table, std::initializer_list<dbf::Table*> reads,
                      const std::function<void()>& pumpEvents, const std::function<bool(ScopedReads&)>& row);

}  // namespace common
