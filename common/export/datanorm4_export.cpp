/*
 * Writes a project as DATANORM 4 records: table rows are copied into plain structs, the v4
 * functions turn these into lines, and put writes each line at once. For one project row write(1)
 * must come before write(2), since it leaves the catalogue on the position, the bill table filled
 * and m_positionFound set, and setRecords reads all three. The time and article modes walk the
 * run's article pool instead. A cancel ends a loop early and still gives true; only a position not
 * found or a failed write gives false.
 */
#include "common/export/datanorm4_export.h"

#include <optional>

#include "common/domain/pre_text_table.h"
#include "common/domain/raw_materials.h"
#include "common/files/record_io.h"
#include "common/norm/datanorm4_records.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::exports {

namespace v4 = norm::datanorm::v4;

namespace {

// The boxes of the DATANORM page (and the slots ticked by the file names) the records depend on.
enum Box {
  // These values are the numbers handed to checkBox, so they follow the numbering of the page,
  // gaps included; renumbering one would read a different box.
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

// Turns a table that is not usable into nullptr, so the callers test one pointer before they read.
dbf::Table* openTable(const TableObject& table) { return SERVER_OK(table) ? table.get() : nullptr; }

// The first four characters of the chosen entry are the supplier code. It is compared with GH_KZ
// character for character, so blanks count.
std::string chosenSupplier(const ConverterState& state) { return left(state.CCMB2TEXT, 4); }

// Reads the row the catalogue stands on, so the caller must have found the position first.
v4::Position positionOf(Context& context, const dbf::Table& catalogue, bool hints) {
  v4::Position p;
  p.number = fieldText(catalogue, "LPOSNR");
  p.info = fieldText(catalogue, "INFO");
  p.shortText = fieldText(catalogue, "KNOTIZ");
  p.preText = VORTEXTSUCHE(catalogue, context.tables.VT_Server.get(), context.switches.preText, hints, false,
                           HintPrefix::EveryBlock);
  p.longText = fieldText(catalogue, "PNOTIZ");
  p.unit = fieldText(catalogue, "MEH");
  p.wageGroup = fieldText(catalogue, "LOHNGR");
  p.material = fieldNumber(catalogue, "MAT");
  p.minutes = fieldNumber(catalogue, "AE");
  for (std::size_t i = 0; i < p.rawMaterials.size(); ++i) {
    // The field names count from 1 and the slots from 0: slot 0 takes ROHART1 and ROHGEW1.
    const std::string n = std::to_string(i + 1);
    p.rawMaterials[i] = {fieldText(catalogue, "ROHART" + n), fieldText(catalogue, "ROHGEW" + n)};
  }
  return p;
}

// Copies the current row of the article table; prices and units stay text here, and formatting
// them is left to the record builder.
norm::Article articleOf(const dbf::Table& articles) {
  norm::Article a;
  a.bz1 = fieldText(articles, "BZ1");
  a.typ = fieldText(articles, "TYP");
  a.priceUnit = fieldText(articles, "PEH");
  a.unit = fieldText(articles, "MGE");
  a.netPrice = fieldText(articles, "PRS");
  a.listPrice = fieldText(articles, "LPRS");
  a.hsn = fieldText(articles, "HSN");
  a.ean = fieldText(articles, "EAN");
  a.packing = fieldText(articles, "VMG");
  a.metaReference = fieldText(articles, "METAREFNR");
  a.rawFlag = fieldText(articles, "RKZ");
  a.supplier = fieldText(articles, "GH_KZ");
  return a;
}

// The raw-material record of the article A_Server stands on (Z_DATEN.DBF, INROH), when it has one.
std::optional<std::array<norm::ArticleRawMaterial, 4>> rawMaterialOf(Context& context, const dbf::Table& articles) {
  dbf::Table* raw = openTable(context.tables.Z_Server);
  // The key is the three fields joined in this order without trimming; another order or trimmed
  // parts would no longer match the index.
  const std::string key = fieldText(articles, "GH_KZ") + fieldText(articles, "KP_Z") + fieldText(articles, "KP_NR");
  if (!seekKey(raw, key)) return std::nullopt;
  std::array<norm::ArticleRawMaterial, 4> slots;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const std::string n = std::to_string(j + 1);
    slots[j] = {fieldText(*raw, "RA" + n), fieldText(*raw, "RG" + n), fieldText(*raw, "RB" + n)};
  }
  return slots;
}

}  // namespace

// Done once, before the first position, because positionRecords passes the raw-material basis
// values on as quotations.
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
    // Mode 4, the references, has no records in this writer and ends here with true, so the run
    // goes on.
    default:
      return true;
  }
}

bool Datanorm4Export::put(platform::RecordFile& file, const std::string& line, bool text) {
  // Lines are UTF-8 in memory. They become Windows-1252 first, and BIN_W converts them further to
  // the OEM code page when LASCII is set.
  const std::string bytes = platform::fromUtf8(line, platform::CodePage::Windows1252);
  return BIN_W(m_run.owner, m_run.context, file, bytes, 0, m_run.state.LASCII,
               text ? std::optional<std::string_view>(kTextContext) : std::nullopt);
}

// Two sources count: the context's flag, which a failed write sets as well, and the cancel of the
// progress display.
bool Datanorm4Export::cancelled() const { return m_run.context.cancel || m_run.context.progress().cancelled(); }

bool Datanorm4Export::positionRecords(platform::RecordFile& file) {
  Context& context = m_run.context;
  const ConverterState& state = m_run.state;
  dbf::Table* project = openTable(context.tables.D_Server);
  dbf::Table* catalogue = openTable(context.tables.H_Server);
  const std::string number = project ? alltrim(fieldText(*project, "LPOSNR")) : std::string();
  // Set anew for each project row, so that a row without a position also keeps setRecords from
  // writing the bill left by an earlier row.
  m_positionFound = !number.empty() && seekKey(catalogue, number);
  if (!m_positionFound) return false;
  context.progress().setText(number);

  // Must run before the sums below, which read the bill table it fills.
  if (state.checkBox(kBill)) m_run.bill.MAT_FIND(positionKey(*catalogue));
  v4::Position position = positionOf(context, *catalogue, state.checkBox(kHints));
  if (state.checkBox(kFromBill)) {
    // The catalogue's own values are dropped so that the bill alone counts: two lines with M10 of
    // 12 and 3.5 give 15.5 minutes. Without a usable bill table both stay 0.
    position.material = position.minutes = 0;
    if (dbf::Table* bill = openTable(state.matfind)) {
      for (bill->goTop(); !bill->eof(); bill->skip(1)) {
        context.progress().setText(number);
        // Leaves only the summing; the records below are still built, from the sums reached so
        // far.
        if (cancelled()) break;
        position.minutes += fieldNumber(*bill, "M10");
        position.material += fieldNumber(*bill, "M8");
      }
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
  // The text records go out ahead of the others and carry the text context, so a failed write
  // names the text collection.
  for (const std::string& line : records.texts) {
    if (!put(file, line, true)) return false;
  }
  for (const std::string& line : records.records) {
    if (!put(file, line)) return false;
  }
  return true;
}

bool Datanorm4Export::setRecords(platform::RecordFile& file) {
  Context& context = m_run.context;
  ConverterState& state = m_run.state;
  dbf::Table* pool = openTable(state.vergleich);
  // Shown before the test below, so the pool count is refreshed for each project row even when no
  // set records are wanted.
  state.displays.articlePool = std::to_string(pool ? pool->recordCount() : 0);
  context.progress().setText(state.displays.articlePool);
  dbf::Table* bill = openTable(state.matfind);
  dbf::Table* catalogue = openTable(context.tables.H_Server);
  if (!m_positionFound || !state.checkBox(kSetFile) || bill == nullptr || catalogue == nullptr) return true;
  // Both values come from the row write(1) found; nothing may move the catalogue between the two
  // calls.
  const std::string number = fieldText(*catalogue, "LPOSNR");
  const std::string info = fieldText(*catalogue, "INFO");
  const std::string chosen = chosenSupplier(state);
  int line = 0;
  for (bill->goTop(); !bill->eof(); bill->skip(1)) {
    context.progress().setText(alltrim(number));
    if (cancelled()) break;
    const v4::ArticleNumber article = v4::articleNumber(fieldText(*bill, "GH_KZ"), fieldText(*bill, "M2"),
                                                        fieldText(*bill, "M4"), chosen, state.checkBox(kQorPrefix));
    // The line number starts again at 1 for each position and rises with each bill line, in the
    // table's order.
    if (!put(file, v4::setRecord(number, info, ++line, article.number, fieldNumber(*bill, "M7")))) return false;
  }
  return true;
}

bool Datanorm4Export::timeRecords(platform::RecordFile& file) {
  const ConverterState& state = m_run.state;
  dbf::Table* pool = openTable(state.vergleich);
  if (!state.checkBox(kTimeFile) || pool == nullptr) return true;
  const std::string chosen = chosenSupplier(state);
  // Counts pool rows for the display only; the number does not enter the records.
  long row = 0;
  for (pool->goTop(); !pool->eof(); pool->skip(1)) {
    m_run.context.progress().setText(std::to_string(++row));
    if (cancelled()) break;
    const v4::ArticleNumber article = v4::articleNumber(fieldText(*pool, "GH_KZ"), fieldText(*pool, "NUM"),
                                                        fieldText(*pool, "ARTNUM"), chosen, state.checkBox(kQorPrefix));
    // Both time values are passed, and box 9 decides in the builder which one the record carries.
    if (!put(file, v4::timeRecord(article.number, fieldNumber(*pool, "AE60"), fieldNumber(*pool, "AE100"),
                                  state.checkBox(kHundredMinutes)))) {
      return false;
    }
  }
  return true;
}

bool Datanorm4Export::articleRecords(platform::RecordFile& file) {
  Context& context = m_run.context;
  const ConverterState& state = m_run.state;
  dbf::Table* pool = openTable(state.vergleich);
  if (!state.checkBox(kArticleFile) || pool == nullptr) return true;
  const std::string chosen = chosenSupplier(state);
  const v4::ArticleOptions options{state.checkBox(kListPrice), state.checkBox(kChange), state.checkBox(kTimeInArticle),
                                   state.checkBox(kHundredMinutes)};
  long row = 0;
  for (pool->goTop(); !pool->eof(); pool->skip(1)) {
    context.progress().setText(std::to_string(++row));
    if (cancelled()) break;
    const std::string supplier = fieldText(*pool, "GH_KZ");
    // Supplier filters: with "ABCD" chosen, box 20 keeps only "ABCD" rows and box 23 drops exactly
    // those. With both ticked no row is left.
    if (state.checkBox(kChosenOnly) && supplier != chosen) continue;
    if (state.checkBox(kOthersOnly) && supplier == chosen) continue;
    const std::string reference = fieldText(*pool, "NUM");
    // A row without a reference cannot form an article number and is skipped before the costly
    // lookup.
    if (alltrim(reference).empty()) continue;
    const std::string link = fieldText(*pool, "ARTNUM");
    // Besides returning the record number, the lookup leaves A_Server on the article, which is
    // read right below. Record number 0 means not found, and the row is left out.
    if (m_run.bill.ELDA_FIND(alltrim(fieldText(*pool, "SCHALT")), supplier + link).recno == 0) continue;
    const dbf::Table& found = *context.tables.A_Server;
    const norm::Article article = articleOf(found);
    // Only an article flagged "1" has its raw materials looked up; for others the builder gets an
    // empty optional.
    const auto raw = article.rawFlag == "1" ? rawMaterialOf(context, found) : std::nullopt;
    const v4::ArticleNumber number = v4::articleNumber(supplier, reference, link, chosen, state.checkBox(kQorPrefix));
    for (const std::string& line : v4::articleRecords(article, raw, number, options, fieldNumber(*pool, "AE60"),
                                                      fieldNumber(*pool, "AE100"))) {
      if (!put(file, line)) return false;
    }
  }
  return true;
}

}  // namespace common::exports
