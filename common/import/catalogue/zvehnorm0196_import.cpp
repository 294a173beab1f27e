/*
 * Imports a 01/96 catalogue block by block: the run frame hands each block to block(), which
 * passes it by its kind letter to a handler. The V header has to come first, since it reads the
 * control block behind it, opens the tables its flags announce and sets m_tablesOpen; until then
 * other kinds are reported as unknown. An H block appends a position, the T blocks after it fill
 * that position's memos, and these are trimmed at the next H block or in finish(). Bill lines,
 * times and references have their handlers in zvehnorm0196_lines.cpp, which use the field numbers
 * looked up here.
 */
#include "common/import/catalogue/zvehnorm0196_import.h"

#include <array>

#include "common/domain/units.h"
#include "common/import/catalogue/raw_quotations.h"
#include "common/import/run/run_tables.h"
#include "common/import/catalogue/same_file.h"
#include "common/import/catalogue/zvehnorm0196_records.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::import {

namespace format = norm::norm0196;

namespace {

// Key of the work index IREFIN. references() searches it by the first four parts, padded to 4, 14,
// 2 and 4 characters, so a change of their order or width has to be made in the key built there
// too.
constexpr std::string_view kReferenceWorkKey = "GH_KZ1 + NUMMER + KATALOG + GH_KZ + SCHALTER + ART_NUM";

// The tables of the record-kind flags 1 to 6 (QOR.DBF for flag 2 or 3), emptied in this order on NO.
struct FlagTable {
  std::string_view flags;  // positions (1-based) of the flags, any of them
  std::string_view file;
  TableToEmpty table;
};
// Flags 2 and 3 share a row, so QOR.DBF is opened and emptied once even when both are set.
// openTables() goes through the rows in the same order.
const std::array<FlagTable, 5> kFlagTables{{{"1", "ROHSTOFF.DBF", {&GlobalTables::N_Server, ""}},
                                            {"23", "QOR.DBF", {&GlobalTables::H_Server, "INPOS"}},
                                            {"4", "MATERIAL.DBF", {&GlobalTables::M_Server, "INMAT"}},
                                            {"5", "BAUZEIT.DBF", {&GlobalTables::E_Server, "INBAU"}},
                                            {"6", "REFERENZ.DBF", {&GlobalTables::C_Server, "INREF"}}}};

// True when at least one of the flags named in which is set. With flags "010010", "23" looks at
// index 1, finds a 1 and gives true, while "4" looks at index 3 and gives false. A position beyond
// the end of flags counts as not set.
bool flagged(const std::string& flags, std::string_view which) {
  for (char n : which) {
    if (flags.size() >= static_cast<std::size_t>(n - '0') && flags[static_cast<std::size_t>(n - '1')] == '1') {
      return true;
    }
  }
  return false;
}

}  // namespace

bool K_RIRE0196(Context& context, ImportHost& host, const std::filesystem::path& file) {
  ImportRun run(context, host, file);
  Zvehnorm0196Records records(run);
  return run.runBlocks({format::kMinimumBlocks}, records);
}

// One count runs over positions, bill lines, times and references together.
void Zvehnorm0196Records::countWritten(ImportRun& run) { run.host().setWritten(++m_written); }

void Zvehnorm0196Records::unknown(ImportRun& run, const norm::Block0196& block) {
  run.askAbort("Satzartenfehler !", "SatzKennung = " + block.text(format::header::kKind) +
                                        "\r\nDiese Satzart ist in der ZVEHNORM unbekannt.\r\n"
                                        "In der Datei kann es dadurch zu Fehlern kommen.\r\n\r\n"
                                        "Soll der Einlesevorgang abgebrochen werden ?");
}

void Zvehnorm0196Records::block(ImportRun& run, const norm::Block0196& block) {
  const GlobalTables& tables = run.context().tables;
  // A kind is accepted only once the tables are open and its flag is set; otherwise its case
  // breaks out of the switch to unknown().
  const auto open = [&](std::string_view flags) { return m_tablesOpen && flagged(m_flags, flags); };
  switch (block.kind()) {
    case 'V':
      return header(run, block);
    case 'N':
      // quotations() closes the table when it is done, so a further N block fails this check and
      // is reported as unknown.
      if (open("1") && tables.N_Server->isOpen()) return quotations(run, block);
      break;
    case 'H':
      if (open("23")) return head(run, block);
      break;
    case 'T':
      // Without this the texts would be added to the position before the failed one.
      if (m_skipTexts) return;  // the texts of a position that could not be appended
      if (open("23") && m_positions.any()) return texts(run, block);
      break;
    case 'M':
      if (open("4")) return bill(run, block);
      break;
    case 'E':
      if (open("5")) return times(run, block);
      break;
    case 'C':
      if (open("6")) return references(run, block);
      break;
    default:
      break;
  }
  unknown(run, block);
}

// Treats the header and the control block behind it as a pair: nothing is opened or booked until
// PRUEFZVK96 has accepted both and the flags have been checked.
void Zvehnorm0196Records::header(ImportRun& run, const norm::Block0196& block) {
  const std::optional<norm::Block0196> control = run.readBlock();
  if (!control) return;  // refused: the run ends with a file error
  run.host().setRecordText(control->text());
  if (!run.host().PRUEFZVK96(block.text(), control->text())) return run.end(EndReason::FileError);
  const std::string flags = block.text(format::header::kFlags);
  if (!checkRecordFlags0196(run, flags)) return;
  if (!openRunTable(run, run.context().tables.V_Server, "VORLAUF.DBF")) return;
  // Only the first header sets the flags, opens the data tables and asks about an earlier import.
  // A later one gets its own record in VORLAUF.DBF, while block() goes on using the first header's
  // flags.
  if (!m_tablesOpen) {
    m_flags = flags;
    if (!openTables(run) || !sameFile(run, block)) return;
  }
  book(run, block, *control);
  closeRunTable(run, run.context().tables.V_Server);
}

bool Zvehnorm0196Records::sameFile(ImportRun& run, const norm::Block0196& block) {
  // The date in this key is DDMMYYYY, hence KeyDate::DayFirst below; with another order the stored
  // dates would be compared in the wrong form.
  const std::string key = sameFileKey(run, block.text(format::header::kDate));
  uint32_t booked = 0;
  const Answer answer =
      askSameFile(run, key,
                  "Eine Datei mit gleichem Datum und Namen wurde bereits eingelesen !\r\n" + key +
                      "\r\n\r\nSoll der Inhalt dieser Datei zusätzlich in die Datenbank importiert werden ?\r\n"
                      "JA immer bei GH-Verknüpfungen.\r\n"
                      "NEIN = alle vorhandenen Daten der mit dieser Datei zu übertragenen Satzarten werden gelöscht ?",
                  booked, KeyDate::DayFirst);
  // Cancel asks the run to abort but still returns true; false is kept for an emptying that
  // failed.
  if (answer == Answer::Cancel) run.requestAbort();
  if (answer != Answer::No) return true;
  // Only announced kinds lose their data: flags "000100" empty MATERIAL.DBF and leave the other
  // data tables alone.
  std::vector<TableToEmpty> tables;
  for (const FlagTable& flagTable : kFlagTables) {
    if (flagged(m_flags, flagTable.flags)) tables.push_back(flagTable.table);
  }
  return emptyTables(run, booked, tables);
}

bool Zvehnorm0196Records::openTables(ImportRun& run) {
  GlobalTables& tables = run.context().tables;
  for (const FlagTable& flagTable : kFlagTables) {
    if (flagged(m_flags, flagTable.flags) && !openRunTable(run, tables.*flagTable.table.slot, flagTable.file)) {
      return false;
    }
  }
  if (flagged(m_flags, "6")) {
    dbf::Table& references = *tables.C_Server;
    // references() looks up each key in this index before it appends, so the index has to be built
    // before the first C block arrives.
    if (!resetHits(run, references) ||
        !buildRunIndex(run, references, "IREFIN", kReferenceWorkKey, true, true)) {
      return false;
    }
  }
  // Always four characters, filled up with blanks, because it is the last part of the fixed-width
  // search key: "AB" becomes "AB" and two blanks.
  m_supplier = padr(left(run.host().supplierText(), 4), 4);
  if (flagged(m_flags, "23")) {
    m_headFields.lookUp(*tables.H_Server);
    m_rawFields.lookUp(*tables.H_Server);
  }
  if (flagged(m_flags, "4")) m_billFields.lookUp(*tables.M_Server);
  if (flagged(m_flags, "5")) m_timeFields.lookUp(*tables.E_Server);
  if (flagged(m_flags, "6")) m_referenceFields.lookUp(*tables.C_Server);
  // Set last, so that block() passes nothing to a handler before its table is open and its field
  // numbers are looked up.
  m_tablesOpen = true;
  return true;
}

void Zvehnorm0196Records::book(ImportRun& run, const norm::Block0196& block, const norm::Block0196& control) {
  namespace h = format::header;
  namespace k = format::control;
  Context& context = run.context();
  dbf::Table& vorlauf = *context.tables.V_Server;
  if (!vorlauf.appendBlank()) return;  // nothing of the header is taken over
  const std::string date = block.text(h::kDate);
  const Date booked = norm::blockDate(date);
  const std::pair<std::string_view, std::string> values[] = {
      {"KATALOG", control.text(k::kCatalogueKind)},
      {"I_TEXT", block.text(h::kInfo1) + block.text(h::kInfo2)},
      {"COPYR", block.text(h::kOriginator)},
      {"WAEHRUNG", block.text(h::kCurrency)},
      {"SATZART", block.text(h::kFlags)},
      {"VERSION", block.text(h::kVersion)},
      {"DATNAME", run.fileTail()},
      {"ILN_DA_HER", control.text(k::kIln)},
      {"NAM_DA_HER", control.text(k::kName)},
      {"ILN_DA_EMP", control.text(k::kIln2)},
      {"NAM_DA_EMP", control.text(k::kName2)},
      {"JAHR", "20" + control.text(k::kYear)},
      {"KATTEXT", control.text(k::kCatalogueText)}};
  for (const auto& [name, value] : values) {
    if (!run.written(vorlauf.putString(name, value))) return;
  }
  // A header date from which blockDate() gets no date is stored as an empty one.
  if (!run.written(vorlauf.putDate("G_DATUM", booked.empty() ? "" : booked.compact()))) return;
  context.settings.Katalog = control.text(k::kCatalogueKind);
  // A blank catalogue kind replaces the setting for this run but is not saved. A blank currency,
  // by contrast, leaves the setting as it is. The handlers read Katalog from the settings for each
  // block, so the header has to be booked before them.
  if (!alltrim(context.settings.Katalog).empty()) {
    SAVEREG_EINZELWERT(context, "HKCU", "", "Katalog", context.settings.Katalog);
  }
  const std::string currency = alltrim(block.text(h::kCurrency));
  if (!currency.empty()) {
    context.settings.Waehrung = currency;
    SAVEREG_EINZELWERT(context, "HKCU", "", "Waehrung", currency);
  }
  // Kept as read, without the "20" that JAHR gets in front: a control year "24" is booked as
  // "2024", but head() writes "24".
  m_year = control.text(k::kYear);
}

void Zvehnorm0196Records::quotations(ImportRun& run, const norm::Block0196& block) {
  namespace q = format::quotation;
  for (std::size_t slot = 1; slot <= q::kSlots.count && !run.ended(); ++slot) {
    // A code of 0 or less marks an unused slot; it is skipped, and later slots are still read.
    if (block.number(q::kSlots, slot, q::kCode) <= 0) continue;
    bookQuotation(run, ROH_TXT(block.text(q::kSlots, slot, q::kCode)),
                  MLE_NULL(block.text(q::kSlots, slot, q::kBasis)), true);
  }
  // Has to follow the bookings: head() copies the basis from this list into each position, so
  // positions read later carry the new values.
  reloadQuotations(run);
  closeRunTable(run, run.context().tables.N_Server);  // one quotation block per run
}

void Zvehnorm0196Records::head(ImportRun& run, const norm::Block0196& block) {
  namespace h = format::head;
  // Text lines are numbered from 1 within a position, so the count starts again here.
  m_lastLine = 0;
  if (m_textsPending) {
    m_textsPending = false;
    // The memos still belong to the finished position; they have to be trimmed before append()
    // starts the new one.
    m_positions.trimTexts({CataloguePositions::NOTIZ, CataloguePositions::PNOTIZ});
  }
  if (!m_positions.append(false)) {
    // If the failure has already ended the run there is nothing left to ask. Otherwise the
    // position is logged, the user may go on without it, and its texts are skipped until an H
    // block is appended again.
    if (run.ended()) return;
    const std::string line = "Satz " + std::to_string(run.lineNumber()) + "konnte nicht angehängt werden\r\n";
    run.host().SCHREIBPROT(line);
    run.askAbort("Append", line + "\r\nSoll der Einlesevorgang abgebrochen werden ?");
    m_skipTexts = true;
    return;
  }
  m_skipTexts = false;
  countWritten(run);
  dbf::Table& qor = *run.context().tables.H_Server;
  const RawMaterials& list = run.context().settings.rawMaterials;
  const auto put = [&](std::size_t field, const std::string& value) {
    return run.written(qor.putString(field, value));
  };
  const auto& f = m_headFields;
  // The indexes follow the order of the names m_headFields was built with, so a change there has
  // to be made here as well. Field 5, the year, is optional and passed over when the table lacks
  // it; a lack of one of the others makes the write fail.
  if (!run.written(qor.putStrings({{f[0], block.text(h::kMarker)},
                                   {f[1], block.text(h::kNumber)},
                                   {f[2], block.text(h::kIln)},
                                   {f[3], block.text(h::kRunning)},
                                   {f[4], run.context().settings.Katalog}})) ||
      (f.has(5) && !put(f[5], m_year)) || !put(f[6], block.text(h::kInfo)) ||
      !run.written(qor.putNumber(f[7], block.number(h::kTime))) ||
      !run.written(qor.putNumber(f[8], block.number(h::kMaterial)))) {
    return;
  }
  // Each slot fills three neighbouring fields: slot 2 starts at 3 * (2 - 1) = 3 and writes fields
  // 3, 4 and 5. The assertion keeps the number of names in step with the number of slots.
  static_assert(3 * h::kRaw.count == decltype(m_rawFields)::size());
  for (std::size_t slot = 1; slot <= h::kRaw.count; ++slot) {
    const std::size_t raw = 3 * (slot - 1);
    // Code and weight come from the block, the basis from the quotation list by slot number: slot
    // 2 takes the row filled from record 2.
    if (!run.written(qor.putStrings({{m_rawFields[raw], ROH_TXT(block.text(h::kRaw, slot, h::kRawCode))},
                                     {m_rawFields[raw + 1], MLE_NULL(block.text(h::kRaw, slot, h::kRawWeight))},
                                     {m_rawFields[raw + 2], list.basis[slot - 1].basis}}))) {
      return;
    }
  }
}

bool Zvehnorm0196Records::lineInSequence(ImportRun& run, const norm::Block0196& block,
                                         const norm::norm0196::Column& number, const char* caption) {
  const long read = static_cast<long>(block.number(number));
  const long expected = m_lastLine + 1;
  if (read != expected) {
    const std::string position = block.text(format::text::kNumber);
    run.host().SCHREIBPROT("Textzeilenfolge 1 - Fehler in " + position + "Zeilennummernfolge :" +
                           std::to_string(expected) + "\r\n");
    if (run.askAbort(caption, "Fehler in " + position + "\r\nZeilennummernfolge :" + std::to_string(read) +
                                  " statt " + std::to_string(expected) +
                                  "\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?")) {
      return false;
    }
  }
  m_lastLine = read;
  return true;
}

// Adds a text line to the memo its kind selects: kind 1 to PNOTIZ, kinds 2 and 3 to NOTIZ. Other
// kinds add no text of their own.
void Zvehnorm0196Records::storeLine(const norm::Block0196& block, const norm::norm0196::Column& kind,
                                    const std::string& text, const norm::norm0196::Column& breakMark, bool firstLine) {
  const std::string textKind = block.text(kind);
  std::string* memo = nullptr;
  if (textKind == "1") {
    memo = &m_positions.memo(CataloguePositions::PNOTIZ);
  } else if (textKind == "2" || textKind == "3") {
    memo = &m_positions.memo(CataloguePositions::NOTIZ);
  } else {
    // Kind 4 takes over the long text of an earlier position. It replaces NOTIZ as a whole, and
    // only the first line of a block can cause it. When there is no such text, the memo stays as
    // it is.
    if (textKind == "4" && firstLine) {
      std::string previous;
      if (m_positions.previousLongText(previous)) m_positions.memo(CataloguePositions::NOTIZ) = previous;
    }
    return;
  }
  *memo += text;
  // A break mark of 1 leaves out the line end, so the next text joins on directly.
  if (block.text(breakMark) != "1") *memo += "\r\n";
}

void Zvehnorm0196Records::texts(ImportRun& run, const norm::Block0196& block) {
  namespace t = format::text;
  m_textsPending = true;
  if (!lineInSequence(run, block, t::kLine1, "Textzeilenfolge 1")) return;
  const std::string first = block.text(t::kText1);
  run.host().ZEICHENPRUEF(first, run.lineNumber());
  storeLine(block, t::kKind1, first, t::kBreak1, true);
  // A second line numbered 000 is neither checked nor counted, so m_lastLine stays at the first
  // line; storeLine() below still goes by its kind. An abort at this point leaves the first line
  // stored.
  if (block.text(t::kLine2) != "000" && !lineInSequence(run, block, t::kLine2, "Textzeilenfolge 2")) return;
  const std::string second = block.text(t::kText2);
  run.host().ZEICHENPRUEF(second, run.lineNumber());
  storeLine(block, t::kKind2, second, t::kBreak2, false);
}

// The last position has no H block after it to trim its memos, so that is done here, before the
// flush.
void Zvehnorm0196Records::finish(ImportRun&) {
  if (!m_positions.any()) return;
  if (m_textsPending) m_positions.trimTexts({CataloguePositions::NOTIZ, CataloguePositions::PNOTIZ});
  m_positions.flush();
}

}  // namespace common::import
