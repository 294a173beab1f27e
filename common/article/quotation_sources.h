// The user's web pages of daily metal quotations (METNOT_WND), kept in MetNot.DBF of the data folder (FIRMA
// C20, URL C250, no index). Each operation opens the table exclusively and closes it again; a table that
// does not open is told by the table layer's box. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::article {

struct QuotationSource {
  std::string firm;  // FIRMA as stored
  std::string url;   // URL as stored
  std::uint32_t recno = 0;
};

// The set-up: URLRohWWW gets its default when empty; an empty table gets the record "Vorgabe" with that
// address. Without the table: one row {"", URLRohWWW, 0} and nothing written. A table that cannot be
// opened exclusively is read without writing.
std::vector<QuotationSource> openQuotationSources(Prompter& owner, Context& context);

// Appends {firm, url} as typed and adds its row. Stored: the row was added; NoTable: there is no table, the
// rows stay as they were; Failed: the table did not open or the append failed, nothing changed.
enum class SourceSaved { Stored, NoTable, Failed };
SourceSaved addQuotationSource(Prompter& owner, Context& context, const std::string& firm, const std::string& url,
                               std::vector<QuotationSource>& rows);

// Deletes record recno and packs the table, then reads the rows again (renumbered). TRUE when the record
// was deleted and the table packed. Without the table: FALSE and the rows stay.
bool deleteQuotationSource(Prompter& owner, Context& context, std::uint32_t recno, std::vector<QuotationSource>& rows);

// The page a row opens: its address, or the default address when it is empty.
std::string quotationPage(const std::string& url);

}  // namespace common::article
