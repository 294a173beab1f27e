// What the article readers (ELDANORM 2000 and 01/96) share: the lookup of an article's catalogue reference
// on the work index IREFIN, the count of its uses, the article record found or appended under the index
// check, and the answers to the same-file question of an article file. Failures end the run with a file
// error (after the table layer's box where there is one). GUI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "common/import/run/import_run.h"
#include "common/import/catalogue/run_fields.h"
#include "common/import/catalogue/same_file.h"
#include "dbf/table.h"

namespace common::import {

struct ArticleReference {
  uint32_t record = 0;
  std::string number;  // NUMMER, trimmed
  std::string kind;    // SCHALTER: "1" by GTIN, "3" by the supplier's number
};

// Builds IREFIN (key GH_KZ1 + KATALOG + GH_KZ + SCHALTER + ART_NUM) on the open REFERENZ.DBF with the
// progress window and makes it the controlling order.
bool buildArticleReferenceIndex(ImportRun& run, dbf::Table& references);

// The catalogue's reference ("RIRE", catalogue "01") of the supplier's article: by its own number (kind "3")
// when it is not blank, else by its GTIN (kind "1") when that is not blank; each key finds the first
// reference whose ART_NUM is the whole number. False when none is found (or the run ended).
// fields: referenceFields() (common/import/catalogue/article_fields.h), here and below.
bool findArticleReference(ImportRun& run, dbf::Table& references, const RunFields& fields, const std::string& supplier,
                          const std::string& gtin, const std::string& supplierNumber, ArticleReference& found);

// One use of the reference: HIT + 1 and ALTERNATE := alternate (only into an empty ALTERNATE when
// keepAlternate). The new count, 0 when a write failed.
long countReferenceUse(ImportRun& run, dbf::Table& references, const RunFields& fields,
                       const ArticleReference& reference, const std::string& alternate, bool keepAlternate = false);

// Opens the index files INEAN, INHSN and INGHN of the open ELDANORM.DBF as orders (building a missing one).
bool openArticleIndexes(ImportRun& run, dbf::Table& articles);

// The article record of the supplier: with the index check, the one whose whole supplier's number (INGHN),
// else GTIN (INEAN), else manufacturer's number (INHSN) is the given one, the first of them that is given;
// a new one when none is found or the check is off (appended then true). False when the run ended.
bool positionArticle(ImportRun& run, dbf::Table& articles, bool indexCheck, const std::string& supplier,
                     const std::string& gtin, const std::string& manufacturerNumber,
                     const std::string& supplierNumber, bool& appended);

// The same-file question of an article file with text, when VORLAUF.DBF (open in V_Server) holds key: YES and
// NO switch the index check on (no article is deleted); on NO replaced is the booked record, which the run
// deletes with emptyTables (common/import/catalogue/same_file.h) once all its tables are open, so that a run
// that cannot open them keeps it; else 0. Cancel stops the run (false). True when the run goes on.
bool sameArticleFile(ImportRun& run, const std::string& key, const std::string& text, bool& indexCheck,
                     uint32_t& replaced, KeyDate order = KeyDate::YearFirst);

}  // namespace common::import
