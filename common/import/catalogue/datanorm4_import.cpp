/*
 * Splits a catalogue's lines into fields and spreads its records over the dBase tables of the data
 * folder. The header record opens the tables, builds the lookup orders and books the file; later
 * records look their row up by number, so that several record kinds can fill the same row. Where a
 * record goes depends on what came before it: a "T" on the second line turns the file towards
 * QOR.DBF, and an "A" sends the times after it there. Text lines are gathered across records and
 * written once when their run ends, so a check for that end precedes the handling of each record.
 */
#include "common/import/catalogue/datanorm4_import.h"

#include <array>

#include "common/domain/units.h"
#include "common/import/run/header_checks.h"
#include "common/import/run/run_tables.h"
#include "common/import/catalogue/same_file.h"
#include "common/norm/datanorm_format.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::import {

namespace format = norm::datanorm::catalogue;
namespace header = norm::datanorm::catalogue::header;

namespace {

constexpr std::array<TableToEmpty, 7> kTablesToEmpty{{{&GlobalTables::N_Server, ""},
                                                      {&GlobalTables::H_Server, "INPOS"},
                                                      {&GlobalTables::M_Server, "INMAT"},
                                                      {&GlobalTables::E_Server, "INBAU"},
                                                      {&GlobalTables::C_Server, "INREF"},
                                                      {&GlobalTables::A_Server, "INEAN"},
                                                      {&GlobalTables::Z_Server, "INROH"}}};

constexpr std::string_view kReferenceWorkTag = "IREFIN";
// setRecord() builds its seek key from these six parts in the same order, with the supplier codes
// and numbers padded to full width. A change to this expression has to be made there as well, or
// existing references are no longer found and get appended again.
constexpr std::string_view kReferenceWorkKey = "GH_KZ1 + NUMMER + KATALOG + GH_KZ + SCHALTER + ART_NUM";

// A number written into a text field: rounded to decimals, without blanks and without trailing zeros.
std::string plainNumber(double value, int decimals) {
  // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and leaves as "12.5", while
  // 100 goes from "100.000000" over "100." to "100". Zeros are stripped only when there is a
  // point, since otherwise those of a whole number would go too.
  std::string text = std::to_string(round(value, decimals));
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value such as -0.001 at two decimals can round to negative zero, which the
  // stripping above turns into "-0".
  return text == "-0" ? "0" : text;
}

double N(const StringList& fields, std::size_t n) { return format::leadingNumber(field(fields, n)); }

// The number cut and padded to the width of the table's field, so that a key built with it finds the whole
// number only, not a longer one that begins with it.
std::string wholeNumber(const dbf::Table& table, std::string_view name, const std::string& number) {
  const int index = table.fieldIndex(name);
  // Without the field there is no width to pad to, and the number goes into the key as it is.
  if (index < 0) return number;
  const auto width = static_cast<std::size_t>(table.structure()[static_cast<std::size_t>(index)].length);
  return padr(left(number, width), width);
}

class Datanorm4Records final : public LineRecords {
 public:
  // The supplier code is kept unpadded, as it is stored; whoever builds an index key pads it to 4
  // characters. The file name alone, in upper or lower case, decides whether this is a set file,
  // and both the "J" records and the summary depend on that.
  explicit Datanorm4Records(ImportRun& run)
      : m_supplier(left(run.host().supplierText(), 4)),
        m_setFile(startsWith(upper(run.fileTail()), format::kSetFileName)) {}

  NormRecord split(ImportRun& run, const std::string& bytes) override;
  void header(ImportRun& run, const NormRecord& record) override;
  bool record(ImportRun& run, const NormRecord& record) override;
  void finish(ImportRun& run) override { storeText(run); }
  void closed(ImportRun& run) override {
    m_billLines = run.stored(m_billLines, {"MATERIAL.DBF"});
    m_references = run.stored(m_references, {"REFERENZ.DBF"});
    m_written = run.stored(m_written, {"VORLAUF.DBF", "ROHSTOFF.DBF", "QOR.DBF", "BAUZEIT.DBF", "ELDANORM.DBF",
                                       "Z_DATEN.DBF"});
    run.host().setWritten(m_references > 0 ? m_references : m_written);
  }
  std::string summary() const override {
    if (!m_setFile) return "";
    return "Es wurden " + std::to_string(m_billLines) + " M-Sätze\r\nEs wurden " + std::to_string(m_references) +
           " C-Sätze\r\neingelesen.";
  }

 private:
  void beforeDispatch(ImportRun& run, const NormRecord& record);
  bool sameFile(ImportRun& run, const StringList& fields);
  bool openTables(ImportRun& run);
  bool book(ImportRun& run, const StringList& fields);
  void rawMaterialBases(ImportRun& run);
  bool fieldCounts(ImportRun& run, char kind, const StringList& fields);

  void textRecord(ImportRun& run, const StringList& fields);
  void itemRecord(ImportRun& run, const StringList& fields);
  void weightRecord(ImportRun& run, const StringList& fields);
  void timeRecord(ImportRun& run, const StringList& fields);
  void surchargeRecord(ImportRun& run, const StringList& fields);
  void setRecord(ImportRun& run, const StringList& fields);

  // Looks key up in the table's controlling order (the first key that begins with it); keys end in a
  // wholeNumber.
  bool find(ImportRun& run, dbf::Table& table, const std::string& key);
  // Finds the position or appends it (LPOSNR, LFDNR, ILN, KATALOG and, with year, JAHR); false when it is
  // neither (a failed append has ended the run).
  bool position(ImportRun& run, const std::string& number, bool year);
  bool append(ImportRun& run, dbf::Table& table);
  void put(ImportRun& run, dbf::Table& table, std::string_view name, std::string_view value);
  void putNumber(ImportRun& run, dbf::Table& table, std::string_view name, double value);
  void storeText(ImportRun& run);

  std::string m_supplier;  // the first 4 characters of the supplier box
  bool m_setFile = false;
  bool m_tablesOpen = false;
  bool m_positionFile = false;
  // Set by the first "A" record, even by one refused for its field count. From then on "C" records
  // write the time of a position instead of a BAUZEIT.DBF row.
  bool m_itemSeen = false;
  bool m_textRun = false;
  std::string m_text;
  uint32_t m_textPosition = 0;  // the QOR.DBF record of the text run
  std::string m_textNumber;
  std::string m_number;  // the current number
  std::string m_lastItem;  // the number of the last "A" record and its price-unit code
  std::string m_lastItemUnit;
  // Two digits of the header's year, written to JAHR of the positions that a text record creates.
  std::string m_yearCode;
  long m_written = 0;
  long m_references = 0;
  long m_billLines = 0;
};

// A line without any ";" is accepted only when it begins with "V" and is then cut as a fixed-width
// header. Any other such line ends the run with a file error, and its record goes back without
// fields.
NormRecord Datanorm4Records::split(ImportRun& run, const std::string& bytes) {
  NormRecord record{platform::toUtf8(bytes, platform::CodePage::Windows1252), {}};
  if (record.text.find(';') != std::string::npos) {
    record.fields = STRING2ARRAY(record.text, format::kSeparator);
    // A record whose last field is closed by ";" (as the converter writes them) has no field after it.
    if (record.fields.size() > 1 && record.fields.back().empty()) record.fields.pop_back();
  } else if (startsWith(record.text, "V")) {
    record.fields = format::fixedHeader(record.text);
  } else {
    run.prompter().information("Fehler", "Es sind keine Trennzeichen im Satz " +
                                             std::to_string(run.lineNumber()) + "\r\nAbbruch !");
    run.end(EndReason::FileError);
  }
  return record;
}

// Called first by header() and by record(), so that a header ends a text run just as a data record
// does. The text has to be stored before the handler runs, because storing moves QOR.DBF to the
// record of the text; the handler then seeks its own.
void Datanorm4Records::beforeDispatch(ImportRun& run, const NormRecord& record) {
  if (run.lineNumber() == 2 && startsWith(record.text, "T")) m_positionFile = true;
  if (m_textRun && !startsWith(record.text, "T")) storeText(run);
}

void Datanorm4Records::header(ImportRun& run, const NormRecord& record) {
  beforeDispatch(run, record);
  StringList fields = record.fields;
  // Field numbers count from 1, the list from 0. The date is converted before anything else
  // because the same-file key and the two year values in book() are cut from it.
  if (fields.size() >= header::kDate) fields[header::kDate - 1] = format::headerDate(fields[header::kDate - 1]);
  // PRUEFDV4 gets a copy filled up to the full number of fields. The original keeps its real
  // length, which book() needs to notice a header with too few or too many fields.
  StringList checked = fields;
  if (checked.size() < header::kFields) checked.resize(header::kFields);
  if (!PRUEFDV4(run.host(), run.prompter(), checked)) return run.end(EndReason::FileError);
  if (!openRunTable(run, run.context().tables.V_Server, "VORLAUF.DBF")) return;
  // A further header finds the tables open and does not build the indexes again, but it is still
  // compared with the files booked earlier and booked itself.
  if (!m_tablesOpen && !openTables(run)) return;
  if (!sameFile(run, fields)) return;
  if (!book(run, fields)) return;
  closeRunTable(run, run.context().tables.V_Server);
  // Comes last because answering No in sameFile() may just have emptied ROHSTOFF.DBF, and the base
  // values are asked for only when that table has no records.
  rawMaterialBases(run);
}

bool Datanorm4Records::sameFile(ImportRun& run, const StringList& fields) {
  const std::string key = Date::fromCompact(field(fields, header::kDate)).text() + run.fileTail();
  uint32_t booked = 0;
  const Answer answer =
      askSameFile(run, key,
                  "Eine Datei mit gleichem Namen wurde bereits eingelesen !\r\n" + key +
                      "\r\n\r\nSoll der Inhalt dieser Datei zusätzlich in die Datenbank importiert werden ?\r\n"
                      "Bei JA wird die Index-Prüfung eingeschaltet, um doppelte Sätze zu vermeiden.\r\n"
                      "der Einlesevorgang dauert dann länger.\r\n"
                      "NEIN = alle vorhandenen Daten der übertragenen Satzarten werden gelöscht ?",
                  booked, KeyDate::Display);
  // Cancel stops the run before anything is booked. No clears what the earlier import left and
  // goes on, and any other answer goes on with the tables as they are.
  if (answer == Answer::Cancel) {
    run.stop();
    return false;
  }
  if (answer != Answer::No) return true;
  // Only a match with the first bookkeeping record empties the tables; all of them open, or none is emptied.
  const std::span<const TableToEmpty> tables = booked == 1 ? std::span<const TableToEmpty>(kTablesToEmpty)
                                                           : std::span<const TableToEmpty>();
  if (emptyTables(run, booked, tables)) return true;
  run.quit();
  return false;
}

bool Datanorm4Records::openTables(ImportRun& run) {
  GlobalTables& tables = run.context().tables;
  // The chain stops at the first failure and leaves m_tablesOpen false, after which record()
  // refuses data records. The key expressions begin with what the lookups can supply: INPOS with
  // LPOSNR, so that position() seeks by the number alone, and INGHN and INROH with the supplier
  // code, which is why their keys start with it padded to 4 characters.
  m_tablesOpen =
      openRunTable(run, tables.N_Server, "ROHSTOFF.DBF") && openRunTable(run, tables.H_Server, "QOR.DBF") &&
      buildRunIndex(run, *tables.H_Server, "INPOS", "LPOSNR+ILN+LFDNR+KATALOG", false, true) &&
      openRunTable(run, tables.M_Server, "MATERIAL.DBF") &&
      buildRunIndex(run, *tables.M_Server, "INMAT", "LPOSNR+ILN+LFDNR+KATALOG+LIST_ID", false, true) &&
      openRunTable(run, tables.E_Server, "BAUZEIT.DBF") &&
      buildRunIndex(run, *tables.E_Server, "INBAU", "NUMMER+KATALOG", false, true) &&
      openRunTable(run, tables.C_Server, "REFERENZ.DBF") &&
      buildRunIndex(run, *tables.C_Server, kReferenceWorkTag, kReferenceWorkKey, true, true) &&
      openRunTable(run, tables.A_Server, "ELDANORM.DBF") &&
      buildRunIndex(run, *tables.A_Server, "INGHN", "GH_KZ+GHN", false, true) &&
      openRunTable(run, tables.Z_Server, "Z_DATEN.DBF") &&
      buildRunIndex(run, *tables.Z_Server, "INROH", "GH_KZ+KP_Z+KP_NR", false, true);
  return m_tablesOpen;
}

bool Datanorm4Records::book(ImportRun& run, const StringList& fields) {
  Context& context = run.context();
  dbf::Table& vorlauf = *context.tables.V_Server;
  if (!vorlauf.appendBlank()) return true;  // nothing of the header is taken over
  run.host().setWritten(++m_written);
  put(run, vorlauf, "KATALOG", format::kCatalogue);
  context.settings.Katalog = std::string(format::kCatalogue);
  SAVEREG_EINZELWERT(context, "HKCU", "", "Katalog", format::kCatalogue);
  put(run, vorlauf, "DATNAME", run.fileTail());
  if (fields.size() != header::kFields) {
    const bool goOn = run.enoughFields(fields, header::kFields, true, "8 Felder in Satzart V sind Muss-Felder !");
    if (!goOn) return false;
  }
  put(run, vorlauf, "VERSION", field(fields, header::kVersion));
  const Date date = Date::fromCompact(field(fields, header::kDate));
  run.written(vorlauf.putDate("G_DATUM", date.empty() ? "" : date.compact()));
  put(run, vorlauf, "WAEHRUNG", field(fields, header::kCurrency));
  // A blank currency is written to the row but leaves the program's currency setting as it was.
  if (const std::string currency = alltrim(field(fields, header::kCurrency)); !currency.empty()) {
    context.settings.Waehrung = currency;
    SAVEREG_EINZELWERT(context, "HKCU", "", "Waehrung", currency);
  }
  put(run, vorlauf, "JAHR", left(field(fields, header::kDate), 4));
  // The date stands year first here: 20030115 gives "2003" for JAHR and "03" for the year code, as
  // substr counts from 1.
  m_yearCode = substr(field(fields, header::kDate), 3, 2);
  put(run, vorlauf, "I_TEXT", field(fields, header::kInformation));
  return true;
}

void Datanorm4Records::rawMaterialBases(ImportRun& run) {
  Context& context = run.context();
  if (!m_tablesOpen || context.tables.N_Server->recordCount() != 0) return;
  // A reference into the settings, not a copy: what the host's entry changes remains there for the
  // program and is also what the loop below writes to the table.
  std::array<RawMaterialBasis, 4>& list = context.settings.rawMaterials.basis;
  list = rawMaterialEntryPreset();
  run.host().enterRawMaterialBases(list);
  dbf::Table& materials = *context.tables.N_Server;
  for (const RawMaterialBasis& entry : list) {
    if (!append(run, materials)) return;
    put(run, materials, "ROHART", entry.kind);
    put(run, materials, "ROHBASIS", entry.basis);
  }
}

bool Datanorm4Records::record(ImportRun& run, const NormRecord& record) {
  beforeDispatch(run, record);
  // An empty text gets a blank as its kind and ends up with the unknown ones.
  const char kind = record.text.empty() ? ' ' : record.text.front();
  // Accepted ahead of the table check, so such a record is passed over even before the first
  // header.
  if (kind == 'K') return true;
  // Data records before the first header have no tables: they count as unknown kinds.
  if (!m_tablesOpen) return false;
  switch (kind) {
    case 'T': textRecord(run, record.fields); return true;
    case 'A': itemRecord(run, record.fields); return true;
    case 'B': weightRecord(run, record.fields); return true;
    case 'C': timeRecord(run, record.fields); return true;
    case 'Z': surchargeRecord(run, record.fields); return true;
    case 'J':
      // Set lines count as an unknown kind unless the file name marks a set file.
      if (!m_setFile) return false;
      setRecord(run, record.fields);
      return true;
    default: return false;
  }
}

// Returns true when the record is to be processed. Too few fields are judged by enoughFields; too
// many matter only when the host's option asks for it. recordError answers true when the record is
// to be given up, hence the negation.
bool Datanorm4Records::fieldCounts(ImportRun& run, char kind, const StringList& fields) {
  const format::FieldCounts& counts = format::fieldCounts(kind);
  if (!run.enoughFields(fields, counts.minimum, counts.exact, std::string(counts.minimumText))) return false;
  if (run.host().datanormFieldAbort() && fields.size() > counts.maximum) {
    return !run.recordError("Es sind in Satzart " + std::string(1, kind) + " max." + std::to_string(counts.maximum) +
                            " Felder möglich !\r\nes wurden aber " + std::to_string(fields.size()) +
                            " Felder übergeben.");
  }
  return true;
}

// False stands both for a key that is not there and for a seek that failed; run.written tells the
// run about the latter.
bool Datanorm4Records::find(ImportRun& run, dbf::Table& table, const std::string& key) {
  bool found = false;
  return run.written(table.seek(key, dbf::SeekMode::Partial, found)) && found;
}

bool Datanorm4Records::append(ImportRun& run, dbf::Table& table) {
  if (!run.written(table.appendBlank())) return false;
  run.host().setWritten(++m_written);
  return true;
}

void Datanorm4Records::put(ImportRun& run, dbf::Table& table, std::string_view name, std::string_view value) {
  // A field the table lacks is passed over without an error. Memo fields need a call of their own,
  // so the type is taken from the structure and callers need not know it.
  const int index = table.fieldIndex(name);
  if (index < 0) return;
  if (table.structure()[static_cast<std::size_t>(index)].type == 'M') {
    run.written(table.putMemo(name, value));
  } else {
    run.written(table.putString(name, value));
  }
}

void Datanorm4Records::putNumber(ImportRun& run, dbf::Table& table, std::string_view name, double value) {
  run.written(table.putNumber(name, value));
}

// The seek uses only the padded number, so an existing position is taken whatever its ILN, LFDNR
// or KATALOG. The table is left on the found or appended record, and the callers write their
// fields there without seeking again.
bool Datanorm4Records::position(ImportRun& run, const std::string& number, bool year) {
  dbf::Table& positions = *run.context().tables.H_Server;
  if (find(run, positions, wholeNumber(positions, "LPOSNR", number))) return true;
  if (!append(run, positions)) return false;
  put(run, positions, "LPOSNR", number);
  put(run, positions, "LFDNR", format::kRunningNumber);
  put(run, positions, "ILN", format::kCatalogueIln);
  put(run, positions, "KATALOG", format::kCatalogue);
  if (year) put(run, positions, "JAHR", m_yearCode);
  m_text.clear();
  // The writes above do not return on failure one by one; asking once whether the run has ended
  // covers them all.
  return !run.ended();
}

void Datanorm4Records::storeText(ImportRun& run) {
  // Without a text run, a position or open tables nothing is written and only the state is reset,
  // so finish() can call this unconditionally to save a text that reaches the end of the file. The
  // text goes to the remembered record, wherever the table stands by then.
  if (m_textRun && m_textPosition != 0 && m_tablesOpen) {
    dbf::Table& positions = *run.context().tables.H_Server;
    if (run.written(positions.goTo(m_textPosition))) put(run, positions, "NOTIZ", m_text);
  }
  m_text.clear();
  m_textRun = false;
  m_textPosition = 0;
}

void Datanorm4Records::textRecord(ImportRun& run, const StringList& fields) {
  const std::string number = format::textPositionNumber(rtrim(field(fields, format::text::kNumber)));
  // A text run that moves on to another position stores what it collected first.
  if (m_textRun && number != m_textNumber) storeText(run);
  m_textRun = true;
  m_number = m_textNumber = number;
  const bool found = position(run, number, true);
  // With 0 the later storeText() writes nothing, so the lines of a position that could not be made
  // are dropped.
  m_textPosition = found ? run.context().tables.H_Server->recno() : 0;
  // The field count is tested first, so that a wrong one is reported even when there is no
  // position.
  if (!fieldCounts(run, 'T', fields) || !found) return;
  // A line counts only when the flag in front of it is filled. A blank line with its flag set is
  // kept as an empty line of the text, since the line break is added after trimming.
  if (!field(fields, format::text::kFirstFlag).empty()) m_text += rtrim(field(fields, format::text::kFirstLine)) + "\r\n";
  if (!field(fields, format::text::kSecondFlag).empty()) {
    m_text += rtrim(field(fields, format::text::kSecondLine)) + "\r\n";
  }
}

void Datanorm4Records::itemRecord(ImportRun& run, const StringList& fields) {
  namespace f = format::item;
  m_itemSeen = true;
  if (!fieldCounts(run, 'A', fields)) return;
  m_number = rtrim(field(fields, f::kNumber));
  m_lastItem = m_number;
  // Both values are kept for a "B" record of the same number, which carries no price unit of its
  // own but needs one for its weight.
  m_lastItemUnit = norm::datanorm::v4::priceUnitOfCode(N(fields, f::kPriceUnit));
  GlobalTables& tables = run.context().tables;
  if (m_positionFile) {
    if (!position(run, m_number, false)) return;
    dbf::Table& positions = *tables.H_Server;
    put(run, positions, "MEH", EXMENGENEINHEIT(field(fields, f::kUnit), true));
    put(run, positions, "INFO", field(fields, f::kText));
    put(run, positions, "KNOTIZ", field(fields, f::kText));
    // The price field has two implied decimals: 12345 is stored as 123.45.
    putNumber(run, positions, "MAT", round(N(fields, f::kPrice) / 100, 2));
    return;
  }
  dbf::Table& articles = *tables.A_Server;
  // An article already there is updated in place; only a new one is appended and counted.
  if (!find(run, articles, padr(m_supplier, 4) + wholeNumber(articles, "GHN", m_number)) && !append(run, articles)) {
    return;
  }
  put(run, articles, "GHN", field(fields, f::kNumber));
  put(run, articles, "GH_KZ", m_supplier);
  put(run, articles, "BZ1", field(fields, f::kText));
  put(run, articles, "TYP", field(fields, f::kType));
  // Price kind "2" fills the pair PKZ and PRS, with "4" as the stored kind; any other kind fills
  // LPKZ and LPRS with the kind as given. Only one pair is written, so on an article that already
  // existed the other pair keeps its values.
  if (field(fields, f::kPriceKind) == "2") {
    put(run, articles, "PKZ", "4");
    put(run, articles, "PRS", field(fields, f::kPrice));
  } else {
    put(run, articles, "LPKZ", field(fields, f::kPriceKind));
    put(run, articles, "LPRS", field(fields, f::kPrice));
  }
  put(run, articles, "PEH", m_lastItemUnit);
  put(run, articles, "MGE", EXMENGENEINHEIT(alltrim(field(fields, f::kUnit)), true));
  put(run, articles, "GEW", "0");
  put(run, articles, "VPA", "0");
  // KP_Z and KP_NR get the same values that surchargeRecord() uses for its Z_DATEN.DBF row, which
  // ties the article to its surcharges.
  put(run, articles, "KP_Z", format::kNoManufacturer);
  put(run, articles, "KP_NR", m_number);
}

void Datanorm4Records::weightRecord(ImportRun& run, const StringList& fields) {
  namespace f = format::weight;
  if (!fieldCounts(run, 'B', fields)) return;
  m_number = rtrim(field(fields, f::kNumber));
  GlobalTables& tables = run.context().tables;
  if (!m_positionFile) {
    dbf::Table& articles = *tables.A_Server;
    // In an article file this record gives only the packing quantity, and a number without an
    // article is passed over rather than appended.
    if (find(run, articles, padr(m_supplier, 4) + wholeNumber(articles, "GHN", m_number))) {
      put(run, articles, "VMG", field(fields, f::kPacking));
    }
    return;
  }
  // The position is created or found even when the kind is 0 and no weight follows.
  if (!position(run, m_number, false) || N(fields, f::kKind) <= 0) return;
  // The divisor comes from the price unit of the "A" record of the same number just before.
  const double divisor = m_lastItem == m_number ? static_cast<double>(PREISEINHEIT(m_lastItemUnit)) : 1;
  const double base = field(fields, f::kKind) == "1" ? 100 : 1000;
  dbf::Table& positions = *tables.H_Server;
  // With a divisor of 1, a weight of 430 becomes 430 * 10 / 100 = 43 for kind "1" and 430 * 10 /
  // 1000 = 4.3 for the others. A divisor of 100 makes the first 4300.
  put(run, positions, "ROHGEW1", plainNumber(N(fields, f::kWeight) * 10 * divisor / base, 2));
  put(run, positions, "ROHART1", "CU");
  put(run, positions, "ROHBASIS1", field(fields, f::kBasis));
}

void Datanorm4Records::timeRecord(ImportRun& run, const StringList& fields) {
  namespace f = format::time;
  if (!fieldCounts(run, 'C', fields)) return;
  m_number = rtrim(field(fields, f::kNumber));
  const double minutes = N(fields, f::kMinutes);
  const bool per100 = field(fields, f::kKind) == "1";
  GlobalTables& tables = run.context().tables;
  if (m_itemSeen) {
    if (!position(run, m_number, false)) return;
    putNumber(run, *tables.H_Server, "AE", round(per100 ? minutes / 6 : minutes / 10, 2));
    return;
  }
  dbf::Table& times = *tables.E_Server;
  if (!find(run, times, wholeNumber(times, "NUMMER", m_number))) {
    if (!append(run, times)) return;
    put(run, times, "SCHALTER", "3");
    put(run, times, "NUMMER", m_number);
    put(run, times, "KATALOG", format::kCatalogue);
    m_text.clear();
  }
  // Both time fields are filled from the one value, AE60 being 0.6 of AE100 apart from rounding. A
  // field of 60 gives AE100 = 6 and AE60 = 3.6 for kind "1", otherwise AE60 = 6 and AE100 = 10.
  if (per100) {
    putNumber(run, times, "AE100", round(minutes / 10, 2));
    putNumber(run, times, "AE60", round(minutes * 0.6 / 10, 2));
  } else {
    putNumber(run, times, "AE60", round(minutes / 10, 2));
    putNumber(run, times, "AE100", round(minutes / 0.6 / 10, 2));
  }
}

void Datanorm4Records::surchargeRecord(ImportRun& run, const StringList& fields) {
  namespace f = format::surcharge;
  if (!fieldCounts(run, 'Z', fields)) return;
  const std::string& weightField = field(fields, f::kWeight);
  if (len(weightField) > f::kWeightWidth &&
      run.recordError("Feldlänge des Rohstoffgewichtes stimmt nicht !\r\nIn LP " + m_number +
                      " wurden statt 6 in diesem Feld " + std::to_string(len(weightField)) + " Zeichen übergeben.")) {
    return;
  }
  m_number = rtrim(field(fields, f::kNumber));
  const std::string& kind = field(fields, f::kKind);
  // The weight is scaled by the factor as a percentage and stored as a whole number: 250 with a
  // factor of 200 gives 500.
  const std::string weight = plainNumber(round(N(fields, f::kWeight) * N(fields, f::kFactor) / 100, 0), 0);
  GlobalTables& tables = run.context().tables;
  if (m_positionFile) {
    dbf::Table& positions = *tables.H_Server;
    // Unlike the other records, a surcharge does not create its position.
    if (!find(run, positions, wholeNumber(positions, "LPOSNR", m_number))) return;
    // The first slot with a blank ROHART takes the surcharge. If a "B" record has already put
    // copper into slot 1, the surcharge goes to slot 2; when both are taken it is dropped.
    for (const char* slot : {"1", "2"}) {
      std::string taken;
      positions.getString(std::string("ROHART") + slot, taken);
      if (!alltrim(taken).empty()) continue;
      put(run, positions, std::string("ROHART") + slot, kind);
      put(run, positions, std::string("ROHGEW") + slot, weight);
      put(run, positions, std::string("ROHBASIS") + slot, plainNumber(N(fields, f::kBasis), 2));
      return;
    }
    return;
  }
  dbf::Table& raw = *tables.Z_Server;
  const std::string supplier = padr(m_supplier, 4);
  if (!find(run, raw, supplier + std::string(format::kNoManufacturer) + wholeNumber(raw, "KP_NR", m_number))) {
    if (!append(run, raw)) return;
    put(run, raw, "GH_KZ", m_supplier);
    put(run, raw, "KP_Z", format::kNoManufacturer);
    put(run, raw, "KP_NR", m_number);
  }
  const std::string& slot = field(fields, f::kSlot);
  if (slot == "1" || slot == "2") {
    put(run, raw, "RA" + slot, format::surchargeKindCode(kind));
    put(run, raw, "RG" + slot, weight);
    put(run, raw, "RB" + slot, field(fields, f::kBasis));
    // The remaining fields of the slot are blanked so that values from an earlier import do not
    // stand beside the new kind, weight and basis.
    for (const char* name : {"KZ", "ZGDM", "SPR", "KZ_SPR", "KZ_GURB"}) put(run, raw, name + slot, "");
  }
  dbf::Table& articles = *tables.A_Server;
  // Marks the article as having raw-material data; an article that is not in the table is not
  // created for it.
  if (find(run, articles, supplier + wholeNumber(articles, "GHN", m_number))) put(run, articles, "RKZ", "1");
}

void Datanorm4Records::setRecord(ImportRun& run, const StringList& fields) {
  namespace f = format::set;
  if (!fieldCounts(run, 'J', fields)) return;
  GlobalTables& tables = run.context().tables;
  const std::string& article = field(fields, f::kArticle);
  dbf::Table& references = *tables.C_Server;
  const std::string supplier = padr(m_supplier, 4);
  // The article number appears twice, as NUMMER and as ART_NUM, because a set refers to itself by
  // the same number. The reference is appended once, while the bill line further down is appended
  // for every accepted record.
  const std::string key = padr(kDefaultSupplierCode, 4) + wholeNumber(references, "NUMMER", article) +
                          std::string(format::kCatalogue) + supplier + "3" + wholeNumber(references, "ART_NUM", article);
  if (!find(run, references, key)) {
    if (!run.written(references.appendBlank())) return;
    run.host().setWritten(++m_references);
    put(run, references, "GH_KZ1", kDefaultSupplierCode);
    put(run, references, "NUMMER", article);
    put(run, references, "KATALOG", format::kCatalogue);
    put(run, references, "GH_KZ", m_supplier);
    put(run, references, "SCHALTER", "3");
    put(run, references, "ART_NUM", article);
  }
  const double quantity = N(fields, f::kQuantity);
  // A zero quantity is only logged; the bill line is still written with it.
  if (quantity == 0) {
    run.host().SCHREIBPROT(alltrim(article) + ", Satzart J, Verknüpfung mit Menge " +
                           alltrim(field(fields, f::kQuantity)) + "\r\n");
  }
  dbf::Table& lines = *tables.M_Server;
  if (!run.written(lines.appendBlank())) return;
  ++m_billLines;
  put(run, lines, "LPOSNR", field(fields, f::kPosition));
  put(run, lines, "KATALOG", format::kCatalogue);
  put(run, lines, "LFDNR", format::kRunningNumber);
  put(run, lines, "ILN", m_supplier);
  put(run, lines, "SCHALTER", "2");
  put(run, lines, "NUMMER", article);
  // The quantity comes in thousandths: 1500 is stored as 1.5.
  putNumber(run, lines, "MENGE", round(quantity / 1000, 3));
}

}  // namespace

bool K_DATA4X(Context& context, ImportHost& host, const std::filesystem::path& file) {
  ImportRun run(context, host, file);
  // Takes the supplier code and the file name when constructed, before a line is read, and has to
  // live until runLines returns because the run calls back into it.
  Datanorm4Records records(run);
  LineFormat lines{"DATANORM 4.x", format::kMinimumFileSize, format::kMaxLineLength};
  lines.emptyLineEnds = true;
  lines.alwaysConvert = true;
  lines.plainEndLog = true;
  return run.runLines(lines, records);
}

}  // namespace common::import
