// Reading a field's stored bytes for the text tests of the searches, so that only hits need decoding.
#pragma once

#include <string>

#include "dbf/table.h"

namespace common::search {

// Appends the field's stored bytes without trailing blanks (with both, without leading ones too); a field
// that cannot be read (or field -1) adds nothing, as a blank one does. buffer is scratch space.
void appendStored(std::string& text, const dbf::Table& table, int field, bool both, std::string& buffer);

}  // namespace common::search
