// The guard before the raw table editor: its password, kept as a setting (in the secret store, as
// "DBEditPW") with the family's long-standing value as the default, the comparison of an entry with it,
// and the pause that every wrong entry costs. Also the file-name test before a table is opened in the
// editor. GUI thread only.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/context.h"

namespace common {

// The setting that holds the editor password (current user, settings key; a secret value).
extern const char* const kEditorPasswordName;
// The password when the setting is empty.
extern const char* const kDefaultEditorPassword;
// What the password prompt expects when its caller names no password.
extern const char* const kPromptDefaultPassword;

// The editor password: the setting, trimmed, or the default when it is empty.
std::string editorPassword(Context& context);

// True when the entry, trimmed of blanks, equals expected. The time taken depends only on the lengths of
// the two texts, never on where they differ.
bool passwordMatches(std::string_view entry, std::string_view expected);

// The match test of the password prompt, run on every change of the entry. A non-empty entry that does not
// match is a wrong entry and holds the next match back for the pause: the prompt enables OK only when the
// entry matches and no pause runs. Times come from the caller, so the prompt may use its own clock.
class PasswordGate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kWrongEntryPause{800};

  explicit PasswordGate(std::string expected, std::chrono::milliseconds pause = kWrongEntryPause)
      : m_expected(std::move(expected)), m_pause(pause) {}

  struct Verdict {
    bool match = false;                // the entry may pass now
    std::chrono::milliseconds wait{0};  // the entry matches but passes only after this pause: test again then
  };
  Verdict test(std::string_view entry, Clock::time_point now);

 private:
  std::string m_expected;
  std::chrono::milliseconds m_pause;
  Clock::time_point m_heldUntil{};
};

// True for a name longer than 3 characters that ends in ".DBF" (without regard to case).
bool isDbfFileName(std::string_view fileName);
// The text of the box "Datei Öffnungs-Fehler" for a file that is no DBF file.
std::string notDbfFileText(std::string_view fileName);

}  // namespace common
