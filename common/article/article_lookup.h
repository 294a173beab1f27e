// The article window's work on the shared tables: opening them for a window of its own, the order of the
// reference table, finding an article by supplier and number, the browsing position and the construction
// time of an article. Messages go to the owner's prompter. GUI thread only; the tables are the context's
// global table objects, shared with every open window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::article {

// The menu-mode set-up of the tables: ELDANORM.DBF (A_Server with INEAN, INHSN, INGHN) when it is not open,
// then Z_DATEN.DBF (Z_Server, INROH) with it; REFERENZ.DBF (C_Server) when it is not open, with its orders
// (prepareReferenceOrders); BAUZEIT.DBF (E_Server, INBAU) when it is not open. A table that does not open
// closes every global table (DATABASECLOSE); an empty article table is told ("Daten") and closed again.
// False in these cases.
bool openArticleTables(Prompter& owner, Context& context);

// Builds the index file INREFNUM (ART_NUM) of the open reference table C_Server when it is missing, opens
// INREF and INREFNUM and makes INREF controlling. False when the build failed (its error box was shown) or
// the reference table is not open.
bool prepareReferenceOrders(Prompter& owner, Context& context);

// Seeks key (supplier code padded to 4 + the number as typed) on the article table's controlling order;
// a shorter key finds the first article beginning with it. The found record number, or nothing with the
// table at its end.
std::optional<std::uint32_t> seekArticle(dbf::Table* articles, std::string_view key);

// Where the current record stands in the controlling order: on the first record (a table of one record
// too), on the last, or between. The record pointer is put back.
enum class BrowsePosition { Start, End, Between };
BrowsePosition browsePosition(dbf::Table& table);

// The construction time per quantity unit of the article: the reference (REFERENZ.DBF, order INREFNUM)
// of the trimmed wholesaler number, else of the trimmed GTIN, then its first construction time in
// BAUZEIT.DBF: AE60 with three decimals ("12,500"); "0,00" for a reference without one; "--" without a
// reference. A blank number finds nothing. The reference table keeps its controlling order.
std::string constructionTime(GlobalTables& tables, const std::string& wholesalerNumber, const std::string& gtin);

}  // namespace common::article
