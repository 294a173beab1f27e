/*
 * Imports an ELDANORM file block by block into the article, raw-material and reference tables. The
 * header block and the control record behind it decide, through a string of flags, which tables
 * are opened and which record kinds count. An article is written only when the reference table
 * knows it; its commercial and raw-material blocks must then follow in that order, which one link
 * state shared by the handlers enforces. The later blocks do not look the article up again but
 * rely on its table still standing on the record that the article block left current.
 */
#include "common/import/catalogue/eldanorm0196_import.h"

#include <optional>
#include <span>

#include "common/import/catalogue/article_fields.h"
#include "common/import/catalogue/article_references.h"
#include "common/import/catalogue/same_file.h"
#include "common/import/run/local_date.h"
#include "common/import/run/run_tables.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::import {

namespace format = norm::norm0196;
namespace elda = norm::norm0196::eldanorm;

namespace {

class Eldanorm0196Records final : public BlockRecords {
 public:
  // Padded once here, so the same 4 characters serve in seek keys, reference lookups and the
  // stored field.
  Eldanorm0196Records(ImportRun& run, Date today)
      : m_today(today), m_supplier(padr(left(run.host().supplierText(), 4), 4)) {}

  void block(ImportRun& run, const norm::Block0196& block) override;
  // The scope is bound to the REFERENZ.DBF table object, so it is given up here and not left to
  // this object's destructor, which runs only after the whole run is over.
  void finish(ImportRun&) override { m_referenceView.reset(); }
  void closed(ImportRun& run) override {
    m_written = run.stored(m_written, {"ELDANORM.DBF"});
    run.host().setWritten(m_written);
  }
  std::string summary() const override { return "Es wurden " + std::to_string(m_written) + " Daten-Sätze eingelesen"; }

 private:
  // Counts from 1, and a flag string that is too short means "off". Before the first accepted
  // header the string is empty, so all flags are off.
  bool flag(std::size_t n) const { return m_flags.size() >= n && m_flags[n - 1] == '1'; }
  void unknown(ImportRun& run, const norm::Block0196& block);
  void header(ImportRun& run, const norm::Block0196& block);
  bool openTables(ImportRun& run);
  void book(ImportRun& run, const norm::Block0196& block, const norm::Block0196& control);
  void article(ImportRun& run, const norm::Block0196& block);
  void commercial(ImportRun& run, const norm::Block0196& block);
  void rawMaterial(ImportRun& run, const norm::Block0196& block);
  // The price date as stored: the block's date (DDMMYYYY), today when it is blank.
  const std::string& priceDate(const std::string& date);
  // Logs "<GHN> Fehlerhafte <kind>-Satz Verknüpfung" when the article's KP_NR is not the block's link number.
  void checkLink(ImportRun& run, const norm::Block0196& block, const format::Column& link, const char* kind);

  Date m_today;
  std::string m_supplier;
  std::string m_flags;
  std::string m_sender;  // the sender key: ILN, or the start of the name
  RunFields m_articleFields = articleFields();
  RunFields m_rawFields = rawFields();
  RunFields m_referenceFields = referenceFields();
  // A member so that commercial() can refill one list for each group of fields instead of building
  // a new one.
  FieldValues m_values;  // the fields of the block at hand
  bool m_tablesOpen = false;
  bool m_indexCheck = false;
  std::string m_dateText, m_dateStored;  // the last price date of the file and its stored form
  char m_link = '\0';  // the link state: '0' no reference, 'A', 'B', 'Z' after those records
  long m_written = 0;
  std::optional<dbf::Table::ReadScope> m_referenceView;  // REFERENZ.DBF read through a view of the file
};

void Eldanorm0196Records::unknown(ImportRun& run, const norm::Block0196& block) {
  // After an article without a reference, its dependent blocks arrive here too. In supplier-data
  // mode they are expected and passed over in silence; otherwise the user is asked.
  if (m_link == '0' && run.host().mode() == ImportMode::SupplierData) return;
  run.askAbort("Satzartenfehler !", "SatzKennung = " + block.text(elda::article::kKind) +
                                        "\r\nDiese Satzart ist in der ELDANORM unbekannt.\r\n"
                                        "In der Datei kann es dadurch zu Fehlern kommen.\r\n\r\n"
                                        "Soll der Einlesevorgang abgebrochen werden ?");
}

void Eldanorm0196Records::block(ImportRun& run, const norm::Block0196& block) {
  // A return means the block is dealt with or deliberately passed over, a break that it is
  // reported as unknown. "B" is taken only while the link state is 'A' and "Z" only while it is
  // 'B', so a second "B" for the same article is reported. The kinds that return at once leave the
  // state alone and may stand between an article and its "B".
  switch (block.kind()) {
    case 'V':
      return header(run, block);
    case 'A':
      if (!m_tablesOpen) break;
      if (flag(elda::header::kArticleFlag)) article(run, block);
      return;  // without the article table the article is passed over
    case 'B':
      // When the header announced no articles, their commercial blocks are passed over without a
      // message. The "Z" case does the same with its own flag.
      if (m_tablesOpen && !flag(elda::header::kArticleFlag)) return;
      if (m_tablesOpen && m_link == 'A') return commercial(run, block);
      break;
    case 'Z':
      if (m_tablesOpen && !flag(elda::header::kRawMaterialFlag)) return;
      if (m_tablesOpen && m_link == 'B') return rawMaterial(run, block);
      break;
    case 'D':
    case 'T':
    case 'S':
    case 'R':
    case 'P':
      return;
    default:
      break;
  }
  unknown(run, block);
}

void Eldanorm0196Records::header(ImportRun& run, const norm::Block0196& block) {
  // The control record is read before the check for a further header. Otherwise that header would
  // return with its control record unread, and it would come up as the next block.
  const std::optional<norm::Block0196> control = run.readBlock();
  if (!control) return;  // refused: the run ends with a file error
  run.host().setRecordText(control->text());
  if (m_tablesOpen) return;  // a further header and its control record are passed over
  if (!run.host().PRUEFEVK96(block.text(), control->text())) return run.end(EndReason::FileError);
  const std::string flags = block.text(elda::header::kFlags);
  if (!checkRecordFlags0196(run, flags)) return;
  // Has to be set before openTables(), which chooses the tables by these flags.
  m_flags = flags;
  GlobalTables& tables = run.context().tables;
  if (!openRunTable(run, tables.V_Server, "VORLAUF.DBF")) return;
  const std::string key = sameFileKey(run, block.text(format::header::kDate));
  uint32_t replaced = 0;
  // The order matters: the question sets m_indexCheck, openTables() uses it to decide on the
  // lookup indexes, and only when the tables are open is an earlier booking replaced. No tables
  // are named to emptyTables, so the stored articles are not handed over for emptying.
  if (!sameArticleFile(run, key,
                       "Eine Datei mit gleichem Namen wurde bereits eingelesen !\r\n" + key +
                           "\r\n\r\nSoll der Inhalt dieser Datei zusätzlich in die Datenbank importiert werden ?\r\n"
                           "Bei JA wird die Index-Prüfung eingeschaltet, um doppelte Sätze zu vermeiden.\r\n"
                           "der Einlesevorgang dauert dann länger.\r\n"
                           "NEIN = alle vorhandenen Vorlaufsatz-Daten der übertragenen Satzarten werden gelöscht ?",
                       m_indexCheck, replaced, KeyDate::DayFirst) ||
      !openTables(run) || (replaced != 0 && !emptyTables(run, replaced, {}))) {
    return;
  }
  book(run, block, *control);
  const std::string sender = control->text(format::control::kIln) + control->text(format::control::kName);
  // With 13 blanks in front of "ELEKTRO GROSSHANDEL" the key becomes "ELEKTRO GROSS". It is stored
  // as KP_Z in articles and raw-material rows alike and is part of the seek key for the latter.
  m_sender = alltrim(left(sender, 13)).empty() ? substr(sender, 14, 13) : left(sender, 13);
  closeRunTable(run, tables.V_Server);
}

bool Eldanorm0196Records::openTables(ImportRun& run) {
  GlobalTables& tables = run.context().tables;
  if (flag(elda::header::kArticleFlag)) {
    // The lookup indexes are opened only for an import that checks for duplicates; without the
    // check no seek needs them.
    if (!openRunTable(run, tables.A_Server, "ELDANORM.DBF") ||
        (m_indexCheck && !openArticleIndexes(run, *tables.A_Server))) {
      return false;
    }
    m_articleFields.lookUp(*tables.A_Server);
  }
  if (flag(elda::header::kRawMaterialFlag)) {
    if (!openRunTable(run, tables.Z_Server, "Z_DATEN.DBF") ||
        (m_indexCheck && !openRunIndex(run, *tables.Z_Server, "INROH", "GH_KZ+KP_Z+KP_NR"))) {
      return false;
    }
    m_rawFields.lookUp(*tables.Z_Server);
  }
  // The reference table is needed whatever the flags say, as no article is written without a
  // reference. m_tablesOpen is set only here, so a failure in an earlier step also leaves it false
  // and blocks stay refused.
  m_tablesOpen = openRunTable(run, tables.C_Server, "REFERENZ.DBF") && resetHits(run, *tables.C_Server) &&
                 buildArticleReferenceIndex(run, *tables.C_Server);
  if (m_tablesOpen) {
    m_referenceFields.lookUp(*tables.C_Server);
    // Made after the hits are reset and the index is built, so that this preparation is finished
    // before the articles read through the view.
    m_referenceView.emplace(*tables.C_Server);
  }
  return m_tablesOpen;
}

void Eldanorm0196Records::book(ImportRun& run, const norm::Block0196& block, const norm::Block0196& control) {
  namespace h = format::header;
  namespace k = format::control;
  dbf::Table& vorlauf = *run.context().tables.V_Server;
  if (!vorlauf.appendBlank()) return;  // nothing of the header is taken over
  const std::pair<std::string_view, std::string> values[] = {
      {"KATALOG", "00"},
      {"I_TEXT", block.text(h::kInfo1) + block.text(h::kInfo2)},
      {"COPYR", block.text(h::kOriginator)},
      {"SATZART", block.text(elda::header::kFlags)},
      {"VERSION", block.text(h::kVersion)},
      {"DATNAME", run.fileTail()},
      {"ILN_DA_HER", control.text(k::kIln)},
      {"NAM_DA_HER", control.text(k::kName)},
      {"ILN_DA_EMP", control.text(k::kIln2)},
      {"NAM_DA_EMP", control.text(k::kName2)}};
  for (const auto& [name, value] : values) {
    if (!run.written(vorlauf.putString(name, value))) return;
  }
  if (!run.written(vorlauf.putDate("G_DATUM", norm::compactBlockDate(block.text(h::kDate))))) return;
  // Reached only when all fields of the booking row were written, so a failed booking leaves the
  // setting unchanged.
  run.context().settings.Katalog = "00";
}

void Eldanorm0196Records::article(ImportRun& run, const norm::Block0196& block) {
  namespace a = elda::article;
  GlobalTables& tables = run.context().tables;
  const std::string gtin = block.text(a::kGtin);
  const std::string manufacturerNumber = block.text(a::kManufacturerNumber);
  const std::string number = norm::withoutOwnPrefix(block.text(a::kSupplierNumber));
  ArticleReference reference;
  // False means either that there is no reference or that the lookup failed; run.ended() tells
  // them apart. Without a reference the state becomes '0', which keeps the following "B" and "Z"
  // blocks from being written to whatever article the table still stands on.
  if (!findArticleReference(run, *tables.C_Server, m_referenceFields, m_supplier, gtin, number, reference)) {
    if (run.ended()) return;
    if (run.host().mode() != ImportMode::SupplierData) {
      run.host().SCHREIBPROT(" Eine Referenz zu RIRE01" + m_supplier + " 1/3 " + alltrim(gtin) + " / " +
                             alltrim(number) + " ist nicht in der Referenz-Datei vorhanden!");
    }
    m_link = '0';
    return;
  }
  // Kind "1" says that the GTIN led to the reference; otherwise it was the supplier number. The
  // count below is given the other of the two, and the log line names the one that matched.
  const bool byGtin = reference.kind == "1";
  const long uses =
      countReferenceUse(run, *tables.C_Server, m_referenceFields, reference, byGtin ? number : gtin, true);
  if (uses == 0) return;
  // A repeated use is logged only; the article is still written.
  if (uses != 1) {
    run.host().SCHREIBPROT("Die Referenznummer " + reference.number + " wurde von " + m_supplier + " " +
                           reference.kind + " " + alltrim(byGtin ? gtin : number) + " zum " + std::to_string(uses) +
                           ". mal aufgerufen");
  }
  if (m_indexCheck && alltrim(number + gtin + manufacturerNumber).empty()) {
    m_link = '0';  // no key to find the article under
    return;
  }
  m_link = 'A';
  dbf::Table& articles = *tables.A_Server;
  bool appended = false;
  if (!positionArticle(run, articles, m_indexCheck, m_supplier, rtrim(gtin), rtrim(manufacturerNumber), rtrim(number),
                       appended)) {
    return;
  }
  // Only new articles are counted, so an import that merely updates existing ones reports 0
  // records.
  if (appended) run.host().setWritten(++m_written);
  const auto put = [&](ArticleField name, const std::string& value) {
    return run.written(m_articleFields.putString(articles, name, value));
  };
  // For the texts a person reads: after the write, the host also checks the characters and is
  // given the line number for its message.
  const auto text = [&](ArticleField name, const format::Column& column) {
    const std::string value = block.text(column);
    if (!put(name, value)) return false;
    run.host().ZEICHENPRUEF(value, run.lineNumber());
    return true;
  };
  // The chain stops at the first failed write, so no further field is attempted once the run has
  // ended. The deletion flag is touched only when the block carries the deletion mark.
  put(kEan, gtin) && put(kHsn, manufacturerNumber) && put(kGhn, number) && put(kGhKz, m_supplier) &&
      put(kMetaRefNr, reference.number) && text(kBz1, a::kText1) && text(kBz2, a::kText2) && text(kTyp, a::kType) &&
      put(kHname, block.text(a::kManufacturer)) &&
      (block.text(a::kMark) != a::kDeleted || run.written(m_articleFields.putLogical(articles, kLoeFlag, true)));
}

// Compares KP_NR of the current article with the block's link number, ignoring trailing blanks. A
// mismatch is only logged and what was written stays. With link kind "2" and HSN "4711",
// commercial() has stored "4711" as KP_NR, so a block linked to "4712" is reported.
void Eldanorm0196Records::checkLink(ImportRun& run, const norm::Block0196& block, const format::Column& link,
                                    const char* kind) {
  dbf::Table& articles = *run.context().tables.A_Server;
  std::string stored, supplierNumber;
  if (!run.written(m_articleFields.getString(articles, kKpNr, stored))) return;
  // The supplier number only for the log line.
  if (rtrim(stored) != rtrim(block.text(link)) &&
      run.written(m_articleFields.getString(articles, kGhn, supplierNumber))) {
    run.host().SCHREIBPROT(alltrim(supplierNumber) + " Fehlerhafte " + kind + "-Satz Verknüpfung");
  }
}

void Eldanorm0196Records::commercial(ImportRun& run, const norm::Block0196& block) {
  namespace b = elda::commercial;
  m_link = 'B';
  dbf::Table& articles = *run.context().tables.A_Server;
  const auto number = [&](const format::Column& column, bool keepZero = false) {
    return V_NULL_EX(block.text(column), keepZero);
  };
  // A net price goes to PKZ and PRS with the fixed kind "4", any other to LPKZ and LPRS with the
  // kind from the block; the two conditional entries in the list below switch field and value
  // together.
  const bool net = block.text(b::kPriceKind) == b::kNetPrice;
  const std::string date = block.text(b::kDate);
  std::string linked;
  const std::string linkKind = block.text(b::kLinkKind);
  // The link kind says which of the article's numbers is its identity; that number is read back
  // from the record and becomes KP_NR. With any other kind KP_NR is written empty.
  const std::optional<ArticleField> linkField = linkKind == "1"   ? std::optional(kEan)
                                                 : linkKind == "2" ? std::optional(kHsn)
                                                 : linkKind == "3" ? std::optional(kGhn)
                                                                   : std::nullopt;
  if (linkField && !run.written(m_articleFields.getString(articles, *linkField, linked))) return;
  // The fields before the price date, then those after it.
  using Value = std::pair<ArticleField, std::string>;
  const Value before[] = {{kWgr, block.text(b::kGroup)},
                          {kKatalog, block.text(b::kCatalogue)},
                          {kGew, number(b::kWeight)},
                          {kVmg, number(b::kQuantity, true)},
                          {kVpa, number(b::kPacking)},
                          {kMge, block.text(b::kUnit)},
                          {kSMge, number(b::kUnitKind)},
                          {kZMge, number(b::kUnitCount)},
                          {kDMge, number(b::kUnitDimension)},
                          {net ? kPkz : kLpkz, net ? std::string("4") : number(b::kPriceKind)},
                          {net ? kPrs : kLprs, number(b::kPrice, true)},
                          {kPeh, block.text(b::kPriceUnit)},
                          {kWaehrung, block.text(b::kCurrency)}};
  const Value after[] = {{kPgr, block.text(b::kPriceGroup)},   {kRgr, block.text(b::kDiscountGroup)},
                         {kRbs, number(b::kDiscount, true)},   {kRkz, block.text(b::kRawFlag)},
                         {kMatch, block.text(b::kMatch)},      {kKpZ, m_sender},
                         {kKpNr, rtrim(linked)}};
  const auto putAll = [&](std::span<const Value> values) {
    m_values.clear();
    for (const auto& [name, value] : values) m_values.add(name, value);
    return run.written(m_articleFields.putStrings(articles, m_values.list()));
  };
  // The price date is a date field and needs a call of its own between the two groups of strings.
  // The link is checked last because it reads the KP_NR that the second group writes.
  if (putAll(before) && run.written(m_articleFields.putDate(articles, kDat, priceDate(date))) && putAll(after)) {
    checkLink(run, block, b::kLink, "B");
  }
}

const std::string& Eldanorm0196Records::priceDate(const std::string& date) {
  // Most articles of a file carry the same date.
  if (m_dateStored.empty() || date != m_dateText) {
    m_dateText = date;
    m_dateStored = alltrim(date).empty() ? m_today.compact() : norm::compactBlockDate(date);
  }
  return m_dateStored;
}

// Reached only in link state 'B', which requires an article written under the article flag, so
// ELDANORM.DBF is open here and stands on that article. Its KP_NR is copied into the raw-material
// row.
void Eldanorm0196Records::rawMaterial(ImportRun& run, const norm::Block0196& block) {
  namespace z = elda::raw;
  m_link = 'Z';
  GlobalTables& tables = run.context().tables;
  dbf::Table& raw = *tables.Z_Server;
  std::string articleNumber;
  if (!run.written(m_articleFields.getString(*tables.A_Server, kKpNr, articleNumber))) return;
  bool found = false;
  // Without the index check nothing is looked up and each block appends a row; with it an existing
  // row is filled again.
  if (m_indexCheck &&
      !run.written(raw.seek(m_supplier + padr(m_sender, 13) + block.text(z::kLink), dbf::SeekMode::Partial, found))) {
    return;
  }
  const RunFields& r = m_rawFields;
  if (!found && !run.written(raw.appendBlank())) return;
  if (!run.written(r.putString(raw, kRawGhKz, m_supplier)) || !run.written(r.putString(raw, kRawKpZ, m_sender)) ||
      !run.written(r.putString(raw, kRawKpNr, rtrim(articleNumber)))) {
    return;
  }
  for (std::size_t slot = 1; slot <= z::kSlots.count; ++slot) {
    // Slot 1 is written even when its code is 0, whereas the further slots count only with a code
    // above 0.
    if (slot > 1 && block.number(z::kSlots, slot, z::kCode) <= 0) continue;
    const auto put = [&](RawSlotField name, const format::Column& field, bool asNumber, bool keepZero) {
      const std::string value = block.text(z::kSlots, slot, field);
      return run.written(r.putString(raw, rawSlotField(slot, name), asNumber ? V_NULL_EX(value, keepZero) : value));
    };
    // Stops at the first field that cannot be written, and the whole block is then given up. The
    // basis is the only number here that passes true for keepZero.
    if (!(put(kRa, z::kCode, false, false) && put(kRg, z::kWeight, true, false) && put(kRb, z::kBasis, true, true) &&
          put(kKz, z::kFlag, true, false) && put(kZgdm, z::kValue, true, false) &&
          put(kSpr, z::kSurcharge, true, false) && put(kKzSpr, z::kSurchargeFlag, true, false) &&
          put(kKzGurb, z::kBasisFlag, true, false))) {
      return;
    }
  }
  // An appended record is written at once (no disk sync).
  if (!found && !run.written(raw.flush())) return;
  checkLink(run, block, z::kLink, "Z");
}

}  // namespace

bool K_ELDA0196(Context& context, ImportHost& host, const std::filesystem::path& file, std::optional<Date> today) {
  ImportRun run(context, host, file);
  // A given date replaces the local one as the price date for blocks without their own, which
  // makes a run repeatable on another day.
  Eldanorm0196Records records(run, today ? *today : localToday());
  return run.runBlocks({0}, records);
}

}  // namespace common::import
