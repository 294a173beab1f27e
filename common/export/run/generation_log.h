// PROTOKOL.TXT, the log of a generation run in its target folder: created anew by the run, written in
// Windows-1252 without further conversion, and the report of incomplete data (SCHREIBPROTOKOLL) that the
// bill-of-material lookups and the writers use. GUI thread only.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/prompter.h"
#include "common/tables/scoped_reads.h"

namespace common::exports {

inline constexpr const char* kLogFileName = "PROTOKOL.TXT";

// Puts an output file or the log of a run on the disk and closes it (the handle becomes null). When that
// fails: the box of a failed write, the cancel flag set, false. A null handle: true.
bool closeRunFile(Prompter& owner, Context& context, FileHandle& file);

// A report of incomplete data: the caption of its question and the text logged.
struct Finding {
  std::string title, text;
};

class GenerationLog {
 public:
  GenerationLog(Prompter& owner, Context& context) : m_owner(owner), m_context(context) {}

  // Creates PROTOKOL.TXT in the folder, replacing the last run's log. False after the box of BIN_CREATE.
  bool create(const std::filesystem::path& folder);
  bool isOpen() const { return m_file != nullptr; }

  // Appends text (UTF-8, written in Windows-1252) as it is. False when no log is open, or after the box of
  // BIN_W, which has set the cancel flag; once a write has failed, false without a box.
  bool write(const std::string& text);
  bool failed() const { return m_file && m_file->failed(); }

  // Asks (caption title) whether the generation shall stop, a Yes sets the cancel flag; then appends text
  // unchanged, a failed append sets the cancel flag too. Without an open log only the question is asked.
  // Once the cancel flag is set (the run stops) nothing more is asked: the text is only logged.
  void SCHREIBPROTOKOLL(const std::string& title, const std::string& text);
  // SCHREIBPROTOKOLL of each finding in turn; the reads of the walk are given up once for all of them when
  // the questions wait for the user.
  void SCHREIBPROTOKOLL(std::span<const Finding> findings);

  // Puts the log on the disk and closes it; false after an error box when that fails. Nothing open: true.
  bool close();

  // The reads of the run's walk, given up while a question waits for the user; null outside the walk.
  void setReads(ScopedReads* reads) { m_reads = reads; }

 private:
  Prompter& m_owner;
  Context& m_context;
  FileHandle m_file;
  ScopedReads* m_reads = nullptr;
};

}  // namespace common::exports
