/*
 * Takes a ZVEHNORM 2000 file from the entry point through its header record to the closing counts.
 * The run frame passes raw lines to split(), which returns text and fields. The header step then
 * checks the file, opens the catalogue tables once, asks about a file imported before and books
 * the header in VORLAUF.DBF. The catalogue identifier, year, supplier code and field numbers set
 * here go into the rows the record functions write later, so the header has to come first. At the
 * end, finish() flushes the last position and closed() settles the counts that summary() prints.
 */
#include <array>

#include "common/import/run/run_tables.h"
#include "common/import/catalogue/same_file.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/import/catalogue/zvehnorm2000_records.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::import {

namespace format = norm::zvehnorm2000;
namespace header = norm::zvehnorm2000::header;

namespace {

// The tables emptied for the record kinds of a file imported again (answer NO), in this order.
struct KindTable {
  std::string_view kinds;  // any of them
  TableToEmpty table;
};
// BAUZEIT.DBF has two letters because either kind alone is enough to empty it. A new entry changes
// the order in which sameFile() hands the tables to emptyTables().
constexpr std::array<KindTable, 6> kKindTables{{{"N", {&GlobalTables::N_Server, ""}},
                                                {"I", {&GlobalTables::H_Server, "INPOS"}},
                                                {"M", {&GlobalTables::M_Server, "INMAT"}},
                                                {"MP", {&GlobalTables::E_Server, "INBAU"}},
                                                {"C", {&GlobalTables::C_Server, "INREF"}},
                                                {"S", {&GlobalTables::G_Server, "INGRUPPE"}}}};

constexpr std::string_view kReferenceWorkTag = "IREFIN";
// reference() builds its search text from the same parts in the same order. If one is changed
// without the other, references already present are no longer found and are stored twice.
constexpr std::string_view kReferenceWorkKey = "GH_KZ1 + NUMMER + KATALOG + GH_KZ + SCHALTER + ART_NUM";

}  // namespace

bool K_RIRE2000(Context& context, ImportHost& host, const std::filesystem::path& file) {
  ImportRun run(context, host, file);
  Zvehnorm2000Records records(run);
  return run.runLines({"ZVEHNORM 2000", format::kMinimumFileSize, format::kMaxLineLength}, records);
}

NormRecord Zvehnorm2000Records::split(ImportRun& run, const std::string& bytes) {
  norm::Zvehnorm2000Line line = m_parser.parse(bytes);
  if (line.lineFeedsReplaced || line.nonBreakingSpacesReplaced) {
    const std::string where = "Zeile " + std::to_string(run.lineNumber()) + "-" + m_positionNumber;
    bool aborted = false;
    if (line.lineFeedsReplaced) {
      aborted = run.recordError(where + ", LF=CHR10 wurde durch CRLF=CHR13+10 ersetzt!\r\n>" + line.text + "<\r\n");
    }
    // A true result from the first report means the run is to stop, so the second message about
    // the same line is dropped.
    if (line.nonBreakingSpacesReplaced && !aborted) {
      run.recordError(where + ", NonBreakSpace=CHR160 wurde durch CHR32 ersetzt!\r\n>" + line.text + "<\r\n");
    }
  }
  return {std::move(line.text), std::move(line.fields)};
}

void Zvehnorm2000Records::header(ImportRun& run, const NormRecord& record) {
  const StringList& fields = record.fields;
  // Field numbers count from 1, so a size of at least n means that field n exists. The encoding is
  // optional, hence the size test before it is read; upper() lets the mark match in either case.
  if (fields.size() >= header::kEncoding && upper(field(fields, header::kEncoding)) == format::kAnsiMark) {
    run.setConvert(false);
    run.host().setAnsiFile(true);
  }
  // This check and the two after it run before a table is opened, so a header turned away here
  // leaves no row behind.
  if (!run.host().PRUEFZV2000(fields)) return run.end(EndReason::FileError);
  // The catalogue identifier is part of every reference key: one of another width would shift them all.
  if (len(field(fields, header::kCatalogue)) != 2) return run.refuseFile();
  if (!checkRecordKinds(run, rtrim(field(fields, header::kKinds)), format::kKnownKinds)) return;
  if (!openRunTable(run, run.context().tables.V_Server, "VORLAUF.DBF")) return;
  // A further header in the same file is booked; the tables stay as the first one opened them.
  if (!m_tablesOpen && (!openTables(run) || !sameFile(run, fields))) return;
  book(run, fields);
  // VORLAUF.DBF serves the header alone and is opened again for a further one, while the catalogue
  // tables stay open for the records that follow.
  closeRunTable(run, run.context().tables.V_Server);
}

// Returns whether the header step may go on. Only the answer No empties tables, and then the
// result is that of emptyTables(); any other answer returns true, Cancel after asking the run to
// abort.
bool Zvehnorm2000Records::sameFile(ImportRun& run, const StringList& fields) {
  const std::string key = sameFileKey(run, field(fields, header::kDate));
  uint32_t booked = 0;
  const Answer answer = askSameFile(run, key,
                                    "Eine Datei mit gleichem Namen wurde bereits eingelesen !\r\n" + key +
                                        "\r\n\r\nSoll der Inhalt dieser Datei zusätzlich in die Datenbank importiert "
                                        "werden ?\r\nNEIN = alle vorhandenen Daten der übertragenen Satzarten werden "
                                        "gelöscht ?",
                                    booked);
  if (answer == Answer::Cancel) run.requestAbort();
  if (answer != Answer::No) return true;
  const std::string kinds = rtrim(field(fields, header::kKinds));
  std::vector<TableToEmpty> tables;
  // A table is taken as soon as one of its letters occurs in the header's kinds. Kinds "IM" select
  // QOR, MATERIAL and BAUZEIT, in that order, and leave the other three tables as they are.
  for (const KindTable& kindTable : kKindTables) {
    if (kinds.find_first_of(kindTable.kinds) != std::string::npos) tables.push_back(kindTable.table);
  }
  return emptyTables(run, booked, tables);
}

// The chain stops at the first step that fails. m_tablesOpen is then false and record() turns down
// the lines that follow. Each index step stands right after the opening of its table because it
// works on that open table.
bool Zvehnorm2000Records::openTables(ImportRun& run) {
  GlobalTables& tables = run.context().tables;
  m_tablesOpen = openRunTable(run, tables.N_Server, "ROHSTOFF.DBF") && openRunTable(run, tables.H_Server, "QOR.DBF") &&
                 openRunTable(run, tables.M_Server, "MATERIAL.DBF") &&
                 openRunTable(run, tables.E_Server, "BAUZEIT.DBF") &&
                 openRunTable(run, tables.C_Server, "REFERENZ.DBF") &&
                 buildRunIndex(run, *tables.C_Server, kReferenceWorkTag, kReferenceWorkKey, true, true) &&
                 openRunTable(run, tables.G_Server, "Gruppen.DBF") &&
                 openRunIndex(run, *tables.G_Server, "INGRUPPE", "GR");
  // Cut to at most 4 characters; reference() stores it as GH_KZ and puts it into the search key.
  m_supplier = left(run.host().supplierText(), 4);
  if (m_tablesOpen) {
    m_billFields.lookUp(*tables.M_Server);
    m_referenceFields.lookUp(*tables.C_Server);
    m_timeFields.lookUp(*tables.E_Server);
    m_headFields.lookUp(*tables.H_Server);
    m_rawFields.lookUp(*tables.H_Server);
  }
  return m_tablesOpen;
}

void Zvehnorm2000Records::book(ImportRun& run, const StringList& fields) {
  dbf::Table& vorlauf = *run.context().tables.V_Server;
  if (!vorlauf.appendBlank()) return;  // nothing of the header is taken over
  Context& context = run.context();
  const auto put = [&](std::string_view name, std::size_t n) {
    run.written(vorlauf.putString(name, field(fields, n)));
  };
  put("KATALOG", header::kCatalogue);
  m_catalogue = field(fields, header::kCatalogue);
  context.settings.Katalog = m_catalogue;
  // Two blanks pass the width check in header(), so a blank identifier can get this far; it must
  // not replace the saved one.
  if (!alltrim(m_catalogue).empty()) SAVEREG_EINZELWERT(context, "HKCU", "", "Katalog", m_catalogue);
  run.written(vorlauf.putString("DATNAME", run.fileTail()));
  // A header with too few fields keeps its row, but with KATALOG and DATNAME alone. The currency
  // setting and m_year are then not touched.
  if (!run.enoughFields(fields, header::kMandatory, false, "Die ersten 10 Felder in Satzart V sind Muss-Felder !")) {
    return;
  }
  put("VERSION", header::kVersion);
  const Date date = Date::fromCompact(field(fields, header::kDate));
  run.written(vorlauf.putDate("G_DATUM", date.empty() ? "" : date.compact()));
  put("SATZART", header::kKinds);
  put("WAEHRUNG", header::kCurrency);
  // A blank currency leaves both the setting in use and the saved one as they were.
  if (!alltrim(field(fields, header::kCurrency)).empty()) {
    context.settings.Waehrung = alltrim(field(fields, header::kCurrency));
    SAVEREG_EINZELWERT(context, "HKCU", "", "Waehrung", context.settings.Waehrung);
  }
  put("KATTEXT", header::kCatalogueText);
  put("JAHR", header::kYear);
  // Two characters are kept, so "1998" becomes "98"; position() writes them to JAHR.
  m_year = right(field(fields, header::kYear), 2);
  put("I_TEXT", header::kInformation);
  put("NAM_DA_UR", header::kOriginatorName);
  constexpr std::pair<std::string_view, std::size_t> kOptional[] = {
      {"ILN_DA_UR", header::kOriginatorIln}, {"NAM_DA_HER", header::kProducerName},
      {"ILN_DA_HER", header::kProducerIln},  {"NAM_DA_EMP", header::kRecipientName},
      {"ILN_DA_EMP", header::kRecipientIln}, {"KDNR", header::kCustomer},
      {"OS", header::kOs},                   {"ZS", header::kEncoding},
      {"SA", header::kSa}};
  // Each optional field is tested by its own number, so a header that ends early fills the fields
  // it has and leaves the rest of the row blank.
  for (const auto& [name, n] : kOptional) {
    if (fields.size() >= n) put(name, n);
  }
}

// The text records add to memos held in m_positions, so the last position still has to be flushed
// when the data ends. A file without positions has nothing to flush.
void Zvehnorm2000Records::finish(ImportRun&) {
  if (m_positions.any()) m_positions.flush();
}

// The counters went up with each appended row; here stored() replaces them with its own result per
// table. This has to happen before summary() is read. The host is given the positions alone.
void Zvehnorm2000Records::closed(ImportRun& run) {
  m_positionCount = run.stored(m_positionCount, {"QOR.DBF"});
  m_billCount = run.stored(m_billCount, {"MATERIAL.DBF"});
  m_referenceCount = run.stored(m_referenceCount, {"REFERENZ.DBF"});
  m_timeCount = run.stored(m_timeCount, {"BAUZEIT.DBF"});
  run.host().setWritten(m_positionCount);
}

// The figure for "E-Sätze" is the number of BAUZEIT.DBF rows that reference() added, not a number
// of lines read from the file.
std::string Zvehnorm2000Records::summary() const {
  return "Es wurden " + std::to_string(m_positionCount) + " I-Sätze\r\nEs wurden " + std::to_string(m_billCount) +
         " M-Sätze\r\nEs wurden " + std::to_string(m_referenceCount) + " C-Sätze\r\nEs wurden " +
         std::to_string(m_timeCount) + " E-Sätze\r\neingelesen.";
}

}  // namespace common::import
