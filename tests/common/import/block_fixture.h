// Building 01/96 blocks field by field in the tests, by the columns of common/norm/norm0196_format.h.
#pragma once

#include <string>

#include "common/norm/norm_file_writer.h"
#include "common/norm/norm0196_format.h"

namespace testing_support {

inline constexpr common::norm::norm0196::Column kKindColumn{"Satzart", 1, 1, 'A'};

// Writes value at the column's own start and length. The returned reference lets a test chain
// several fields on one record.
inline common::norm::FixedRecord& put(common::norm::FixedRecord& record, const common::norm::norm0196::Column& column,
                                      const std::string& value) {
  return record.text(column.first, column.length, value);
}

// The same field repeats once per slot, so the start comes from slots.column while the length is
// still that of the field itself.
inline common::norm::FixedRecord& put(common::norm::FixedRecord& record, const common::norm::norm0196::Slots& slots,
                                      std::size_t slot, const common::norm::norm0196::Column& field,
                                      const std::string& value) {
  return record.text(slots.column(slot, field), field.length, value);
}

}  // namespace testing_support
