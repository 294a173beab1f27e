/*
 * Writes a project as DATANORM 4 records: shared row readers deliver plain structs, the v4
 * functions build the lines, and RecordFileLines gathers them until flush. write(1) has to precede
 * write(2) for the same project row, because it sets m_positionFound, copies the bill into m_bill
 * and leaves the catalogue on the position. The time and article modes read the run's article pool
 * and need none of that. Since lines are gathered, each mode's result comes from its flush, and
 * lines made before a cancel are still written.
 */
#include "common/export/formats/datanorm4_export.h"

#include <optional>

#include "common/domain/raw_materials.h"
#include "common/export/run/export_rows.h"
#include "common/export/run/record_lines.h"
#include "common/files/record_io.h"
#include "common/norm/datanorm4_records.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::exports {

namespace v4 = norm::datanorm::v4;

namespace {

// The boxes of the DATANORM page (and the slots ticked by the file names) the records depend on.
enum Box {
  // The numbers are the arguments of checkBox and so belong to the page's numbering; a changed
  // value would silently ask for another box.
  kBill = 1,
  kSetFile = 3,
  kTimeFile = 4,
  kArticleFile = 6,
  kFromBill = 7,
  kListPrice = 8,
  kHundredMinutes = 9,
  kChange = 10,
  kInfoAsShortText = 15,
  kQorPrefix = 18,
  kChosenOnly = 20,
  kHints = 21,
  kWordBreak = 22,
  kOthersOnly = 23,
  kTimeInArticle = 26,
};

constexpr std::string_view kTextContext = "bei Textsammlung";

// Gives nullptr for a table that is not usable, which lets each mode end quietly with one pointer
// test.
dbf::Table* openTable(const TableObject& table) { return SERVER_OK(table) ? table.get() : nullptr; }

// Four characters are the width of the supplier code; the filters in articleRecords compare them
// with the pool row's supplier exactly.
std::string chosenSupplier(const ConverterState& state) { return left(state.CCMB2TEXT, 4); }

// The catalogue's current position with its pre-text.
v4::Position positionOf(Context& context, bool hints) {
  // The catalogue must stand on the wanted position: positionTexts below gets no position of its
  // own, only the context.
  const norm::zvehnorm2000::Position read = position2000(*context.tables.H_Server);
  v4::Position p{.number = read.number, .info = read.info, .shortText = read.shortText,
                 .preText = positionTexts(context, hints).preText, .longText = read.longText, .unit = read.unit,
                 .wageGroup = read.wageGroup, .material = read.material, .minutes = read.minutes, .rawMaterials = {}};
  // Copied slot by slot since the two record types differ; the source needs at least as many slots
  // as the target.
  for (std::size_t n = 0; n < p.rawMaterials.size(); ++n) p.rawMaterials[n] = {read.slots[n].kind, read.slots[n].weight};
  return p;
}

}  // namespace

// Loads the raw-material basis values before the first position; positionRecords hands them to the
// builder as quotations.
Datanorm4Export::Datanorm4Export(ExportRun& run) : m_run(run) { HOLE_ROSTOFFE(run.context, false); }

bool Datanorm4Export::write(int mode, platform::RecordFile* file) {
  if (file == nullptr) return true;
  switch (mode) {
    case 1:
      return positionRecords(*file);
    case 2:
      return setRecords(*file);
    case 3:
      return timeRecords(*file);
    case 5:
      return articleRecords(*file);
    default:
      return true;
  }
}

// Gives a new, empty collector for each group of lines. The caller has to flush it, as the modes
// take their success from that result.
RecordFileLines Datanorm4Export::lines(platform::RecordFile& file, bool text) const {
  return RecordFileLines(m_run.owner, m_run.context, file, m_run.state.LASCII,
                         text ? std::optional<std::string_view>(kTextContext) : std::nullopt);
}

bool Datanorm4Export::cancelled() const { return m_run.context.cancel || m_run.context.progress().cancelled(); }

bool Datanorm4Export::positionRecords(platform::RecordFile& file) {
  Context& context = m_run.context;
  const ConverterState& state = m_run.state;
  dbf::Table* project = openTable(context.tables.D_Server);
  dbf::Table* catalogue = openTable(context.tables.H_Server);
  const std::string number = project ? alltrim(fieldText(*project, "LPOSNR")) : std::string();
  // Assigned for each project row, found or not, so setRecords never works with the bill of an
  // earlier position.
  m_positionFound = !number.empty() && seekKey(catalogue, number);
  if (!m_positionFound) return false;
  context.progress().setText(number);

  if (state.checkBox(kBill)) m_run.bill.MAT_FIND(positionKey(*catalogue));
  dbf::Table* bill = openTable(state.matfind);
  // Read after MAT_FIND has refilled the table, and kept for setRecords. A bill table that is not
  // usable gives an empty list, so no rows of the previous position remain.
  m_bill = bill ? billRows(*bill) : std::vector<norm::zvehnorm2000::BillRow>();
  v4::Position position = positionOf(context, state.checkBox(kHints));
  if (state.checkBox(kFromBill)) {
    // With box 7 the bill replaces the catalogue's values and is not added to them: lines of 12
    // and 3.5 minutes give 15.5, and an empty bill gives 0.
    position.material = position.minutes = 0;
    for (const norm::zvehnorm2000::BillRow& row : m_bill) {
      context.progress().setText(number);
      // Ends the summing only; the position is still written with what has been added up.
      if (cancelled()) break;
      position.minutes += row.lineMinutes;
      position.material += row.linePrice;
    }
  }

  v4::PositionOptions options;
  options.textCode = alltrim(state.CDATATXTK);
  options.priceFromBill = state.checkBox(kFromBill);
  options.infoAsShortText = state.checkBox(kInfoAsShortText);
  options.hints = state.checkBox(kHints);
  options.wordBreak = state.checkBox(kWordBreak);
  options.catalogueNumberLength = static_cast<std::size_t>(context.edition.POSNR_LAENGE);
  options.quotations = context.settings.rawMaterials.basis;
  const v4::PositionRecords records = v4::positionRecords(position, options);
  RecordFileLines texts = lines(file, true);
  for (const std::string& line : records.texts) texts.write(line, true);
  // Flushed before the second collector starts: both write to the same file, and the texts have to
  // stand ahead of the position's other records.
  if (!texts.flush()) return false;
  RecordFileLines out = lines(file, false);
  for (const std::string& line : records.records) out.write(line, true);
  return out.flush();
}

bool Datanorm4Export::setRecords(platform::RecordFile& file) {
  Context& context = m_run.context;
  ConverterState& state = m_run.state;
  dbf::Table* pool = openTable(state.vergleich);
  // Updated ahead of the test below, so the display follows the pool even when set records are
  // switched off.
  state.displays.articlePool = std::to_string(pool ? pool->recordCount() : 0);
  context.progress().setText(state.displays.articlePool);
  dbf::Table* catalogue = openTable(context.tables.H_Server);
  // The bill table is still tested although the rows come from m_bill: without a usable table the
  // mode ends before any output.
  if (!m_positionFound || !state.checkBox(kSetFile) || !SERVER_OK(state.matfind) || catalogue == nullptr) return true;
  const std::string number = fieldText(*catalogue, "LPOSNR");
  const std::string info = fieldText(*catalogue, "INFO");
  const std::string chosen = chosenSupplier(state);
  RecordFileLines out = lines(file, false);
  int line = 0;
  for (const norm::zvehnorm2000::BillRow& row : m_bill) {
    context.progress().setText(alltrim(number));
    if (cancelled()) break;
    const v4::ArticleNumber article =
        v4::articleNumber(row.supplier, row.reference, row.linkNumber, chosen, state.checkBox(kQorPrefix));
    // Numbers the lines from 1 for each position, in the order of m_bill.
    out.write(v4::setRecord(number, info, ++line, article.number, row.quantity), true);
  }
  return out.flush();
}

bool Datanorm4Export::timeRecords(platform::RecordFile& file) {
  const ConverterState& state = m_run.state;
  dbf::Table* pool = openTable(state.vergleich);
  if (!state.checkBox(kTimeFile) || pool == nullptr) return true;
  const std::string chosen = chosenSupplier(state);
  RecordFileLines out = lines(file, false);
  long row = 0;
  for (const norm::zvehnorm2000::PoolRow& pooled : poolRows(*pool)) {
    m_run.context.progress().setText(std::to_string(++row));
    if (cancelled()) break;
    const v4::ArticleNumber article = v4::articleNumber(pooled.supplier, pooled.reference, pooled.linkNumber, chosen,
                                                        state.checkBox(kQorPrefix));
    // The builder gets both time values and chooses by box 9, so the choice is not made here.
    out.write(v4::timeRecord(article.number, pooled.minutes, pooled.industrialMinutes, state.checkBox(kHundredMinutes)),
              true);
  }
  return out.flush();
}

bool Datanorm4Export::articleRecords(platform::RecordFile& file) {
  Context& context = m_run.context;
  const ConverterState& state = m_run.state;
  dbf::Table* pool = openTable(state.vergleich);
  if (!state.checkBox(kArticleFile) || pool == nullptr) return true;
  const std::string chosen = chosenSupplier(state);
  const v4::ArticleOptions options{state.checkBox(kListPrice), state.checkBox(kChange), state.checkBox(kTimeInArticle),
                                   state.checkBox(kHundredMinutes)};
  RecordFileLines out = lines(file, false);
  long row = 0;
  for (const norm::zvehnorm2000::PoolRow& pooled : poolRows(*pool)) {
    // Counts skipped rows too, so the display shows the place in the pool, not the number of
    // articles written.
    context.progress().setText(std::to_string(++row));
    if (cancelled()) break;
    // Boxes 20 and 23 are opposites: the first keeps only the chosen supplier's rows, the second
    // only the rest. Ticking both leaves nothing to write.
    if (state.checkBox(kChosenOnly) && pooled.supplier != chosen) continue;
    if (state.checkBox(kOthersOnly) && pooled.supplier == chosen) continue;
    // Tested before the flush and the lookup, so a row without a reference costs neither.
    if (alltrim(pooled.reference).empty()) continue;
    // The lookup may report: the records before it are in the file first.
    if (!out.flush()) return false;
    const std::optional<FoundArticle> found = findArticle(m_run, pooled);
    if (!found) continue;
    // Raw materials are passed on only when the lookup brought some; otherwise the builder gets an
    // empty optional.
    const auto raw = found->raw ? std::optional(blockRawMaterial(*found->raw)) : std::nullopt;
    const v4::ArticleNumber number =
        v4::articleNumber(pooled.supplier, pooled.reference, pooled.linkNumber, chosen, state.checkBox(kQorPrefix));
    // One article can give several lines; they stay together in the builder's order and reach the
    // file at the next flush, either before the next lookup or at the end.
    for (const std::string& line : v4::articleRecords(blockArticle(*found), raw, number, options, pooled.minutes,
                                                      pooled.industrialMinutes)) {
      out.write(line, true);
    }
  }
  return out.flush();
}

}  // namespace common::exports
