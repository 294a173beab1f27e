/*
 * Carries one norm file from opening to the closing report: runLines and runBlocks read it in a
 * loop, pass what they read to the reader's callbacks, then close the file and tables and log the
 * result. Other runs build their own loop from begin, the read functions, counted, closeAll and
 * the report functions. Three things steer a loop: the end reason, the marks that leave it at
 * once, and the context's cancel flag, which first leads to a question. Tables are closed before
 * the summary is asked for, because closing can still turn a finished run into a file error.
 */
#include "common/import/run/import_run.h"

#include <algorithm>
#include <memory>

#include "common/strings/text.h"
#include "common/tables/written_tables.h"

namespace common::import {

namespace {

// With 10, records 10, 20, 30 and so on move the bar and the line number; those between cost no
// window call.
constexpr long kProgressStep = 10;

// field returns a reference, so its empty result must be an object that outlives the call.
const std::string kEmpty;

}  // namespace

// With three fields, n = 3 gives fields[2], while n = 0 and n = 4 give the empty string. The
// reference into fields holds only as long as the list lives unchanged.
const std::string& field(const StringList& fields, std::size_t n) {
  return n >= 1 && n <= fields.size() ? fields[n - 1] : kEmpty;
}

ImportRun::ImportRun(Context& context, ImportHost& host, std::filesystem::path file)
    : m_context(context), m_host(host), m_file(std::move(file)) {}

// "in/NORM2000.DAT" gives "NORM2000.DAT"; a shorter file name brings the end of its folder along.
std::string ImportRun::fileTail() const { return right(m_file.string(), 12); }

// Falls back to 0 once the file is closed, so atEnd must be asked before stopReading.
uint64_t ImportRun::filePosition() const { return m_handle ? m_handle->position() : 0; }

// Keeping the first reason lets callers set EndOfFile late without covering an earlier file error.
// Only closeFailed overwrites it.
void ImportRun::end(EndReason reason) {
  if (m_endReason == EndReason::None) m_endReason = reason;
}

// m_stopped leaves the loop without a question; the cancel flag is needed as well, since
// reportAbort goes by it.
void ImportRun::stop() {
  requestAbort();
  m_stopped = true;
}

// Choosing to abort here only raises the cancel flag, so a loop with the abort question still lets
// the user turn back.
bool ImportRun::recordError(const std::string& text) {
  if (m_host.TB(m_lineNumber, text)) return false;
  requestAbort();
  return true;
}

// With required = 5, six fields pass unless exact is set. When the user goes on, the record is
// handled although fields are missing, so readers should fetch them through field.
bool ImportRun::enoughFields(const StringList& fields, std::size_t required, bool exact, std::string_view text,
                             std::string_view counted) {
  const std::size_t count = fields.size();
  if (exact ? count == required : count >= required) return true;
  return !recordError(std::string(text) + "\r\n" + std::string(counted) + std::to_string(count) + " Felder übergeben.");
}

bool ImportRun::written(const dbf::Status& status) {
  if (status) return true;
  end(EndReason::FileError);
  return false;
}

bool ImportRun::openFile() {
  m_convert = !m_host.ansiFile();
  m_context.byteCounter = 0;
  m_handle = BIN_OPEN(prompter(), m_file);
  if (!m_handle) return false;
  m_fileSize = m_handle->size();
  return true;
}

void ImportRun::refuse() {
  m_handle.reset();
  refuseFile();
}

void ImportRun::refuseFile() {
  prompter().error("Fehler", "Datei " + m_file.string() + " fehlerhaft");
  end(EndReason::FileError);
}

// Clearing the cancel flag here keeps a Cancel from before the start from ending this run. The
// factor is 0 for an empty file to avoid dividing by zero.
void ImportRun::startReading() {
  m_progressFactor = m_fileSize == 0 ? 0 : 100.0 / static_cast<double>(m_fileSize);
  char last[2] = {};
  // A file under two bytes counts as not ending with a line break.
  m_endsWithLineBreak = m_fileSize >= 2 && m_handle->seek(m_fileSize - 2) && m_handle->read(last, 2) == 2 &&
                        last[0] == '\r' && last[1] == '\n';
  // The test above leaves the position at the file's end; without going back, atEnd would hold
  // before the first record.
  m_handle->seek(0);
  m_context.byteCounter = 0;
  m_context.cancel = false;
  m_lineNumber = 0;
  m_host.setProgress(1);
  m_host.setRunning(true);
}

bool ImportRun::abortQuestion() {
  const bool abort = prompter().question("Warnung ! Sie haben Abbruch gewählt !",
                                         "Nach dem Abbruch sind die Ziel-Dateien nicht vollständig\r\n"
                                         "Bitte starten Sie ggf. den Einlesevorgang erneut.\r\n\r\n"
                                         "Soll der Einlesevorgang wirklich abgebrochen werden ?");
  // Left set, the flag would bring the question back before the next record. After Yes it stays
  // set for reportAbort.
  if (!abort) m_context.cancel = false;
  return abort;
}

void ImportRun::showProgress() {
  // The second test lets the last record through whatever its number, so the bar reaches its end.
  if (m_lineNumber % kProgressStep != 0 && m_context.byteCounter != m_fileSize) return;
  // In a file of 2000 bytes the factor is 0.05, so 500 bytes read show as 25 percent.
  m_host.setProgress(static_cast<int>(static_cast<double>(m_context.byteCounter) * m_progressFactor));
  m_host.processEvents();
  m_host.setLineNumber(m_lineNumber);
}

void ImportRun::unknownKind(const LineFormat& format, const NormRecord& record) {
  const std::string kind = left(record.text, 1);
  const bool abort = prompter().question(
      "Satzartenfehler ! in Satz " + std::to_string(m_lineNumber) + " Byte " + std::to_string(filePosition()),
      "Dateilänge " + std::to_string(m_fileSize) + "\r\nSatzKennung = >" + kind + "<\r\nText >" + record.text +
          "<\r\nTextlänge " + std::to_string(len(record.text)) + "\r\n\r\nDiese Satzart ist in der " + format.name +
          " unbekannt.\r\nIn der Datei kann es dadurch zu Fehlern kommen.\r\n\r\n"
          "Soll der Einlesevorgang abgebrochen werden ?");
  if (abort) stop();
}

bool ImportRun::askAbort(const std::string& caption, const std::string& text) {
  if (!prompter().question(caption, text)) return false;
  stop();
  return true;
}

bool ImportRun::begin(uint64_t minimumSize) {
  if (!openFile()) return false;
  if (m_fileSize < minimumSize) {
    refuse();
    return false;
  }
  startReading();
  return true;
}

std::optional<std::string> ImportRun::readLine(std::size_t maxLength) {
  return STRING_LES(prompter(), m_context, *m_handle, maxLength, m_convert);
}

bool ImportRun::lastReadFailed() const { return m_handle && m_handle->lastError() != 0; }

bool ImportRun::lineCut() const { return filePosition() >= m_fileSize && !m_endsWithLineBreak; }

// The cut line is tested before the empty one, so an unfinished rest at the file's end is a file
// error and does not pass as the end of the data.
std::optional<std::string> ImportRun::readDataLine(std::size_t maxLength) {
  std::optional<std::string> line = readLine(maxLength);
  if (!line) {
    end(lastReadFailed() ? EndReason::FileError : EndReason::EndOfFile);
  } else if (lineCut()) {
    end(EndReason::FileError);
    line.reset();
  } else if (line->empty()) {
    end(atEnd() ? EndReason::EndOfFile : EndReason::FileError);
    line.reset();
  }
  return line;
}

std::string ImportRun::readBlockBytes() {
  return BIN_LES(prompter(), m_context, *m_handle, norm::norm0196::kBlockLength, m_fileSize, m_convert);
}

// The number goes up first because showProgress decides by it.
void ImportRun::counted(const std::string& text) {
  ++m_lineNumber;
  m_host.setRecordText(text);
  showProgress();
}

bool ImportRun::closeAll() {
  stopReading();
  return closeTables();
}

void ImportRun::stopReading() {
  m_host.setRunning(false);
  m_handle.reset();
}

bool ImportRun::closeTables() {
  if (closeWrittenTables(m_context.tables)) return true;
  // Replaces even an EndOfFile already set, since records may not have reached the file.
  closeFailed();
  return false;
}

// A table opened again keeps its first count, so stored also sees the records appended between the
// two openings.
void ImportRun::tableOpened(const dbf::Table& table) {
  const std::string name = upper(table.path().filename().string());
  for (const OpenedTable& opened : m_opened) {
    if (opened.name == name) return;
  }
  m_opened.push_back({name, table.path(), table.recordCount()});
}

// A table opened with 500 records, emptied and given 120 new ones would otherwise compare 120 with
// 500 and count nothing as stored.
void ImportRun::tableEmptied(const dbf::Table& table) {
  const std::string name = upper(table.path().filename().string());
  for (OpenedTable& opened : m_opened) {
    if (opened.name == name) opened.records = table.recordCount();
  }
}

uint32_t ImportRun::recordsOnDisk(std::string_view fileName) const {
  const std::string name = upper(fileName);
  for (const OpenedTable& opened : m_opened) {
    if (opened.name != name) continue;
    dbf::TableOptions options;
    options.readOnly = true;
    std::unique_ptr<dbf::Table> table;
    // This is a second, read-only opening by path, so the run must have closed its own exclusive
    // one.
    return dbf::Table::open(opened.path, options, table) ? table->recordCount() : 0;
  }
  return 0;
}

// With 50 counted, 200 records at opening and 230 on disk after a file error, 30 are reported. A
// table that shrank or cannot be read adds 0 and does not lower the sum of the others.
long ImportRun::stored(long counted, std::initializer_list<std::string_view> fileNames) const {
  if (m_endReason != EndReason::FileError) return counted;
  long added = 0;
  for (std::string_view fileName : fileNames) {
    const std::string name = upper(fileName);
    for (const OpenedTable& opened : m_opened) {
      if (opened.name == name) added += std::max<long>(0, long(recordsOnDisk(fileName)) - long(opened.records));
    }
  }
  return std::min(counted, added);
}

bool ImportRun::runLines(const LineFormat& format, LineRecords& records) {
  if (!begin(format.minimumSize)) return false;
  // Must follow begin, which sets the convert flag from the host.
  if (format.alwaysConvert) m_convert = true;
  m_plainEndLog = format.plainEndLog;
  if (!records.start(*this)) {
    // start may already have opened tables before it gave up.
    closeAll();
    return false;
  }
  while (!ended() && !atEnd()) {
    if (m_context.cancel && abortQuestion()) break;
    const std::optional<std::string> line = readLine(format.maxLineLength);
    if (!line) {
      // Nothing read: the end mark, the file's end, or a read error STRING_LES has shown.
      end(lastReadFailed() ? EndReason::FileError : EndReason::EndOfFile);
      break;
    }
    if (format.fileEndIsDataEnd && lineCut()) {
      end(EndReason::FileError);
      break;
    }
    if (line->empty()) {
      if (!format.emptyLineEnds) continue;  // an empty line inside the file is passed over
      end(m_handle->position() >= m_fileSize ? EndReason::EndOfFile : EndReason::FileError);
      break;
    }
    // Lines passed over are counted but empty ones are not: in "A", empty, "B" the last is number
    // 2.
    ++m_lineNumber;
    if (records.passOver(*line)) {
      showProgress();
      continue;
    }
    const NormRecord record = records.split(*this, *line);
    // Taken before showProgress, which lets the window handle events: a Cancel arriving there must
    // not drop the current record, only raise the question before the next.
    const bool repairAborted = m_context.cancel;  // the user chose to abort at a repair report
    m_host.setRecordText(record.text);
    showProgress();
    if (ended() || repairAborted) continue;
    if (startsWith(record.text, "V")) {
      records.header(*this, record);
    } else if (!records.record(*this, record)) {
      unknownKind(format, record);
    }
  }
  // Without this the last complete line leaves the reason at None, and the run returns false
  // without an end text. An earlier reason stays.
  if (format.fileEndIsDataEnd && atEnd()) end(EndReason::EndOfFile);
  // Runs after every way out of the loop, errors and aborts included, while the tables are still
  // open.
  records.finish(*this);
  return close(records, false, format.fileEndIsDataEnd);
}

// Counts the block itself, so one fetched by a reader from inside block also moves the loop of
// runBlocks on.
std::optional<norm::Block0196> ImportRun::readBlock() {
  std::string block = readBlockBytes();
  if (block.empty()) {
    end(EndReason::FileError);
    return std::nullopt;
  }
  ++m_lineNumber;
  return norm::Block0196(std::move(block));
}

bool ImportRun::runBlocks(const BlockFormat& format, BlockRecords& records) {
  if (!openFile()) return false;
  // Whole blocks only: 1000 bytes give 7 blocks, and the last 90 bytes are not read.
  const long count = static_cast<long>(m_fileSize / norm::norm0196::kBlockLength);
  m_host.setRecordCount(count);
  if (static_cast<std::size_t>(count) < format.minimumBlocks) {
    refuse();
    return false;
  }
  startReading();
  while (!ended() && m_lineNumber < count) {
    if (m_context.cancel && abortQuestion()) break;
    const long next = m_lineNumber + 1;
    if (next % kProgressStep == 0 || next == count) {
      // Block 50 of 250 shows as 20 percent; count is above 0 here because the loop was entered.
      m_host.setProgress(static_cast<int>(next * 100 / count));
      m_host.processEvents();
      m_host.setLineNumber(next);
    }
    const std::optional<norm::Block0196> block = readBlock();
    if (!block) break;
    if (m_host.showsRecordText()) m_host.setRecordText(block->text());
    records.block(*this, *block);
  }
  records.finish(*this);
  // Reaching the last whole block leaves the reason at None, which counts as success here, unlike
  // in runLines.
  return close(records, true);
}

template <class Records>
bool ImportRun::close(Records& records, bool endOfData, bool counted) {
  closeAll();
  // Comes after closeAll, so a run that quits still releases its file and tables.
  if (m_quit) return false;
  records.closed(*this);
  if (const std::string summary = records.summary(); !summary.empty()) m_host.SCHREIBPROT(summary);
  // A confirmed abort goes before the end reason, so only one of the two texts is logged.
  if (reportAbort(m_plainEndLog ? static_cast<int>(m_endReason) : 1)) return false;
  if (m_endReason == EndReason::None) return endOfData;
  return reportEnd(counted);
}

bool ImportRun::reportAbort(int kind) {
  if (!m_context.cancel) return false;
  const std::string text = "Das Einlesen der Datei " + fileTail() + "\r\nwurde manuell abgebrochen";
  m_host.SCHREIBPROT(text, kind);
  prompter().information("Abbruch !", text);
  return true;
}

bool ImportRun::reportEnd(bool counted) {
  if (m_endReason == EndReason::None) return false;
  const bool endOfFile = m_endReason == EndReason::EndOfFile;
  const std::string text = "Das Einlesen der Datei " + fileTail() + "\r\n" +
                           (endOfFile ? "wurde durch das Datei-Ende beendet." : "wurde durch einen Dateifehler abgebrochen.");
  if (counted) {
    m_host.SCHREIBPROT(text);
  } else {
    // The numeric value of EndReason goes to the log as the kind, so renumbering the enum changes
    // what is logged.
    m_host.SCHREIBPROT(m_plainEndLog ? text : text + "\r\n", static_cast<int>(m_endReason));
  }
  if (m_host.endBox()) prompter().information("Einlesen", text);
  return endOfFile;
}

}  // namespace common::import
