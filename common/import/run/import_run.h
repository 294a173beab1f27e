// The norm import run frame: one file read from start to end with progress, the abort question, the
// reader's header and record handling, and the closing summary and end box. Every reader of norm files
// runs in it; the reader gives the frame its line format and its record handling (LineRecords).
//
// The run opens the tables it writes exclusively as global table objects of the context and closes them all
// at its end (DATABASECLOSE); what was written stays after an abort or a file error. GUI thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/import/run/import_host.h"
#include "common/norm/norm0196_reader.h"
#include "common/strings/string_list.h"
#include "dbf/table.h"

namespace common::import {

// Why the read loop ended: not by itself (the file's end was reached without an empty read), a file error,
// the end of the data.
enum class EndReason { None = 0, FileError = 1, EndOfFile = 2 };

// Field n (1-based) of a record, "" when the record has fewer fields.
const std::string& field(const StringList& fields, std::size_t n);

// One record as the reader's parser gave it: its text (after repairs, UTF-8) and its fields.
struct NormRecord {
  std::string text;
  StringList fields;
};

struct LineFormat {
  std::string name;             // "ZVEHNORM 2000": named in the question about an unknown record kind
  uint64_t minimumSize = 0;     // a smaller file is refused
  std::size_t maxLineLength = 0;
  // The price maintenance's end rules: the file's end right after a complete line ends the data as the end
  // mark does, a last line without its CR LF is not handled and ends the run with a file error, and the end
  // text counts in the error field like every log line.
  bool fileEndIsDataEnd = false;
  // An empty line inside the file ends the run with a file error (at the file's end: the end of the data);
  // otherwise empty lines are passed over.
  bool emptyLineEnds = false;
  // Every line is read from code page 850, whatever box 117 says.
  bool alwaysConvert = false;
  // The end texts are logged as they stand and the manual abort with the end reason as its kind.
  bool plainEndLog = false;
};

class ImportRun;

// The reader's part of a run over a file of lines.
class LineRecords {
 public:
  virtual ~LineRecords() = default;
  // Called once before the first line; false ends the run at once with false, without log line or box.
  virtual bool start(ImportRun&) { return true; }
  // True when the line (as read) is passed over without being split or handled.
  virtual bool passOver(const std::string&) { return false; }
  // Repairs and splits one line as read (Windows-1252 bytes); reports its repairs through the run.
  virtual NormRecord split(ImportRun& run, const std::string& bytes) = 0;
  // The header record (first character "V").
  virtual void header(ImportRun& run, const NormRecord& record) = 0;
  // Any other record; false when its kind is not one of the reader's.
  virtual bool record(ImportRun& run, const NormRecord& record) = 0;
  // Called once when the loop has ended, before the tables are closed.
  virtual void finish(ImportRun&) {}
  // Called once the tables are closed, before the summary: the counts become what reached the tables
  // (ImportRun::stored).
  virtual void closed(ImportRun&) {}
  // The summary written to the log at the end; an empty one is not written.
  virtual std::string summary() const = 0;
};

struct BlockFormat {
  std::size_t minimumBlocks = 0;  // a file of fewer whole blocks is refused
};

// The reader's part of a run over a file of 130-byte blocks (01/96).
class BlockRecords {
 public:
  virtual ~BlockRecords() = default;
  // One block; the reader asks about kinds it does not know itself (ImportRun::askAbort).
  virtual void block(ImportRun& run, const norm::Block0196& block) = 0;
  virtual void finish(ImportRun&) {}
  virtual void closed(ImportRun&) {}
  virtual std::string summary() const = 0;
};

class ImportRun {
 public:
  ImportRun(Context& context, ImportHost& host, std::filesystem::path file);
  ImportRun(const ImportRun&) = delete;
  ImportRun& operator=(const ImportRun&) = delete;

  // The whole run over a file of lines: true only when it ended at the end of the data. A file that does
  // not open or is too small gives false after its box and writes no log line.
  bool runLines(const LineFormat& format, LineRecords& records);
  // The whole run over a file of blocks: true when it ended at the last whole block or at the end mark,
  // false after an abort or a file error (a block the block reader refuses is one). Bytes behind the last
  // whole block are not read. A file of too few blocks gives false after its box, without a log line.
  bool runBlocks(const BlockFormat& format, BlockRecords& records);
  // For a run with its own read loop: opens the file and starts reading (bar, counters, abort flag cleared,
  // running mark on). A file that does not open gives false; a file smaller than minimumSize gives false
  // after its box.
  bool begin(uint64_t minimumSize);
  // The next line of at most maxLength bytes, read with the convert flag; nothing at the end of the data or
  // after the box of a read error (then lastReadFailed).
  std::optional<std::string> readLine(std::size_t maxLength);
  bool lastReadFailed() const;
  // The next line for a run whose data may end at the file's end: nothing when the run has ended, at the
  // end mark or the file's end right after a complete line (the end of the data), after a read error, at a
  // last line without its CR LF and at an empty line inside the file (file errors).
  std::optional<std::string> readDataLine(std::size_t maxLength);
  // The next 130-byte block as read (checked by BIN_LES, converted with the convert flag); "" after its box.
  std::string readBlockBytes();
  // One record more: its number counted, its text in field 146, the progress every 10th record.
  void counted(const std::string& text);
  bool atEnd() const { return filePosition() >= m_fileSize; }
  // The abort question after Cancel; true when the user confirms, else the abort flag is cleared.
  bool abortQuestion();
  // Running mark off, file closed, all global tables closed. False when a table could not write what it
  // still held: the run has then ended with a file error, even after the end of the data.
  bool closeAll();
  // The two halves of closeAll, for a run that closes some tables itself in between.
  void stopReading();
  bool closeTables();
  // A table could not write what it held: the run ends with a file error, even after the end of the data.
  void closeFailed() { m_endReason = EndReason::FileError; }

  // Called by openRunTable: the table's file and its record count at the run's first opening of it.
  void tableOpened(const dbf::Table& table);
  // After the run emptied or packed the table, before it appended to it: its appends count from now.
  void tableEmptied(const dbf::Table& table);
  // The records the file of the run's table fileName (as opened, without regard to case) holds now, as its
  // header counts them; 0 when it cannot be read. For the tables the run has closed.
  uint32_t recordsOnDisk(std::string_view fileName) const;
  // After the tables are closed, of counted records appended to the tables of these file names, those that
  // reached the files: counted when the run ended without a file error; else at most the records the files
  // hold beyond those they held when the run opened them.
  long stored(long counted, std::initializer_list<std::string_view> fileNames) const;
  // After a confirmed abort: "… wurde manuell abgebrochen" logged with kind and shown in the box
  // "Abbruch !"; true. False when the abort flag is clear.
  bool reportAbort(int kind = 1);
  // The end text of the end reason logged and shown in the box "Einlesen"; true for the end of the data.
  // Nothing for the end reason None (false). counted: the text is logged as an error of the default kind,
  // else without its own count (the end reason as kind) and with a CR LF more.
  bool reportEnd(bool counted = false);

  // Reads the next block (the header handling reads its control record so); nothing when the block reader
  // refused it, with the run ended by a file error.
  std::optional<norm::Block0196> readBlock();
  // Asks caption/text with Yes/No; Yes stops the run at once as a manual abort. True for Yes.
  bool askAbort(const std::string& caption, const std::string& text);

  Context& context() const { return m_context; }
  ImportHost& host() const { return m_host; }
  Prompter& prompter() const { return m_context.prompter(); }
  const std::filesystem::path& file() const { return m_file; }
  // The last 12 characters of the file path, as the end texts and VORLAUF.DBF name the file.
  std::string fileTail() const;
  uint64_t fileSize() const { return m_fileSize; }
  uint64_t filePosition() const;
  // The number of the line or block being handled (from 1).
  long lineNumber() const { return m_lineNumber; }

  // The convert flag: lines are read from code page 850 while it is on.
  bool convert() const { return m_convert; }
  void setConvert(bool on) { m_convert = on; }

  // Ends the read loop after the current record; the first reason set holds.
  void end(EndReason reason);
  EndReason endReason() const { return m_endReason; }
  bool ended() const { return m_endReason != EndReason::None || m_stopped || m_quit; }

  // Sets the abort flag; the abort question follows before the next record.
  void requestAbort() { m_context.cancel = true; }
  // Sets the abort flag and leaves the read loop at once, without the abort question.
  void stop();
  // Leaves the read loop at once; the run ends false without summary, end log line or end box.
  void quit() { m_quit = true; }

  // Refuses the file (too small, a faulty header): the box "Datei " + path + " fehlerhaft", the run ended by
  // a file error.
  void refuseFile();
  // Reports a record error through TB; true when the user chose to abort, which sets the abort flag.
  bool recordError(const std::string& text);
  // The mandatory-field test: when the record has fewer fields than required (or, exact, another count),
  // reports text + CR LF + counted + count + " Felder übergeben." through TB. True when the record may be
  // handled (enough fields, or the user chose to go on).
  bool enoughFields(const StringList& fields, std::size_t required, bool exact, std::string_view text,
                    std::string_view counted = "es wurden aber nur ");
  // Ends the run with a file error when status failed; returns whether it was ok.
  bool written(const dbf::Status& status);

 private:
  bool openFile();
  // The line just read reached the end of the file without its CR LF.
  bool lineCut() const;
  void refuse();
  void startReading();
  void unknownKind(const LineFormat& format, const NormRecord& record);
  void showProgress();
  // Closes the file and the tables, logs the summary (asked for once they are closed) and the end text and
  // shows the end box. endOfData: the result when the loop ended by itself; counted: the end text is logged
  // as an error of the default kind.
  template <class Records>
  bool close(Records& records, bool endOfData, bool counted = false);

  Context& m_context;
  ImportHost& m_host;
  std::filesystem::path m_file;
  FileHandle m_handle;
  uint64_t m_fileSize = 0;
  bool m_endsWithLineBreak = false;  // the file's last bytes are CR LF
  double m_progressFactor = 0;
  long m_lineNumber = 0;
  bool m_convert = true;
  bool m_stopped = false;  // the user chose to abort in the unknown-kind question
  bool m_quit = false;
  bool m_plainEndLog = false;
  EndReason m_endReason = EndReason::None;
  struct OpenedTable {
    std::string name;  // the file name as opened, upper case
    std::filesystem::path path;
    uint32_t records = 0;
  };
  std::vector<OpenedTable> m_opened;
};

}  // namespace common::import
