/*
 * Fills one supplier's article master from the publisher's articles on tables that are already
 * open, counting copies through a callback and turning a failed copy into the run's cancel flag.
 */
#include "common/dataservice/import/supplier_articles.h"

#include "common/import/wholesaler/supplier_master.h"
#include "common/strings/text.h"

namespace common::dataservice {

void _DBSCHREIBELDANORMGH(WriterContext& context) {
  const ImportTableSet& tables = context.tables;
  if (!tables.references || !tables.articles || !tables.rawMaterialData) return;
  WriterCounters& counters = context.counters;
  const auto counted = [&counters] {
    ++counters.articles;
    if (counters.show) counters.show(142, std::to_string(counters.articles));
  };
  // Exactly four characters: "AB" is padded to "AB  ", a longer code is cut.
  const std::string supplier = padr(left(context.options.supplierCode, 4), 4);
  if (!import::copyPublisherArticles(supplier, *tables.references, *tables.articles, *tables.rawMaterialData,
                                     counted)) {
    context.cancel = true;
  }
}

}  // namespace common::dataservice
