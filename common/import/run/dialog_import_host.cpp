/*
 * Keeps the texts and figures an import reports in the dialog's state, writes the log and hands
 * the checks on to free functions. Figures are stored as text under their field number, and a
 * change is followed by refresh(). createLog() has to succeed before writeLog() or SCHREIBPROT()
 * can put a line into the log.
 */
#include "common/import/run/dialog_import_host.h"

#include "common/import/run/header_checks.h"
#include "common/strings/number_text.h"
#include "platform/codepage.h"

namespace common::import {

void DialogImportHost::setRecordText(const std::string& text) {
  m_state.info = text;
  refresh();
}

void DialogImportHost::setFigure(int field, long value) {
  m_state.figures[field] = std::to_string(value);
  refresh();
}

void DialogImportHost::setElapsed(const std::string& hhmmss) {
  m_state.figures[152] = hhmmss;
  refresh();
}

void DialogImportHost::setProgress(int percent) {
  m_progress = percent;
  refresh();
}

bool DialogImportHost::createLog(const std::filesystem::path& file) {
  m_log = BIN_CREATE(m_context.prompter(), file);
  return m_log != nullptr;
}

bool DialogImportHost::writeLog(const std::string& text) {
  // Without an open log nothing is written and no box appears.
  if (!m_log) return false;
  return BIN_W(m_context.prompter(), m_context, *m_log,
               platform::fromUtf8(text, platform::CodePage::Windows1252) + "\r\n");
}

void DialogImportHost::SCHREIBPROT(const std::string& text, int kind) {
  if (kind != 2) {
    std::string& counter = m_state.figures[151];
    // The shown text is itself the counter: "4" is read as 4 and stored as "5". Kind 2 is logged
    // without counting.
    counter = std::to_string(static_cast<long>(val(counter)) + 1);
    refresh();
  }
  // The result is dropped and the count is already made, so field 151 also rises when no log is
  // open.
  writeLog(text);
}

bool DialogImportHost::TB(long line, const std::string& text) {
  // The import:: is needed: the plain name would find this member, which hides the free function.
  return import::TB(*this, m_context.prompter(), line, text);
}

void DialogImportHost::ZEICHENPRUEF(const std::string& text, long record) {
  import::ZEICHENPRUEF(*this, text, record);
}

bool DialogImportHost::PRUEFZV2000(const StringList& fields) {
  return import::PRUEFZV2000(*this, m_context.prompter(), fields);
}

bool DialogImportHost::PRUEFEV2000(const StringList& fields) {
  return import::PRUEFEV2000(*this, m_context.prompter(), fields);
}

bool DialogImportHost::PRUEFZVK96(const std::string& header, const std::string& control) {
  return import::PRUEFZVK96(*this, m_context.prompter(), header, control);
}

bool DialogImportHost::PRUEFEVK96(const std::string& header, const std::string& control) {
  return import::PRUEFEVK96(*this, m_context.prompter(), header, control);
}

}  // namespace common::import
