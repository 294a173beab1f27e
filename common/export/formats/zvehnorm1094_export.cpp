/*
 * Builds position, bill, time, reference and article records, gathers those of one call in a local
 * BlockRecords and writes them with flush at the end. Positions and bills read the current rows of
 * the run's tables. The other three methods take the pool rows that m_pool.rows gives for
 * vergleich, and return true without writing when that table is not usable. CVTEXT keeps the last
 * pre-text between positions, so the order of the calls shapes the text records.
 */
#include "common/export/formats/zvehnorm1094_export.h"

#include "common/export/formats/block_export.h"
#include "common/export/run/export_rows.h"
#include "common/norm/zvehnorm1094_writer.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

namespace f = norm::zvehnorm1094;

// Boxes 2 to 6 are the window's file boxes, the others those of the RIRE-ELDANORM page.
enum Box {
  kPositionsFile = 2, kMaterialLinksFile = 3, kTimesFile = 4, kReferencesFile = 5, kArticlesFile = 6,
  kListPrices = 8, kSupplierLinks = 12, kHints = 21,
};

}  // namespace

BlockRecords Zvehnorm1094Export::records(platform::RecordFile& file) const {
  return {m_run.owner, m_run.context, file, platform::CodePage::Cp850, false};
}

bool Zvehnorm1094Export::writePosition(platform::RecordFile& file) {
  Context& c = m_run.context;
  ConverterState& state = m_run.state;
  if (!state.checkBox(kPositionsFile)) return true;
  // A project row that the catalogue lacks is not written: the run logs and does not count it.
  if (!seekRowPosition(c)) return false;
  const norm::CataloguePosition position = cataloguePosition(*c.tables.H_Server);
  const PositionTexts texts = positionTexts(c, state.checkBox(kHints));
  // Compared before CVTEXT is replaced below, so preTextKind learns whether this position repeats
  // the pre-text of the one before.
  const std::vector<norm::TextLine> lines = norm::textLines(wrapped40(texts.preText), wrapped40(texts.longText),
                                                            f::preTextKind(texts.preText == state.CVTEXT));
  state.CVTEXT = texts.preText;
  BlockRecords out = records(file);
  // The first text line travels in the position record itself, which gets a null pointer when the
  // position has no text.
  if (!out.add(f::positionRecord(position, lines.empty() ? nullptr : &lines[0]), "H")) return false;
  for (std::size_t i = 1; i < lines.size(); i += 2) {
    const norm::TextLine* second = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
    if (!out.add(f::textRecord(position.key.number, lines[i], second), "TV")) return false;
  }
  return out.flush();
}

bool Zvehnorm1094Export::writeBill(platform::RecordFile& file) {
  // Called with the box on or off, the box being only an argument; an empty result still goes
  // through billRecords and flush.
  const std::vector<norm::BillLine> lines = collectBill(m_run, m_run.state.checkBox(kMaterialLinksFile));
  BlockRecords out = records(file);
  for (const std::string& record : f::billRecords(fieldText(*m_run.context.tables.H_Server, "LPOSNR"), lines)) {
    if (!out.add(record, "M")) return false;
  }
  return out.flush();
}

bool Zvehnorm1094Export::writeTimes(platform::RecordFile& file) {
  const ConverterState& state = m_run.state;
  if (!state.checkBox(kTimesFile) || !SERVER_OK(state.vergleich)) return true;
  BlockRecords out = records(file);
  // flush runs only when inRecordsOf gave true; after a failed batch the method returns false
  // without it.
  return inRecordsOf(m_run, blockPoolRows(m_pool.rows(*state.vergleich)), f::kEntriesPerTimeRecord,
                     [&](std::span<const norm::PoolRow> batch) { return out.add(f::timeRecord(batch), "E"); }) &&
         out.flush();
}

bool Zvehnorm1094Export::writeReferences(platform::RecordFile& file) {
  const ConverterState& state = m_run.state;
  if (!state.checkBox(kReferencesFile) || !SERVER_OK(state.vergleich)) return true;
  const std::string supplier = padr(left(state.CCMB2TEXT, 4), 4);
  BlockRecords out = records(file);
  // Batches of one row, which is why row.front() is all the record needs.
  return inRecordsOf(m_run, blockPoolRows(m_pool.rows(*state.vergleich)), 1,
                     [&](std::span<const norm::PoolRow> row) {
                       return out.add(f::referenceRecord(row.front(), state.checkBox(kSupplierLinks), supplier), "C");
                     }) &&
         out.flush();
}

bool Zvehnorm1094Export::writeArticles(platform::RecordFile& file) {
  const Context& c = m_run.context;
  const ConverterState& state = m_run.state;
  if (!state.checkBox(kArticlesFile) || !SERVER_OK(state.vergleich)) return true;
  BlockRecords out = records(file);
  for (const norm::zvehnorm2000::PoolRow& row : m_pool.rows(*state.vergleich)) {
    m_run.letEventsRun();
    // Leaves the loop, not the method: records added before a cancel still go to flush.
    if (c.cancel) break;
    if (alltrim(row.reference).empty()) continue;
    const std::optional<FoundArticle> found = findArticle(m_run, row);
    if (!found) continue;
    const norm::PoolRow poolRow = blockPoolRow(row);
    const norm::Article article = blockArticle(*found);
    if (!out.add(f::articleRecord(article), "ELDA A", true)) return false;
    if (!out.add(f::priceRecord(poolRow, article, state.checkBox(kListPrices)), "Elda B", true)) return false;
    // The raw material record is optional; found->raw is dereferenced only after the test on the
    // left of &&.
    if (found->raw && !out.add(f::rawMaterialRecord(poolRow, blockRawMaterial(*found->raw)), "Elda Z", true)) {
      return false;
    }
  }
  return out.flush();
}

}  // namespace common::exports
