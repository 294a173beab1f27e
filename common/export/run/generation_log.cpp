/*
 * Writes the log of a run and asks the questions about incomplete data that go with it.
 * SCHREIBPROTOKOLL hands each finding to the shared function of the same name and passes write
 * along as the way to append the text. Failures reach the run through the cancel flag and the
 * return values, so the callers need no error boxes of their own.
 */
#include "common/export/run/generation_log.h"

#include "common/files/dos_error_box.h"
#include "common/files/run_log.h"
#include "platform/codepage.h"
#include "platform/dos_error.h"

namespace common::exports {

bool closeRunFile(Prompter& owner, Context& context, FileHandle& file) {
  if (!file) return true;
  const bool synced = file->sync();
  // Read before the reset, which gives up the file and its error with it.
  const int error = file->lastError();
  file.reset();
  if (synced) return true;
  context.cancel = true;
  DOS_ERRORBOX(owner, platform::dosErrorCode(error), {}, "Schreib-Fehler in Binär-Datei !");
  return false;
}

bool GenerationLog::create(const std::filesystem::path& folder) {
  m_file = BIN_CREATE(m_owner, folder / kLogFileName, "");
  return m_file != nullptr;
}

bool GenerationLog::write(const std::string& text) {
  // A failed log has told its error once; the lines after it are lost without another box.
  if (!m_file || m_file->failed()) return false;
  return BIN_W(m_owner, m_context, *m_file, platform::fromUtf8(text, platform::CodePage::Windows1252), 0,
                           false, "");
}

void GenerationLog::SCHREIBPROTOKOLL(const std::string& title, const std::string& text) {
  const Finding finding{title, text};
  SCHREIBPROTOKOLL(std::span<const Finding>(&finding, 1));
}

void GenerationLog::SCHREIBPROTOKOLL(std::span<const Finding> findings) {
  if (findings.empty()) return;
  const auto report = [&] {
    for (const Finding& finding : findings) {
      // The cancel flag is read anew for each finding, so a Yes to one question silences the
      // questions of the findings after it.
      common::SCHREIBPROTOKOLL(
          m_context, {}, finding.title, finding.text, !m_context.cancel,
          [this](const std::filesystem::path&, const std::string& entry) { return !m_file || write(entry); }, false);
    }
  };
  if (m_reads && m_context.prompter().waitsForUser()) {
    m_reads->pause(report);
  } else {
    report();
  }
}

bool GenerationLog::close() { return closeRunFile(m_owner, m_context, m_file); }

}  // namespace common::exports
