// _DBSCHREIBELDANORMGH: a supplier's article master built from the catalogue publisher's ("DXL ") articles.
// For every reference of REFERENZ.DBF under the supplier chosen in the import dialog, the publisher article
// whose GHN begins with characters 2 to 7 of the reference's NUMMER is appended again under the supplier
// code with the reference's ART_NUM as GHN and KP_NR (every other field, memos included, copied), its
// raw-material record likewise; a reference without ALTERNATE receives the article's GTIN. An article or
// raw-material record the supplier has under that number already is not appended again. GUI thread only.
#pragma once

#include <functional>
#include <string_view>

#include "common/context.h"
#include "common/import/run/import_host.h"

namespace common::import {

// The publisher's supplier code.
inline constexpr std::string_view kPublisherCode = "DXL ";

// Shows the notice "Hinweis", generates and logs the result line ("Die GH-Artikeldaten wurden generiert." or,
// when a table or the work index INART fails or the supplier has no reference, the line of the
// "Zuordnungsfehler"). All global tables are closed at the end. A failed read or write (closing included)
// stops the generation; its line "… durch einen Dateifehler abgebrochen." is logged and shown in a box. True
// when the generation ran and was written.
bool _DBSCHREIBELDANORMGH(Context& context, ImportHost& host);

// The data-service import's form, on its open tables (references on GH_KZ+NUMMER, articles on GH_KZ+GHN,
// raw-material data on GH_KZ+KP_Z+KP_NR): the publisher article "DXL " + characters 2 to 7 of NUMMER padded
// to 15 is copied unless the supplier (code of 4 characters) has an article under that publisher number;
// the raw-material record "DXL " + KP_Z + that number is copied whenever the article then current (the copy
// or the supplier's own) has RKZ "1". ALTERNATE is not touched; no notice, no log; articleAppended runs after
// every article copy. False when a read or write failed (the copies so far stay).
bool copyPublisherArticles(std::string_view supplier, dbf::Table& references, dbf::Table& articles, dbf::Table& raw,
                           std::function<void()> articleAppended);

}  // namespace common::import
