// _DBSCHREIBELDANORMGH of the data-service import: the article master of the supplier _CGHKZ built from the
// publisher's articles that its references point to, on the import's open tables (the data service's form
// of the copy, common/import/wholesaler/supplier_master.h). GUI thread only.
#pragma once

#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

// Every article copy counts in _N and is shown in text field 142. Nothing happens when a table is not open
// or the supplier has no reference. A read or write that fails sets the cancel flag, so the run ends
// incomplete; the copies so far stay.
void _DBSCHREIBELDANORMGH(WriterContext& context);

}  // namespace common::dataservice
