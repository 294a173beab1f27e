/*
 * Maps the run's tables and page boxes to option structs and leaves the records to the zv and ea
 * functions, which write through a RecordFileLines that is flushed only after they succeed. Mode 1
 * handles the position of the current project row, modes 2 and 3 the articles and references of
 * the pool rows. The last number, pre-text and record kinds pass from position to position through
 * the converter state, so the order of the calls matters.
 */
#include "common/export/formats/zvehnorm2000_export.h"

#include "common/domain/pre_text_table.h"
#include "common/export/run/export_rows.h"
#include "common/export/run/record_lines.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

namespace zv = norm::zvehnorm2000;
namespace ea = norm::eldanorm2000;

// Box n of the RIRE-ELDANORM page.
enum Box {
  kWithBill = 1, kListPrices = 8, kIndustrialMinutes = 9, kUrlText = 10, kBothPrices = 11, kSupplierLinks = 12,
  kRunningText = 13, kNoRepeats = 14, kQorPrefix = 18, kNotOthers = 20, kHints = 21, kVersionC = 23,
  kOnlyOthers = 24, kVersionD = 25,
};

// Exactly four characters: longer texts are cut, "AB" gets two blanks behind it.
std::string chosenSupplier(const ConverterState& state) { return padr(left(state.CCMB2TEXT, 4), 4); }

zv::LinkOptions linkOptions(const ConverterState& state) {
  return {state.checkBox(kIndustrialMinutes), state.checkBox(kSupplierLinks), state.checkBox(kQorPrefix),
          chosenSupplier(state)};
}

}  // namespace

bool Zvehnorm2000Export::write(int mode, platform::RecordFile* file) {
  if (file == nullptr) return true;
  switch (mode) {
    case 1:
      return writePosition(*file);
    case 2:
      return writeArticles(*file);
    case 3:
      return writeReferences(*file);
    default:
      return true;
  }
}

bool Zvehnorm2000Export::writePosition(platform::RecordFile& file) {
  Context& c = m_run.context;
  ConverterState& state = m_run.state;
  dbf::Table* catalogue = c.tables.H_Server.get();
  // SERVER_OK comes first so that D_Server is not read when it is unusable. The seek also puts the
  // catalogue on the row that the calls below read, so it has to come before them.
  if (!SERVER_OK(c.tables.D_Server) || !seekKey(catalogue, alltrim(fieldText(*c.tables.D_Server, "LPOSNR")))) {
    return false;
  }
  zv::Position position = position2000(*catalogue);
  position.preText = VORTEXTSUCHE(*catalogue, c.tables.VT_Server.get(), c.switches.preText, state.checkBox(kHints),
                                  state.htmlTags);
  // MAT_FIND runs only with the box ticked, and matfind is read only after it gave true. In the
  // other cases no bill rows are assigned here and the position is written all the same.
  if (state.checkBox(kWithBill) && m_run.bill.MAT_FIND(positionKey(*catalogue)) && SERVER_OK(state.matfind)) {
    position.bill = billRows(*state.matfind);
  }

  zv::PositionOptions options;
  options.links = linkOptions(state);
  options.bill = state.checkBox(kWithBill);
  options.runningText = state.checkBox(kRunningText);
  options.noRepeats = state.checkBox(kNoRepeats);
  options.hints = state.checkBox(kHints);
  options.versionC = state.checkBox(kVersionC);
  options.versionD = state.checkBox(kVersionD);
  options.outline = c.edition.POSNR_SCHEMA;
  options.quotations = c.settings.rawMaterials.basis;
  options.log = state.CPROT;

  zv::PositionRun run{state.CPOSNR, state.CVTEXT, state.displays.recordKinds};
  // A key that is not in the group table gives no name, which differs from an empty one. The
  // lambda holds c by reference and seeks in G_Server, so a call moves that table's current row.
  const zv::GroupNames names = [&c](const std::string& key) -> std::optional<std::string> {
    if (!seekKey(c.tables.G_Server.get(), key)) return std::nullopt;
    return fieldText(*c.tables.G_Server, "BEZ");
  };
  RecordFileLines out(m_run.owner, c, file, state.LASCII);
  const bool written = zv::writePosition(c, position, options, run, names, out) && out.flush();
  // Copied back before the result is returned, after a failed write too, so the state follows run
  // and not the success of the file.
  state.CPOSNR = run.lastNumber;
  state.CVTEXT = run.lastPreText;
  state.displays.recordKinds = run.recordKinds;
  return written;
}

bool Zvehnorm2000Export::writeReferences(platform::RecordFile& file) {
  ConverterState& state = m_run.state;
  if (!SERVER_OK(state.vergleich)) return true;
  RecordFileLines out(m_run.owner, m_run.context, file, state.LASCII);
  return zv::writeReferences(m_pool.rows(*state.vergleich), linkOptions(state), out) && out.flush();
}

bool Zvehnorm2000Export::writeArticles(platform::RecordFile& file) {
  Context& c = m_run.context;
  ConverterState& state = m_run.state;
  if (!SERVER_OK(state.vergleich)) return true;
  ea::ArticleOptions options;
  options.listPrice = state.checkBox(kListPrices);
  options.link = state.checkBox(kUrlText);
  options.bothPrices = state.checkBox(kBothPrices);
  options.qorPrefix = state.checkBox(kQorPrefix);
  options.onlyChosen = state.checkBox(kNotOthers);
  options.onlyOthers = state.checkBox(kOnlyOthers);
  options.extraInfo = state.extraInfo;
  options.supplier = chosenSupplier(state);
  options.log = state.CPROT;
  // Every article found is written (or the mode fails), so the count of the found ones is the file's.
  m_run.articlesWritten = 0;
  // Counts while looking up: three rows of which one has no article leave articlesWritten at 2. A
  // second call for the same row would count its article again.
  const ea::ArticleLookup lookup = [this](const zv::PoolRow& row) -> std::optional<ea::Article> {
    const std::optional<FoundArticle> found = findArticle(m_run, row);
    if (!found) return std::nullopt;
    ++m_run.articlesWritten;
    return article2000(*found);
  };
  RecordFileLines out(m_run.owner, c, file, state.LASCII);
  return ea::writeArticles(c, m_pool.rows(*state.vergleich), options, lookup, state.displays.articleKinds, out) &&
         out.flush();
}

}  // namespace common::exports
