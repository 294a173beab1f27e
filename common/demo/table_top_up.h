// Completing imported catalogue tables from the demo catalogue: the demo norm files carry most of the demo
// catalogue, and what they do not carry (other suppliers' references, construction times of articles named
// by GTIN, deleted bill lines, own prices, links and long texts of articles, the other suppliers' articles)
// is taken from a folder that holds the built catalogue.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/prompter.h"

namespace common::demo {

// For each catalogue table (kCatalogueTables) of the context's data folder: every record of the same table
// in source is matched with a record of the data folder by its identifying fields (a table's key, with the
// line kind and number for bill lines and references); fields that are empty in the matched record take
// the source's value, and source records without a match are appended (deleted ones stay deleted). What
// the data folder holds is never changed. The index files are not kept up (the caller builds them).
// False after the error box of the first table that does not open or cannot be written.
bool topUpTables(Prompter& owner, Context& context, const std::filesystem::path& source);

}  // namespace common::demo
