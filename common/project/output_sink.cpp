/*
 * Ends the file of a code page sink; the flush comes first because sync can cover only text
 * already written.
 */
#include "common/project/output_sink.h"

#include "common/files/dos_error_box.h"
#include "platform/dos_error.h"

namespace common::project {

bool CodePageFileSink::finish() {
  if (!flush()) return false;
  if (m_file.sync()) return true;
  m_context.cancel = true;
  DOS_ERRORBOX(m_owner, platform::dosErrorCode(m_file.lastError()), {}, "Schreib-Fehler in Binär-Datei !");
  return false;
}

}  // namespace common::project
