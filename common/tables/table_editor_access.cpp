/*
 * Supplies the editor password, compares entries with it and makes a right entry wait while the
 * pause after a wrong one runs. The expected text is fixed when a PasswordGate is made; its only
 * changing state is the end of the pause.
 */
#include "common/tables/table_editor_access.h"

#include <algorithm>

#include "common/settings/registry.h"
#include "common/strings/text.h"

namespace common {

const char* const kEditorPasswordName = "DBEditPW";
const char* const kDefaultEditorPassword = "QV";
const char* const kPromptDefaultPassword = "Q";

std::string editorPassword(Context& context) {
  const std::string stored = GETREG_EINZELWERT(context, "HKCU", "", kEditorPasswordName);
  return stored.empty() ? kDefaultEditorPassword : stored;
}

bool passwordMatches(std::string_view entry, std::string_view expected) {
  const std::string trimmed = alltrim(entry);
  // Unequal lengths already count as a difference; the loop then runs over the longer text without
  // leaving early.
  unsigned difference = trimmed.size() == expected.size() ? 0u : 1u;
  const std::size_t length = std::max(trimmed.size(), expected.size());
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char a = i < trimmed.size() ? static_cast<unsigned char>(trimmed[i]) : 0;
    const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
    difference |= static_cast<unsigned>(a ^ b);
  }
  return difference == 0;
}

PasswordGate::Verdict PasswordGate::test(std::string_view entry, Clock::time_point now) {
  if (!passwordMatches(entry, m_expected)) {
    if (!alltrim(entry).empty()) m_heldUntil = now + m_pause;
    return {};
  }
  // A wrong entry at 0 ms and the right one at 300 ms give a wait of 500 ms with the default
  // pause. Rounding up keeps a retry after that wait from coming too early.
  if (now < m_heldUntil) {
    return {false, std::chrono::ceil<std::chrono::milliseconds>(m_heldUntil - now)};
  }
  return {true, std::chrono::milliseconds(0)};
}

bool isDbfFileName(std::string_view fileName) {
  return len(fileName) > 3 && upper(right(fileName, 4)) == ".DBF";
}

std::string notDbfFileText(std::string_view fileName) { return std::string(fileName) + " ist keine DBF-Datei"; }

}  // namespace common
