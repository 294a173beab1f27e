/*
 * Carries out one generation from the chosen format to the summary box. AUSFUEHREN calls the
 * stages in a fixed order: prepare opens and checks the tables, createFiles opens the log and the
 * output files, walkRows feeds the project rows to the writer, closePositions and
 * writeSecondaryFiles complete the files, and finish closes up. The stages share m_files and
 * m_slots, both indexed by slot - 1, and the cancel flag in the context, which the user, a
 * question or a failed write can set. Stages check that flag before they complete a file, so a
 * stopped run still passes through finish.
 */
#include "common/export/run/generation_run.h"

#include <ctime>

#include "common/calc/project_transfer.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/run_progress.h"
#include "common/export/header/header_data.h"
#include "common/export/header/header_records.h"
#include "common/export/project/project_choice.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/record_walk.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::exports {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kEndByte = "\x1A";
// patchKinds overwrites the bytes 17 to 26 of the file, counted from 0, with a field of exactly
// this width.
constexpr std::uint64_t kRecordKindOffset = 17;
constexpr long kRecordKindWidth = 10;

// Head rows carry project data instead of a position: prepare skips them when it looks for the
// first number, and walkRows collects them for the header.
bool isHeadRow(std::string_view number) { return left(number, 2) == "*T"; }

std::tm localTime(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

std::string formatted(const std::tm& time, const char* format) {
  // Has to hold the longest result and its terminator, since strftime leaves the buffer undefined
  // when the text does not fit. The longest format used here, date and time, needs 19 characters
  // and the terminator.
  char text[32];
  std::strftime(text, sizeof text, format, &time);
  return text;
}

// The error text of a failed position row, by format.
std::string positionError(ExportFormat format) {
  switch (format) {
    case ExportFormat::Datanorm4:
      return " > DATANORM-Fehler bei Erstellung der Leistung";
    case ExportFormat::Gaeb90:
      return " > GAEB90 -Fehler bei Erstellung der Leistung";
    case ExportFormat::Gaeb2000:
      return " > GAEB2000 -Fehler bei Erstellung der Leistung";
    case ExportFormat::GaebXml:
      return " > GAEBXML -Fehler bei Erstellung der Leistung";
    default:
      return " > ZVEHNORM-Fehler bei Erstellung der Leistung";
  }
}

bool isGaeb(ExportFormat format) {
  return format == ExportFormat::Gaeb90 || format == ExportFormat::Gaeb2000 || format == ExportFormat::GaebXml;
}

}  // namespace

// The members are initialised in the order of their declaration, so m_log exists before m_bill and
// m_run, which are given access to it. The lambdas keep this, so the object must stay at its
// address while they are in use. The clock comes from m_setup because setup has been moved from by
// then.
GenerationRun::GenerationRun(Prompter& owner, Context& context, ConverterState& state, Progress& progress,
                             RunWindow& window, RunSetup setup)
    : m_owner(owner),
      m_context(context),
      m_state(state),
      m_progress(progress),
      m_window(window),
      m_setup(std::move(setup)),
      m_log(owner, context),
      m_bill(owner, context, state,
             [this](std::span<const Finding> findings) { m_log.SCHREIBPROTOKOLL(findings); }),
      m_run{owner, context, state, m_bill, m_log},
      m_runProgress(progress, state.displays.nextStep,
                    [this] {
                      m_window.showDisplays();
                      m_window.pumpEvents();
                    },
                    m_setup.steadyClock) {
  m_run.letEventsRun = [this] { m_runProgress.letEventsRun(); };
}

void GenerationRun::AUSFUEHREN() {
  // At most one of direct and m_writer gets set. With the format None both stay null and the run
  // goes on without a writer, so later stages test m_writer or the format before they use it.
  m_format = chosenFormat(m_state);
  std::unique_ptr<DirectOutput> direct;
  if (isDirectOutput(m_format)) {
    direct = m_setup.makeDirectOutput(m_format, m_run);
  } else if (m_format != ExportFormat::None) {
    m_writer = m_setup.makeWriter(m_format, m_run);
  }
  if (m_format != ExportFormat::None && !m_writer && !direct) {
    m_owner.information("OK", "noch nicht verfügbar");
    return;
  }
  // Asked only for writers, since a direct output does not use the output slots.
  if (m_writer && !anyOutputChosen()) {
    m_owner.information("Hinweis", "Es ist keine Ausgabedatei gewählt: bitte die Startnummer mit OK bestätigen.");
    return;
  }

  // From here on the window is locked, so each way out has to give it back: end, finish or
  // directOutputEnded.
  m_window.lockControls();
  m_window.RESETALL(true, false, true);
  // A flag left set by an earlier run would keep this one from completing its files.
  m_context.cancel = false;
  m_state.LTURN = true;
  m_state.NTURN = 0;
  m_state.CVTEXT.clear();
  m_state.AVK = headerEntries(LESVK(m_owner, m_context, m_state));
  m_state.CPOSNR = "000000";
  // prepare has already called end when it returns false.
  if (!prepare()) return;

  if (direct) {
    direct->output();
    DATABASECLOSE(m_context.tables, m_state.vergleich, m_state.matfind);
    m_window.directOutputEnded();
    info(std::string("Datei-Erzeugung beendet.") + kCrLf + "ggf. neuen Vorgang zur Dateierstellung beginnen.");
    m_state.LTURN = false;
    return;
  }
  // The writers' texts go into the information line, and their loops let the window's events run.
  const ProgressInPlace runProgress(m_context, m_runProgress);
  // Some files may already be open when a later one fails; end closes them.
  if (!createFiles()) return end();
  walkRows();
  closePositions();
  writeSecondaryFiles();
  finish();
}

bool GenerationRun::anyOutputChosen() const {
  for (int slot = 1; slot <= kOutputSlots; ++slot) {
    if (option(slot)) return true;
  }
  return false;
}

bool GenerationRun::prepare() {
  GlobalTables& tables = m_context.tables;
  // The comma operator runs end first and then returns false. The failing exits below do the same,
  // so the caller has nothing left to clean up.
  if (!OPENDATABASES(m_owner, m_context, m_state)) return end(), false;
  if (!m_context.switches.billOfMaterial && !m_state.LCHECKBOX.empty()) m_state.LCHECKBOX[0] = false;

  if (SERVER_OK(tables.D_Server)) CLOSE_SERVER(m_owner, tables.D_Server);
  tables.D_Server =
      OPEN_SERVER(m_owner, m_context, calc::projectTablePath(m_context, alltrim(m_setup.projectName)), false);
  if (!SERVER_OK(tables.D_Server)) return end(), false;
  dbf::Table& project = *tables.D_Server;

  project.goTo(1);
  while (!project.eof() && isHeadRow(fieldText(project, "LPOSNR"))) project.skip(1);
  // A project that is empty or holds only head rows gives an empty number of length 0, which fails
  // the comparison below for an expected length above 0.
  const std::string first = project.eof() ? std::string() : alltrim(fieldText(project, "LPOSNR"));
  const int length = static_cast<int>(len(first));
  if (length != m_context.edition.POSNR_LAENGE) {
    m_owner.information("Fehler", "Die Länge der Leistungspositionsnummer (" +
                                      std::to_string(m_context.edition.POSNR_LAENGE) +
                                      " ) der aktuellen QOR-Datei ist ungleich der Länge der Nummer (" +
                                      std::to_string(length) + ") in der gewählten Projektdatei." + kCrLf +
                                      "Die Export-Datei kann nicht generiert werden. ABBRUCH.");
    DATABASECLOSE(tables, m_state.vergleich, m_state.matfind);
    m_window.enableProjectBox();
    return end(), false;
  }
  // Derived from the first position's number, and only after its length has been accepted.
  m_context.edition.POSNR_SCHEMA = ORDNUNGSZAHL(first);

  // The sort is the last operand, so it runs only on the Gaeb page with box 16 set and a writer
  // present; the block is entered when it fails.
  if (m_state.page == FormatPage::Gaeb && m_state.checkBox(16) && m_writer && !m_writer->sortProject()) {
    m_owner.information("Fehler", "Die Datei konnte nicht für die GAEB-Ausgabe sortiert werden. ABBRUCH.");
    DATABASECLOSE(tables, m_state.vergleich, m_state.matfind);
    m_window.enableProjectBox();
    return end(), false;
  }
  // The search for the first position has moved the record pointer past the head rows.
  tables.D_Server->goTo(1);
  if (!prepareWorkTables(m_owner, m_context, m_state)) return end(), false;

  info("Dateierzeugung läuft, bitte warten");
  if (m_state.page != FormatPage::Csv && m_state.page != FormatPage::Articles) {
    // Box 17 overrides the entries read from the header data, and has to do so before LASCII is
    // derived from two of them.
    if (m_state.checkBox(17)) {
      m_state.AVK[15] = "ANSI";
      m_state.AVK[14] = "W";
      m_state.AVK[13] = "ARIAL";
    }
    // One of the two entries is enough to switch LASCII off. patchKinds then converts to
    // Windows-1252, and to code page 850 while LASCII is on.
    m_state.LASCII = !(alltrim(m_state.AVK[15]) == "ANSI" || alltrim(m_state.AVK[14]) == "W");
  }
  m_rowCount = tables.D_Server->recordCount();
  // The bar counts in percent, not in rows; walkRows converts.
  m_progress.start(100, "");
  m_folder = m_state.displays.targetFolder;
  // createSlot joins folder and file name as plain text, so "out" has to become "out/". An empty
  // folder stays empty, which leaves the bare file name.
  if (!m_folder.empty() && m_folder.back() != '/') m_folder += '/';
  return true;
}

bool GenerationRun::createFiles() {
  // The log comes first because createSlot writes the file names into it.
  if (!m_log.create(m_folder)) return false;
  const std::tm now = localTime(m_setup.clock());
  if (!m_log.write("Protokoll zur Dateigenerierung " + formatted(now, "%d.%m.%Y %H:%M:%S") + kCrLf + kCrLf)) {
    return false;
  }
  if (option(1) && !createSlot(1, true)) return false;
  // Without the bill of material only slot 1 can have a file, whatever the other boxes say.
  if (!bill()) return true;
  if (m_format == ExportFormat::Norm0196 || m_format == ExportFormat::Zvehnorm1094 ||
      m_format == ExportFormat::Datanorm4) {
    // The one slot whose name is not entered in the log.
    if (option(2) && !createSlot(2, false)) return false;
    if (option(3) && !createSlot(3, true)) return false;
  }
  if (option(4) && !createSlot(4, true)) return false;
  return !option(5) || createSlot(5, true);
}

bool GenerationRun::createSlot(int slot, bool logged) {
  const std::string name = m_folder + m_state.ALIST[slot - 1];
  m_files[slot - 1] = BIN_CREATE(m_owner, name, "");
  if (!m_files[slot - 1]) return false;
  // Set only once the file exists, as summaryText lists the slots that were created but not
  // completed. It stays set when the log write below fails.
  m_slots[slot - 1].created = true;
  return !logged || m_log.write(name + kCrLf);
}

void GenerationRun::walkRows() {
  GlobalTables& tables = m_context.tables;
  dbf::Table& project = *tables.D_Server;
  tables.H_Server->setOrder("INPOS");
  m_written = 0;
  m_headRows = 0;
  m_state.APROJEKT.clear();
  // Takes the digits by position and drops the separators: 12.34.5678 becomes 12345678. An empty
  // date gives eight blanks, so the width stays the same.
  const std::string fileDate = m_state.fileDate.empty()
                                   ? std::string(8, ' ')
                                   : m_state.fileDate.text().substr(0, 2) + m_state.fileDate.text().substr(3, 2) +
                                         m_state.fileDate.text().substr(6, 4);
  const std::string time = formatted(localTime(m_setup.clock()), "%H:%M:%S");
  OutputFiles files{};
  // Plain pointers for the header call, null for a slot without a file; m_files keeps the
  // ownership.
  for (int slot = 1; slot <= kOutputSlots; ++slot) files[slot - 1] = file(slot);

  const RecordWalk walk = eachRecord(
      m_context, project,
      {&project, tables.H_Server.get(), tables.VT_Server.get(), tables.M_Server.get(), tables.E_Server.get(),
       tables.C_Server.get(), tables.A_Server.get(), tables.Z_Server.get(), tables.G_Server.get()},
      [this] { m_window.pumpEvents(); },
      [&](ScopedReads& reads) {
        const std::uint32_t r = project.recno();
        const std::string number = alltrim(fieldText(project, "LPOSNR"));
        m_state.displays.positionNumber = number;
        // Head rows only add to APROJEKT. The header is written at the first position, so it
        // contains the head rows that stand before that position.
        if (isHeadRow(number)) {
          ++m_headRows;
          m_state.APROJEKT.emplace_back(alltrim(fieldText(project, "INFO")), fieldText(project, "PPROZ"));
          return true;
        }
        // The display is refreshed on record numbers divisible by ten and on the last record, not
        // on each row. Record 50 of 200 gives 100.0 / 200 * 50 = 25 percent; the count cannot be 0
        // while a row is being visited.
        if (r % 10 == 0 || r == m_rowCount) {
          m_progress.setPosition(static_cast<long>(100.0 / m_rowCount * r));
          m_state.displays.recordNumber = std::to_string(r);
          m_window.showDisplays();
        }
        // Lets a question asked during this row give up the reads of the walk while it waits for
        // the user.
        m_log.setReads(&reads);
        if (!m_headerWritten) {
          // Set before the call, so the header is attempted once only; patchKinds relies on the
          // flag as well.
          m_headerWritten = true;
          VORLAUF(m_owner, m_context, m_state, files, fileDate,
                  {m_setup.projectName, APROJEKT2TEXT(m_state.APROJEKT), time});
        }
        m_run.row = r;
        // Mode 1 runs for each position even when slot 1 has no file, so the writer may be given a
        // null pointer. Only a position that went into an open file without a failed write is
        // counted.
        if (m_writer && !m_writer->write(1, file(1))) {
          logPosition(positionError(m_format));
        } else if (m_writer && file(1) && !file(1)->failed()) {
          ++m_written;
        }
        if (m_format == ExportFormat::Zvehnorm2000) {
          m_state.displays.articlePool =
              SERVER_OK(m_state.vergleich) ? std::to_string(m_state.vergleich->recordCount()) : "0";
          m_window.showDisplays();
        } else if (bill() && (m_format == ExportFormat::Norm0196 || m_format == ExportFormat::Zvehnorm1094)) {
          m_writer->write(2, file(2));
        } else if (bill() && m_format == ExportFormat::Datanorm4 && !m_writer->write(2, file(2))) {
          logPosition(" > DATANORM-Fehler bei Erstellung der Stückliste");
        }
        // Taken back at the end of the row, because the reads belong to the walk and the log
        // outlives it.
        m_log.setReads(nullptr);
        return true;
      });
  // Kept for writeClosing, which the GAEB formats call with it after the walk.
  m_rowsWalked = walk.lastRecord;
  project.goTo(1);
}

void GenerationRun::closePositions() {
  if (!option(1)) return;
  // When the file may not be finished, complete stays false and the summary names the file.
  if (mayFinish(1)) {
    switch (m_format) {
      case ExportFormat::Zvehnorm2000:
        // The end byte has to go first: patchKinds moves the write position back to byte 17, and a
        // byte appended after it would land behind that field instead of at the end.
        m_slots[0].complete = endByte(1) && patchKinds(1, m_state.displays.recordKinds);
        break;
      case ExportFormat::Gaeb90:
      case ExportFormat::Gaeb2000:
      case ExportFormat::GaebXml:
        m_slots[0].complete = m_writer->writeClosing(*file(1), m_rowsWalked);
        break;
      case ExportFormat::None:
        m_slots[0].complete = true;
        break;
      default:
        m_slots[0].complete = endByte(1);
        break;
    }
  }
  closeSlot(1);
}

// After a cancel or a failed write nothing more is written: the files not yet finished stay without their
// end byte, so that readers see them cut, and the summary names them.
void GenerationRun::writeSecondaryFiles() {
  if (!bill() || m_context.cancel) return;
  const std::uint32_t pool = SERVER_OK(m_state.vergleich) ? m_state.vergleich->recordCount() : 0;
  const bool is2000 = m_format == ExportFormat::Zvehnorm2000;
  // With an empty pool both passes are skipped, and the files 4 and 5 get only their end bytes
  // further down.
  if (is2000 && pool > 0) {
    if (m_state.checkBox(16)) {
      info("Schreibe Referenz-Datei");
      if (!writeFromPool(3, 4)) {
        logPosition(" > ZVEHNORM-Fehler bei Erstellung der Referenzen");
      } else if (mayFinish(4) && endByte(4) && patchKinds(4, "C")) {
        m_slots[3].complete = true;
        m_log.write(std::to_string(pool) + " Referenzen geschrieben" + kCrLf);
      }
      closeSlot(4);
    }
    // The reference pass can ask questions and can fail to write, and either may have set the
    // flag.
    if (m_context.cancel) return;
    info("Schreibe ELDANORM-Datei");
    // File 5 stays open after this pass; its kinds and end byte follow at the end of the method.
    if (!writeFromPool(2, 5)) {
      logPosition(" > ELDANORM-Fehler bei Erstellung der Artikel");
    } else if (mayFinish(5)) {
      m_log.write(std::to_string(m_run.articlesWritten) + " ELDANORM_2000 Artikel geschrieben" + kCrLf);
    }
  }
  const bool norm = m_format == ExportFormat::Norm0196 || m_format == ExportFormat::Zvehnorm1094;
  if (!is2000 && !norm && m_format != ExportFormat::Datanorm4) {
    // Files of these formats that the names gave a bill slot are closed without records.
    for (int slot = 2; slot <= kOutputSlots; ++slot) completeSlot(slot);
    return;
  }
  if (option(2)) finishWithEndByte(2);
  if (option(3) && mayFinish(3)) {
    info("Schreibe Bauzeit-Datei");
    if (!is2000) writeFromPool(3, 3);
    finishWithEndByte(3);
  }
  // Outside the two norm formats this catches a file 4 that was not completed above, for example
  // when box 16 is off: it gets the end byte without records. If it was already closed,
  // finishWithEndByte finds no file and does nothing.
  if (option(4) && (norm || !m_slots[3].complete)) {
    if (norm && mayFinish(4)) {
      info("Schreibe Referenz-Datei");
      writeFromPool(4, 4);
    }
    finishWithEndByte(4);
  }
  if (option(5) && mayFinish(5)) {
    info("Schreibe ELDANORM-Datei");
    bool written = true;
    if (is2000) {
      // The patch leaves the position inside the header, so the file is set to its end again
      // before the end byte is appended.
      written = patchKinds(5, m_state.displays.articleKinds) && file(5)->seekToEnd();
    } else if (norm) {
      writeFromPool(5, 5);
    } else {
      info("Schreibe DATANORM-Artikel-Datei");
      writeFromPool(5, 5);
    }
    if (written) finishWithEndByte(5);
  }
  // Closes file 5 where finishWithEndByte was not reached; for a file already closed it has no
  // effect.
  closeSlot(5);
}

bool GenerationRun::writeFromPool(int mode, int slot) {
  GlobalTables& tables = m_context.tables;
  ScopedReads reads({tables.A_Server.get(), tables.Z_Server.get(), tables.C_Server.get(), tables.E_Server.get()});
  m_log.setReads(&reads);
  const bool written = m_writer->write(mode, file(slot));
  // reads is a local object, so the log must not keep its address after the return.
  m_log.setReads(nullptr);
  return written;
}

void GenerationRun::finish() {
  DATABASECLOSE(m_context.tables, m_state.vergleich, m_state.matfind);
  // Closing comes before the summary, because a failed close sets m_fileFailed and withdraws
  // complete, and summaryText reads both.
  for (int slot = 1; slot <= kOutputSlots; ++slot) closeSlot(slot);
  m_log.write(std::string("Protokoll beendet") + kCrLf);
  const std::string summary = summaryText();
  m_log.write(summary);
  m_log.close();
  m_progress.finish();

  m_window.runEnded();
  info(std::string("Datei-Erzeugung beendet, ggf. Protokoll ansehen,") + kCrLf +
       "oder neuen Vorgang zur Dateierstellung beginnen.");
  m_state.LTURN = false;
  m_owner.information("Hinweis", std::string("Durchlauf beendet.") + kCrLf + summary);
}

std::string GenerationRun::summaryText() const {
  std::string cause = "Protokoll beachten, ggf. neue Dateierstellung einleiten.";
  // File errors are tested before the cancel flag, since a failed write sets that flag too and
  // would otherwise be blamed on the user.
  if (m_fileFailed || m_log.failed()) {
    cause = "Die Dateierzeugung wurde durch einen Dateifehler abgebrochen.";
  } else if (m_context.cancel) {
    cause = "Die Dateierzeugung wurde durch Benutzer abgebrochen.";
  }
  std::string summary =
      cause + kCrLf + "Es wurden " + std::to_string(m_written) + " Leistungspositions-Datensätze generiert.";
  std::string incomplete;
  for (int slot = 1; slot <= kOutputSlots; ++slot) {
    const Slot& s = m_slots[slot - 1];
    if (s.created && !s.complete) incomplete += std::string(kCrLf) + m_state.ALIST[slot - 1];
  }
  if (!incomplete.empty()) summary += std::string(kCrLf) + "Nicht vollständig geschrieben:" + incomplete;
  return summary;
}

// Can be called at any stage, as closing an empty slot or a log that was never opened does
// nothing.
void GenerationRun::end() {
  for (int slot = 1; slot <= kOutputSlots; ++slot) closeSlot(slot);
  m_log.close();
  m_window.runEnded();
  info(std::string("Datei-Erzeugung beendet, ggf. Protokoll ansehen,") + kCrLf +
       "oder neuen Vorgang zur Dateierstellung beginnen.");
  m_state.LTURN = false;
}

bool GenerationRun::mayFinish(int slot) const {
  return file(slot) && !file(slot)->failed() && !m_context.cancel;
}

bool GenerationRun::endByte(int slot) {
  return file(slot) && BIN_W(m_owner, m_context, *file(slot), kEndByte, 0, false, "");
}

void GenerationRun::finishWithEndByte(int slot) {
  if (mayFinish(slot) && endByte(slot)) m_slots[slot - 1].complete = true;
  closeSlot(slot);
}

void GenerationRun::completeSlot(int slot) {
  if (mayFinish(slot)) m_slots[slot - 1].complete = true;
  closeSlot(slot);
}

bool GenerationRun::patchKinds(int slot, const std::string& text) {
  // A file whose header was never written holds no field to patch.
  platform::RecordFile* out = file(slot);
  if (!out) return false;
  // Nothing to patch counts as success, so a file without a header can still be completed.
  if (!m_headerWritten) return true;
  const platform::CodePage codePage = m_state.LASCII ? platform::CodePage::Cp850 : platform::CodePage::Windows1252;
  // Cut or padded to the full width before the conversion to a single-byte code page, so the field
  // covers its old content and leaves the bytes behind it alone: "C" becomes "C" and nine blanks.
  const std::string field = platform::fromUtf8(padr(left(alltrim(text), kRecordKindWidth), kRecordKindWidth), codePage);
  return out->seek(kRecordKindOffset) && BIN_W(m_owner, m_context, *out, field, 0, false, "");
}

void GenerationRun::closeSlot(int slot) {
  FileHandle& handle = m_files[slot - 1];
  if (!handle) return;
  // Has to be read before closeRunFile, which empties the handle whatever the result.
  if (handle->failed()) m_fileFailed = true;
  if (!closeRunFile(m_owner, m_context, handle)) {
    m_fileFailed = true;
    // A file that did not reach the disk is no longer complete, even if its end byte had been
    // written.
    m_slots[slot - 1].complete = false;
  }
}

void GenerationRun::info(const std::string& text) {
  m_state.displays.nextStep = text;
  m_window.showDisplays();
  // Lets a click on "Beenden" take effect, so the cancel flag may be set after any call of info;
  // finishWithEndByte therefore checks mayFinish again after the texts.
  m_window.pumpEvents();
}

void GenerationRun::logPosition(const std::string& what) {
  // The line starts with the position number on display, which walkRows sets for each row before
  // the writer runs.
  m_log.write(m_state.displays.positionNumber + what + kCrLf);
}

}  // namespace common::exports
