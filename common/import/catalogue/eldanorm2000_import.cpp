/*
 * Imports an ELDANORM 2000 article file line by line: K_ELDA2000 starts a run, and the run hands
 * each line to one record handler. The header has to come first, since it opens the tables,
 * settles whether indexes are checked and supplies the creator code stored with the articles. An
 * identity record then looks up the supplier's reference and positions ELDANORM.DBF on one
 * article. The text, price, match code and raw-material records after it carry no lookup of their
 * own and write into that current article, so the table must stay on its record between lines.
 */
#include "common/import/catalogue/eldanorm2000_import.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>

#include "common/import/catalogue/article_fields.h"
#include "common/import/catalogue/article_references.h"
#include "common/import/run/local_date.h"
#include "common/import/run/paced_step.h"
#include "common/import/run/run_tables.h"
#include "common/import/catalogue/same_file.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/norm/eldanorm2000_reader.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::import {

namespace format = norm::eldanorm2000;

namespace {

constexpr auto kEventInterval = std::chrono::milliseconds(5);

// The hundredths of a plain decimal text: up to twelve digits, then "," or "." and up to two digits
// ("85,60", "119.00", "10"); nullopt for any other text.
std::optional<long long> plainHundredths(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  long long hundredths = 0;
  // Twelve digits are the limit, so the value times 100 stays below 10^14 and fits a long long. A
  // thirteenth digit stops the loop and then fails the separator test. A text that does not start
  // with a digit, such as ",50" or "-5" or an empty one, gives nullopt.
  for (; i < text.size() && i < 12 && digit(text[i]); ++i) hundredths = hundredths * 10 + (text[i] - '0');
  if (i == 0) return std::nullopt;
  hundredths *= 100;
  if (i == text.size()) return hundredths;
  if (text[i] != ',' && text[i] != '.') return std::nullopt;
  long long scale = 10;
  // The scale runs 10, 1, 0: "85,60" gives 8500 + 6*10 + 0*1 = 8560, and "10,5" gives 1050. With
  // "1,234" the scale is 0 before the 4, which stays unread, so the length test below rejects the
  // text and the caller rounds it instead.
  for (++i; i < text.size() && scale > 0 && digit(text[i]); ++i, scale /= 10) hundredths += (text[i] - '0') * scale;
  if (i != text.size()) return std::nullopt;
  return hundredths;
}

// A number text times 100, rounded to decimals places, as a number without blanks. Plain texts, whose result
// is whole, are read without the double conversion.
std::string hundredths(const std::string& value, int decimals) {
  // The decimals argument matters only on the rounding path, because a plain text has no fraction
  // left after the multiplication. Empty and signed texts also take the rounding path.
  if (const std::optional<long long> plain = plainHundredths(value)) return std::to_string(*plain);
  return trimmedNumberText(round(val(value) * 100, decimals));
}

// An empty date becomes an empty text, which is what the date fields are then given.
std::string dateText(const Date& date) { return date.empty() ? "" : date.compact(); }

// Holds the state that links the lines of one file: which article is current, whether its records
// are skipped, and how many of its metals are stored. Field values are collected in one shared
// list, so each method clears it before filling it.
class Eldanorm2000Records final : public LineRecords {
 public:
  // The supplier is cut or padded to exactly four characters because it is the leading part of the
  // raw-material seek key, where a shorter text would shift the parts behind it.
  Eldanorm2000Records(ImportRun& run, Date today)
      : m_today(today), m_supplier(padr(left(run.host().supplierText(), 4), 4)) {}

  bool passOver(const std::string& bytes) override;
  NormRecord split(ImportRun& run, const std::string& bytes) override;
  void header(ImportRun& run, const NormRecord& record) override;
  bool record(ImportRun& run, const NormRecord& record) override;
  void finish(ImportRun&) override { m_referenceView.reset(); }
  // Replaces the running count with the figure run.stored returns for ELDANORM.DBF, so the host
  // and the summary show the same number.
  void closed(ImportRun& run) override {
    m_written = run.stored(m_written, {"ELDANORM.DBF"});
    run.host().setWritten(m_written);
  }
  std::string summary() const override {
    return "Es wurden " + std::to_string(m_written) + " Artikel-Daten-Sätze eingelesen";
  }

 private:
  bool openTables(ImportRun& run, const StringList& fields);
  void book(ImportRun& run, const StringList& fields);
  void identity(ImportRun& run, const StringList& fields);
  void texts(ImportRun& run, const StringList& fields);
  void price(ImportRun& run, const StringList& fields);
  void rawMaterial(ImportRun& run, const StringList& fields);
  // The price date as stored: the file's date, today when it is empty.
  const std::string& priceDate(const std::string& date);

  norm::Eldanorm2000Parser m_parser;
  Date m_today;
  std::string m_supplier;  // 4 characters
  std::string m_creator;   // KP_Z of the articles
  // The three field sets are tied to their tables by lookUp in openTables and are used only after
  // that.
  RunFields m_articleFields = articleFields();
  RunFields m_rawFields = rawFields();
  RunFields m_referenceFields = referenceFields();
  FieldValues m_values;  // the fields of the line at hand
  std::string m_dateText, m_dateStored;  // the last price date of the file and its stored form
  bool m_tablesOpen = false;
  // Set by the answer to the same-file question or by openTables; it decides whether the article
  // indexes are opened and is passed on to positionArticle for each article.
  bool m_indexCheck = false;
  bool m_skip = false;     // the last article has no reference: its records are passed over
  bool m_article = false;  // an article is current
  std::size_t m_rawSlots = 0;  // raw-material slots of the current article written in this run
  // Counts appended articles only; an existing article that is written again does not raise it.
  long m_written = 0;
  PacedStep m_events{kEventInterval};
  std::optional<dbf::Table::ReadScope> m_referenceView;  // REFERENZ.DBF read through a view of the file
};

// Works on the raw first byte, so the lines of an article without a reference are dropped before
// they are parsed. The next identity line ends the skipping and is itself processed.
bool Eldanorm2000Records::passOver(const std::string& bytes) {
  if (!m_skip) return false;
  if (!bytes.empty() && bytes[0] == format::kIdentity) {
    m_skip = false;
    return false;
  }
  return true;
}

NormRecord Eldanorm2000Records::split(ImportRun&, const std::string& bytes) {
  norm::Eldanorm2000Line line = m_parser.parse(bytes);
  return {std::move(line.text), std::move(line.fields)};
}

void Eldanorm2000Records::header(ImportRun& run, const NormRecord& record) {
  namespace h = format::header;
  const StringList& fields = record.fields;
  // An ANSI file needs no character conversion, so it is switched off before later lines are read.
  // The mark is compared in upper case and therefore matches in either case.
  if (upper(field(fields, h::kEncoding)) == format::kAnsiMark) {
    run.setConvert(false);
    run.host().setAnsiFile(true);
  }
  if (!run.host().PRUEFEV2000(fields)) return run.end(EndReason::FileError);
  if (m_tablesOpen) return;  // a further header is checked and passed over
  GlobalTables& tables = run.context().tables;
  if (!openRunTable(run, tables.V_Server, "VORLAUF.DBF")) return;
  const std::string key = sameFileKey(run, field(fields, h::kDate));
  uint32_t replaced = 0;
  // The order matters: the question sets the index check that openTables reads, and tables can be
  // emptied only once they are open. The header is booked last, so a refused or failed start
  // leaves no VORLAUF.DBF entry.
  if (!sameArticleFile(run, key,
                       "Eine Datei mit gleichem Namen wurde bereits eingelesen !\r\n" + key +
                           "\r\n\r\nSoll der Inhalt dieser Datei zusätzlich in die Datenbank importiert werden ?\r\n"
                           "Bei JA wird die Index-Prüfung eingeschaltet, um doppelte Sätze zu vermeiden.\r\n"
                           "der Einlesevorgang dauert dann länger.\r\n"
                           "NEIN = alle vorhandenen Daten der übertragenen Satzarten werden gelöscht ?",
                       m_indexCheck, replaced) ||
      !openTables(run, fields) || (replaced != 0 && !emptyTables(run, replaced, {}))) {
    return;
  }
  book(run, fields);
  closeRunTable(run, tables.V_Server);
}

bool Eldanorm2000Records::openTables(ImportRun& run, const StringList& fields) {
  GlobalTables& tables = run.context().tables;
  const std::string& kinds = field(fields, format::header::kKinds);
  // A header that lists no text records turns the index check on whatever the user answered, so
  // such a file, for instance one with prices only, has the article indexes open when its articles
  // are positioned.
  if (kinds.find(format::kTexts) == std::string::npos) m_indexCheck = true;
  if (!openRunTable(run, tables.A_Server, "ELDANORM.DBF") ||
      (m_indexCheck && !openArticleIndexes(run, *tables.A_Server))) {
    return false;
  }
  m_articleFields.lookUp(*tables.A_Server);
  // Z_DATEN.DBF is opened only when the header announces raw material; rawMaterial tests for the
  // table because such records may still turn up. The index expression fixes the order of the key
  // parts that rawMaterial joins for its seek.
  if (kinds.find(format::kRawMaterial) != std::string::npos) {
    if (!openRunTable(run, tables.Z_Server, "Z_DATEN.DBF") ||
        !openRunIndex(run, *tables.Z_Server, "INROH", "GH_KZ+KP_Z+KP_NR")) {
      return false;
    }
    m_rawFields.lookUp(*tables.Z_Server);
  }
  // The flag becomes true only when the last table and its index are ready, and record refuses
  // everything until then.
  m_tablesOpen = openRunTable(run, tables.C_Server, "REFERENZ.DBF") && buildArticleReferenceIndex(run, *tables.C_Server);
  // Nobody else changes the exclusive table: its records are read through a view of the file until the run ends.
  if (m_tablesOpen) {
    m_referenceFields.lookUp(*tables.C_Server);
    m_referenceView.emplace(*tables.C_Server);
  }
  return m_tablesOpen;
}

void Eldanorm2000Records::book(ImportRun& run, const StringList& fields) {
  namespace h = format::header;
  dbf::Table& vorlauf = *run.context().tables.V_Server;
  if (!vorlauf.appendBlank()) return;  // nothing of the header is taken over
  // A field is written only if the header has it and also reaches the kBooked length. A shorter
  // header therefore leaves an entry with just the catalogue and the file name.
  const auto put = [&](std::string_view name, std::size_t n) {
    if (fields.size() >= std::max(n, h::kBooked)) run.written(vorlauf.putString(name, field(fields, n)));
  };
  run.written(vorlauf.putString("KATALOG", "00"));
  run.written(vorlauf.putString("DATNAME", run.fileTail()));
  put("VERSION", h::kVersion);
  if (fields.size() >= h::kBooked) {
    run.written(vorlauf.putDate("G_DATUM", dateText(Date::fromCompact(field(fields, h::kDate)))));
  }
  constexpr std::pair<std::string_view, std::size_t> kFields[] = {
      {"SATZART", h::kKinds},          {"I_TEXT", h::kInformation},      {"NAM_DA_UR", h::kOriginatorName},
      {"ILN_DA_UR", h::kOriginatorIln}, {"NAM_DA_HER", h::kProducerName}, {"ILN_DA_HER", h::kProducerIln},
      {"NAM_DA_EMP", h::kRecipientName}, {"ILN_DA_EMP", h::kRecipientIln}, {"KDNR", h::kCustomer},
      {"OS", h::kOs},                   {"ZS", h::kEncoding},             {"SA", h::kSa}};
  for (const auto& [name, n] : kFields) put(name, n);
  run.context().settings.Katalog = "00";
  // Goes into KP_Z of each article and so becomes part of the raw-material key; it stays empty
  // when the header is too short.
  if (fields.size() >= h::kBooked) m_creator = left(field(fields, h::kOriginatorName), h::kCreatorLength);
}

// Returns false for a record that comes before the tables are open and for an unknown kind. A
// known kind without a current article returns true but writes nothing.
bool Eldanorm2000Records::record(ImportRun& run, const NormRecord& record) {
  if (!m_tablesOpen) return false;
  switch (record.text[0]) {
    case format::kIdentity:
      identity(run, record.fields);
      return true;
    case format::kTexts:
    case format::kPrice:
    case format::kMatchCode:
    case format::kRawMaterial:
      break;
    default:
      return false;
  }
  if (!m_article) return true;  // no article yet: nothing to write into
  switch (record.text[0]) {
    case format::kTexts:
      texts(run, record.fields);
      break;
    case format::kPrice:
      price(run, record.fields);
      break;
    case format::kMatchCode:
      run.written(
          m_articleFields.putString(*run.context().tables.A_Server, kMatch, field(record.fields, format::match::kCode)));
      break;
    // Only raw material can arrive here, since the first switch has already turned away the
    // unknown kinds.
    default:
      rawMaterial(run, record.fields);
  }
  return true;
}

void Eldanorm2000Records::identity(ImportRun& run, const StringList& fields) {
  namespace f = format::identity;
  GlobalTables& tables = run.context().tables;
  const std::string& gtin = field(fields, f::kGtin);
  const std::string& manufacturerNumber = field(fields, f::kManufacturerNumber);
  const std::string& supplierNumber = field(fields, f::kSupplierNumber);
  // Cleared before the lookups, so that each early return below leaves no current article and the
  // following records cannot change the previous one.
  m_article = false;
  ArticleReference reference;
  // False can mean a missing reference or a run that has ended, and only the first is logged and
  // starts the skipping. In supplier data mode the missing reference is not logged.
  if (!findArticleReference(run, *tables.C_Server, m_referenceFields, m_supplier, gtin, supplierNumber, reference)) {
    if (run.ended()) return;
    if (run.host().mode() != ImportMode::SupplierData) {
      run.host().SCHREIBPROT(" Eine Referenz zu RIRE01" + m_supplier + " 1/3 " + alltrim(gtin) + " / " +
                             alltrim(supplierNumber) + " ist nicht in der Referenz-Datei vorhanden!");
    }
    m_skip = true;
    return;
  }
  // Kind "1" is a match by GTIN. The use is then counted with the supplier number, the one that
  // did not match, while the log line names the GTIN; for other kinds the two change places.
  const bool byGtin = reference.kind == "1";
  const long uses =
      countReferenceUse(run, *tables.C_Server, m_referenceFields, reference, byGtin ? supplierNumber : gtin);
  // A count of 0 leaves no article current without setting the skip flag, so the following records
  // are still parsed but write nothing. From the second use on, the repeat is logged and the
  // article is still imported.
  if (uses == 0) return;
  if (uses != 1) {
    run.host().SCHREIBPROT("Die Referenznummer " + reference.number + " wurde von " + m_supplier + " " +
                           reference.kind + " " + alltrim(byGtin ? gtin : supplierNumber) + " zum " +
                           std::to_string(uses) + ".mal aufgerufen");
  }
  dbf::Table& articles = *tables.A_Server;
  bool appended = false;
  if (!positionArticle(run, articles, m_indexCheck, m_supplier, gtin, manufacturerNumber, supplierNumber, appended)) {
    return;
  }
  if (appended) run.host().setWritten(++m_written);
  m_article = true;
  m_rawSlots = 0;
  const std::size_t count = fields.size();
  const RunFields& n = m_articleFields;
  if (field(fields, f::kAction) == f::kDeleted && !run.written(n.putLogical(articles, kLoeFlag, true))) return;
  // The article number is the first non-empty one of supplier number, GTIN and manufacturer
  // number. With an empty supplier number and GTIN "4012345678901", KP_NR becomes the GTIN. If all
  // are empty, the stored KP_NR is left alone.
  std::string number;
  if (count >= f::kSupplierNumber && !supplierNumber.empty()) {
    number = supplierNumber;
  } else if (!gtin.empty()) {
    number = gtin;
  } else if (count >= f::kManufacturerNumber && !manufacturerNumber.empty()) {
    number = manufacturerNumber;
  }
  FieldValues& values = m_values;
  values.clear();
  values.add(kEan, gtin);
  // A field beyond the end of the line is not written, so a found article keeps its value, whereas
  // a field that is present but empty overwrites it.
  if (count >= f::kManufacturerNumber) values.add(kHsn, manufacturerNumber);
  if (count >= f::kSupplierNumber) values.add(kGhn, supplierNumber);
  values.add(kGhKz, m_supplier);
  values.add(kMetaRefNr, reference.number);
  if (!number.empty()) values.add(kKpNr, number);
  values.add(kKpZ, m_creator);
  run.written(n.putStrings(articles, values.list()));
}

void Eldanorm2000Records::texts(ImportRun& run, const StringList& fields) {
  namespace f = format::texts;
  // The line length decides which fields are touched: 13 fields write the first seven, the three
  // unit details and the weight, and leave the discount and product groups as stored. VPA is
  // written only at exactly 18 fields, and fewer than 8 write nothing.
  const std::size_t count = fields.size();
  if (count < 8) return;
  FieldValues& values = m_values;
  values.clear();
  const auto add = [&](ArticleField name, std::size_t n) { values.add(name, field(fields, n)); };
  add(kBz1, f::kText1);
  add(kBz2, f::kText2);
  add(kTyp, f::kType);
  add(kHname, f::kManufacturer);
  add(kHkuerz, f::kManufacturerShort);
  add(kVmg, f::kPackaging);
  add(kMge, f::kUnit);
  if (count >= 12) {
    add(kSMge, f::kUnitKind);
    add(kZMge, f::kUnitCount);
    add(kDMge, f::kUnitDimension);
  }
  if (count >= 13) add(kGew, f::kWeight);
  if (count >= 14) add(kRgr, f::kDiscountGroup);
  if (count >= 17) add(kWgr, f::kProductGroup);
  if (count == 18) add(kVpa, f::kPackagingKind);
  run.written(m_articleFields.putStrings(*run.context().tables.A_Server, values.list()));
}

void Eldanorm2000Records::price(ImportRun& run, const StringList& fields) {
  namespace f = format::price;
  if (fields.size() < f::kMandatory) return;
  dbf::Table& articles = *run.context().tables.A_Server;
  const std::string& kind = field(fields, f::kKind);
  // Net prices go to PRS and PKZ, all other kinds to LPRS and LPKZ, so an article can keep one of
  // each from two records. Currency, date and price unit are shared, and the later record
  // overwrites them.
  const bool net = kind == f::kNetPrice;
  const RunFields& n = m_articleFields;
  // Prices are stored as whole hundredths: "85,60" is written as "8560".
  const std::string price = hundredths(field(fields, f::kPrice), 0);
  FieldValues& values = m_values;
  values.clear();
  values.add(net ? kPrs : kLprs, price);
  values.add(net ? kPkz : kLpkz, kind);
  values.add(kWaehrung, field(fields, f::kCurrency));
  if (!run.written(n.putStrings(articles, values.list())) ||
      !run.written(n.putDate(articles, kDat, priceDate(field(fields, f::kDate))))) {
    return;
  }
  // The discount counts only in a line of exactly 7 fields; otherwise the stored one stays. It too
  // is multiplied by 100 but keeps two decimals, so 12.345 becomes 1234.5.
  const bool discounted = fields.size() == 7;
  const std::string discount = discounted ? hundredths(field(fields, f::kDiscount), 2) : std::string();
  values.clear();
  values.add(kPeh, field(fields, f::kUnit));
  if (discounted) values.add(kRbs, discount);
  run.written(n.putStrings(articles, values.list()));
}

// Converts a date only when it differs from the previous one. The test for an empty stored form
// matters for the first call: the remembered text starts out empty, so a first price without a
// date would otherwise match it and return an empty date instead of today's. The returned
// reference holds only until the next call.
const std::string& Eldanorm2000Records::priceDate(const std::string& date) {
  // Most articles of a file carry the same date.
  if (m_dateStored.empty() || date != m_dateText) {
    m_dateText = date;
    m_dateStored = dateText(date.empty() ? m_today : Date::fromCompact(date));
  }
  return m_dateStored;
}

void Eldanorm2000Records::rawMaterial(ImportRun& run, const StringList& fields) {
  namespace f = format::raw;
  GlobalTables& tables = run.context().tables;
  if (!tables.Z_Server || m_rawSlots == kRawSlotCount) return;  // no raw-material table; a fifth metal is dropped
  dbf::Table& raw = *tables.Z_Server;
  dbf::Table& articles = *tables.A_Server;
  const RunFields& r = m_rawFields;
  // Stays true for the second and later metals, which write into the record the first one left
  // current, so the flush below happens only in the call that appended the record.
  bool found = true;
  if (m_rawSlots == 0) {
    // The article's first metal of this run: its record found or appended, slot 1 written, the others cleared.
    std::string creator, number;
    // The key parts are read back from the article record, since the raw-material line does not
    // supply them. They are joined in the order of the INROH index: supplier, creator, number.
    if (!run.written(m_articleFields.getString(articles, kKpZ, creator)) ||
        !run.written(m_articleFields.getString(articles, kKpNr, number)) ||
        !run.written(raw.seek(m_supplier + creator + number, dbf::SeekMode::Partial, found))) {
      return;
    }
    if (!found && !(run.written(raw.appendBlank()) && run.written(r.putString(raw, kRawGhKz, m_supplier)) &&
                    run.written(r.putString(raw, kRawKpZ, creator)) && run.written(r.putString(raw, kRawKpNr, number)))) {
      return;
    }
    // A found record's slots 2-4 are cleared; an appended one's are blank already.
    for (std::size_t slot = 2; found && slot <= kRawSlotCount; ++slot) {
      // Without this, an article that had three metals in an earlier import and has one now would
      // keep the old second and third.
      for (const RawSlotField name : {kRa, kRg, kRb}) {
        if (!run.written(r.putString(raw, rawSlotField(slot, name), ""))) return;
      }
    }
  }
  // Slots count from 1, so the article's first metal goes to slot 1. The counter returns to 0 when
  // identity makes the next article current.
  const std::size_t slot = ++m_rawSlots;
  const std::size_t count = fields.size();
  const std::string& weight = field(fields, f::kWeight);
  // An empty weight is stored as "0", while kind and basis are stored as they come. RKZ is set to
  // "1" on the article last, once the slot itself has been written.
  if ((count >= f::kKind && !run.written(r.putString(raw, rawSlotField(slot, kRa), field(fields, f::kKind)))) ||
      (count >= f::kWeight && !run.written(r.putString(raw, rawSlotField(slot, kRg), weight.empty() ? "0" : weight))) ||
      (count >= f::kBasis && !run.written(r.putString(raw, rawSlotField(slot, kRb), field(fields, f::kBasis)))) ||
      !run.written(m_articleFields.putString(articles, kRkz, "1"))) {
    return;
  }
  // An appended raw-material record is written at once (no disk sync).
  if (!found && !run.written(raw.flush())) return;
  // Pending window events after a metal, at most every few milliseconds.
  if (m_events.due()) run.host().processEvents();
}

}  // namespace

// The run must exist before the record handler, whose constructor reads the supplier from the
// run's host. The date is fixed once here, so all prices without a date get the same day even if
// the import passes midnight.
bool K_ELDA2000(Context& context, ImportHost& host, const std::filesystem::path& file, std::optional<Date> today) {
  ImportRun run(context, host, file);
  Eldanorm2000Records records(run, today ? *today : localToday());
  LineFormat lines{"ELDANORM 2000", 0, format::kMaxLineLength};
  lines.plainEndLog = true;
  return run.runLines(lines, records);
}

}  // namespace common::import
