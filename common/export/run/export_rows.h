// The rows of a generation run's tables as the record writers take them: the position of the project row
// the run stands on (QOR.DBF) with its texts, the bill lines of MATFIND.DBF, the article pool VERGLEICH.DBF,
// and an article of ELDANORM.DBF with its raw-material entry of Z_DATEN.DBF. Text fields as stored.
// GUI thread (the run's tables).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/article/article_record.h"
#include "common/export/run/export_writer.h"
#include "common/norm/catalogue_rows.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "dbf/table.h"

namespace common::exports {

// Seeks the project row's LPOSNR, without surrounding blanks, in the catalogue (H_Server, order INPOS: the
// first position whose number begins with it). False when there is none.
bool seekRowPosition(Context& context);

// The catalogue's current position with its texts as stored; pre-text and bill are the writer's to add.
norm::zvehnorm2000::Position position2000(const dbf::Table& catalogue);
// The catalogue's current position as the 01/96, 10/94 and 1987 records take it.
norm::CataloguePosition cataloguePosition(const dbf::Table& catalogue);

// The pre-text (VORTEXTSUCHE) and the long text (PNOTIZ through DELTAGS) of the catalogue's current
// position, hint blocks as "HINWEIS: " text with hints, else removed.
struct PositionTexts {
  std::string preText, longText;
};
PositionTexts positionTexts(Context& context, bool hints);
// A text in lines of at most 40 characters (the memo-style wrap); none for an empty text.
std::vector<std::string> wrapped40(const std::string& text);

// Every row of MATFIND.DBF, in record order, and of VERGLEICH.DBF, in its controlling order (INVER).
std::vector<norm::zvehnorm2000::BillRow> billRows(dbf::Table& bill);
std::vector<norm::zvehnorm2000::PoolRow> poolRows(dbf::Table& pool);
// A pool row as the 01/96 and 10/94 records take it, and rows so.
norm::PoolRow blockPoolRow(const norm::zvehnorm2000::PoolRow& row);
std::vector<norm::PoolRow> blockPoolRows(const std::vector<norm::zvehnorm2000::PoolRow>& rows);

// The rows of VERGLEICH.DBF for the writer's modes after the walk (poolRows), read once at the first of them:
// the pool is complete when the walk ends, and no later mode changes it.
class PoolAfterWalk {
 public:
  const std::vector<norm::zvehnorm2000::PoolRow>& rows(dbf::Table& pool) {
    if (!m_rows) m_rows = poolRows(pool);
    return *m_rows;
  }

 private:
  std::optional<std::vector<norm::zvehnorm2000::PoolRow>> m_rows;
};

// The bill step of the 01/96 and 10/94 writers: MAT_FIND for the catalogue's current position (after a
// failed seek the blank key at the end of the table, which finds no line), the pool's size into the
// window's article-pool field, then the position's bill lines when links (the material-link file is to be
// written). Nothing when MAT_FIND found no line or links is false.
std::vector<norm::BillLine> collectBill(ExportRun& run, bool links);

// The article of a pool row: ELDA_FIND by the row's link kind and supplier + link number (a miss it has
// reported itself), then the article record and, for RKZ "1", its raw-material entry. Leaves A_Server on
// the article.
struct FoundArticle {
  article::ArticleRecord record;
  std::string HKUERZ, GEW, METAREFNR;
  std::optional<article::ArticleRawMaterial> raw;
};
std::optional<FoundArticle> findArticle(ExportRun& run, const norm::zvehnorm2000::PoolRow& row);
norm::eldanorm2000::Article article2000(const FoundArticle& found);
norm::Article blockArticle(const FoundArticle& found);
std::array<norm::ArticleRawMaterial, 4> blockRawMaterial(const article::ArticleRawMaterial& raw);

// Hands the rows to write in batches of perRecord, a last smaller one included, letting the window's events
// run between rows; stops with true when the run's cancel flag is set before a row (the batch being filled is
// then not written), with false as soon as write fails.
template <class Row, class Write>
bool inRecordsOf(const ExportRun& run, const std::vector<Row>& rows, std::size_t perRecord, Write write) {
  std::vector<Row> batch;
  for (const Row& row : rows) {
    run.letEventsRun();
    if (run.context.cancel) return true;
    batch.push_back(row);
    if (batch.size() < perRecord) continue;
    if (!write(std::span<const Row>(batch))) return false;
    batch.clear();
  }
  return batch.empty() || write(std::span<const Row>(batch));
}

}  // namespace common::exports
