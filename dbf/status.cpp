/*
 * Joins kind, file and message with colons; the kind's number indexes kNames, so both lists share
 * one order.
 */
#include "dbf/status.h"

namespace dbf {

std::string Status::toString() const {
  static const char* const kNames[] = {"OK", "not found", "corrupt", "locked", "I/O error", "invalid"};
  std::string text = kNames[static_cast<int>(m_kind)];
  if (!m_file.empty()) text += ": " + m_file;
  if (!m_message.empty()) text += ": " + m_message;
  return text;
}

}  // namespace dbf
