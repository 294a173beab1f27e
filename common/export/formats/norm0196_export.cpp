/*
 * Writes position and bill records for the current row, and time, reference and article records
 * from the article pool. A call gathers its records in a local BlockRecords through put and ends
 * with flush; a failed put returns early, without that flush. For position and pool records an
 * unticked file box counts as success with nothing written, and so does a pool table that
 * SERVER_OK rejects. CVTEXT carries the last pre-text from one position to the next, so the order
 * of the positions shapes their text records.
 */
#include "common/export/formats/norm0196_export.h"

#include <chrono>

#include "common/dataservice/update/update_schedule.h"
#include "common/export/formats/block_export.h"
#include "common/export/run/export_rows.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

namespace f = norm::norm0196;

// Boxes 2 to 6 are the window's file boxes, the others those of the RIRE-ELDANORM page.
enum Box {
  kPositionsFile = 2, kMaterialLinksFile = 3, kTimesFile = 4, kReferencesFile = 5, kArticlesFile = 6,
  kListPrices = 8, kSupplierLinks = 12, kQorPrefix = 18, kNotOthers = 20, kHints = 21, kTimesBySupplier = 22,
  kOnlyOthers = 24,
};

// The supplier is cut or padded to four characters, "AB" becoming "AB" and two blanks, because
// writeArticles compares it with row.supplier as a whole string.
f::LinkOptions linkOptions(const ConverterState& state) {
  return {padr(left(state.CCMB2TEXT, 4), 4), state.checkBox(kSupplierLinks), state.checkBox(kTimesBySupplier),
          state.checkBox(kQorPrefix)};
}

// Today as DDMMYYYY, the date of a price without one.
std::string todayText() {
  // compact() is read as year, month, day: 20240315 gives 15, 03 and 2024, joined to 15032024.
  const std::string compact = localDay(std::chrono::system_clock::now()).compact();
  return compact.substr(6, 2) + compact.substr(4, 2) + compact.substr(0, 4);
}

}  // namespace

BlockRecords Norm0196Export::records(platform::RecordFile& file) const {
  return {m_run.owner, m_run.context, file, platform::CodePage::Windows1252, m_run.state.LASCII};
}

bool Norm0196Export::put(BlockRecords& out, const std::string& record, std::string_view title, bool withRecord) {
  return out.add(norm::encodedLine(record, true), title, withRecord);
}

bool Norm0196Export::writePosition(platform::RecordFile& file) {
  Context& c = m_run.context;
  ConverterState& state = m_run.state;
  if (!state.checkBox(kPositionsFile)) return true;
  // A project row that the catalogue lacks is not written: the run logs and does not count it.
  if (!seekRowPosition(c)) return false;
  const norm::CataloguePosition position = cataloguePosition(*c.tables.H_Server);
  BlockRecords out = records(file);
  if (!put(out, f::positionRecord(position), "H")) return false;
  const PositionTexts texts = positionTexts(c, state.checkBox(kHints));
  // The new pre-text is compared with CVTEXT before the next statement replaces it; the other way
  // round it would count as repeated at every position.
  const std::vector<norm::TextLine> lines = norm::textLines(wrapped40(texts.preText), wrapped40(texts.longText),
                                                            f::preTextKind(texts.preText == state.CVTEXT));
  state.CVTEXT = texts.preText;
  for (std::size_t i = 0; i < lines.size(); i += f::kLinesPerTextRecord) {
    // Lines go out in pairs: five lines give 0 with 1, 2 with 3, and 4 with a null second line.
    const norm::TextLine* second = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
    if (!put(out, f::textRecord(position.key, lines[i], second), "TV")) return false;
  }
  return out.flush();
}

bool Norm0196Export::writeBill(platform::RecordFile& file) {
  // The box is handed to collectBill instead of being tested here, so the collection is called for
  // an unticked box too. Having no lines is a success.
  const std::vector<norm::BillLine> lines = collectBill(m_run, m_run.state.checkBox(kMaterialLinksFile));
  if (lines.empty()) return true;
  const dbf::Table& catalogue = *m_run.context.tables.H_Server;
  const norm::PositionKey key{fieldText(catalogue, "LPOSNR"), fieldText(catalogue, "ILN"),
                              fieldText(catalogue, "LFDNR")};
  BlockRecords out = records(file);
  return inRecordsOf(m_run, lines, f::kLinksPerBillRecord,
                     [&](std::span<const norm::BillLine> batch) {
                       return put(out, f::billRecord(key, batch), "M");
                     }) &&
         out.flush();
}

// One body serves both files: times picks the box, the batch size, the record builder and the
// title, and these choices must stay in step.
bool Norm0196Export::writePool(platform::RecordFile& file, bool times) {
  const ConverterState& state = m_run.state;
  if (!state.checkBox(times ? kTimesFile : kReferencesFile) || !SERVER_OK(state.vergleich)) return true;
  const f::LinkOptions options = linkOptions(state);
  const std::vector<norm::PoolRow> rows = blockPoolRows(m_pool.rows(*state.vergleich));
  const std::size_t perRecord = times ? f::kEntriesPerTimeRecord : f::kReferencesPerRecord;
  BlockRecords out = records(file);
  return inRecordsOf(m_run, rows, perRecord,
                     [&](std::span<const norm::PoolRow> batch) {
                       return times ? put(out, f::timeRecord(batch, options), "E")
                                    : put(out, f::referenceRecord(batch, options), "C");
                     }) &&
         out.flush();
}

bool Norm0196Export::writeArticles(platform::RecordFile& file) {
  const Context& c = m_run.context;
  const ConverterState& state = m_run.state;
  if (!state.checkBox(kArticlesFile) || !SERVER_OK(state.vergleich)) return true;
  const f::LinkOptions options = linkOptions(state);
  const std::string today = todayText();
  BlockRecords out = records(file);
  for (const norm::zvehnorm2000::PoolRow& row : m_pool.rows(*state.vergleich)) {
    m_run.letEventsRun();
    // Tested after letEventsRun, so that a cancel arriving there takes effect at once. The break
    // still reaches flush, whose result is returned, so a cancel alone is not reported as a
    // failure.
    if (c.cancel) break;
    // kNotOthers keeps only the chosen supplier's rows and kOnlyOthers drops exactly those; with
    // both ticked no row passes.
    if (state.checkBox(kNotOthers) && row.supplier != options.supplier) continue;
    if (state.checkBox(kOnlyOthers) && row.supplier == options.supplier) continue;
    if (alltrim(row.reference).empty()) continue;
    const std::optional<FoundArticle> found = findArticle(m_run, row);
    // A row without an article is left out and the mode goes on.
    if (!found) continue;
    const norm::PoolRow poolRow = blockPoolRow(row);
    const norm::Article article = blockArticle(*found);
    if (!put(out, f::articleRecord(poolRow, article, options), "ELDA A", true)) return false;
    const std::string price = f::priceRecord(poolRow, article, options, state.checkBox(kListPrices), today);
    if (!put(out, price, "Elda B", true)) return false;
    // The third record needs raw material data; an article without it ends here with its first
    // two.
    if (!found->raw) continue;
    if (!put(out, f::rawMaterialRecord(poolRow, article, blockRawMaterial(*found->raw), options), "Elda Z", true)) {
      return false;
    }
  }
  return out.flush();
}

}  // namespace common::exports
