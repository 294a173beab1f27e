// Access to the settings store in the registry's terms: roots "HKCU" and "HKLM", key paths, string values,
// value lists, and the position and size of windows. The only road to stored settings; secret values
// ("ProxyPW", common/settings/secret_store.h) of the current user go to Context::secrets instead of the store.
//
// Functions never throw. Failures end in an empty result and, where the function's show-errors flag asks
// for it, an information box through Context::prompter(); an invalid root is always shown. Values are
// read trimmed of blanks; a value longer than its read buffer (253 characters for single values, the
// buffer's blanks less two for lists) counts as missing. GUI thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

class Context;

// "Software\SORBA\QOR_Viewer\INIFolder", the key an empty subkey stands for.
extern const char* const kSettingsKey;

// Pairs {value name, text}: the text to write, or for reading a buffer of blanks that the value read
// replaces (a value not read leaves the blanks).
using ValueList = std::vector<std::pair<std::string, std::string>>;

// The value's text, trimmed; empty when the key or the value is missing or too long.
std::string GETREG_EINZELWERT(Context& context, std::string_view root, std::string_view subkey,
                              std::string_view name, bool showErrors = false);

// Writes one value, creating the key and the keys above it.
void SAVEREG_EINZELWERT(Context& context, std::string_view root, std::string_view subkey, std::string_view name,
                        std::string_view text, bool showErrors = false);

// Deletes one value; a value that cannot be read is not deleted.
void DELREG_SCHLUESSEL(Context& context, std::string_view root, std::string_view subkey, std::string_view name,
                       bool showErrors = false);

// Writes the pairs in order; a pair that cannot be written is skipped (one box each when showErrors).
void SAVEREGISTRY(Context& context, std::string_view root, std::string_view subkey, const ValueList& values,
                  bool showErrors = false);

// Reads the list from the current user's key. When only the local machine has the key, the values read
// there are copied to the current user's key (pairs the machine lacks with their blanks) and the notice
// "Hinweis nach der Installation" lists them, secrets masked. After a read from the current user the
// set-up reconciliation runs (the set-up's file name and version, and the question whether to keep the
// data folder when the set-up brought another one). The returned list holds what was read.
// With the profile's value-by-value take-over (the converter) the machine's values are copied one by one,
// only where the user's settings-key value is empty, after the first start under the machine's key and after
// a new version alike, with the fixed notice "Die Admin-Installationswerte HKLM wurden für den Benutzer HKCU
// übernommen."; No to the data-path question then writes only the machine's path.
ValueList GETREGISTRY(Context& context, std::string_view subkey, ValueList list);

// The current user's application-data folder: the value "APPDATA" of the key "Volatile Environment",
// else the user's configuration folder.
std::string GETUSERPROFILEPATH(Context& context);

// Window geometry under "Software\SORBA\QOR_Viewer\" + windowName: origin x, origin y, width, height as
// texts of whole numbers. HOLEWINDOWPARAM gives 0 for what was never stored; values come back unchecked.
void SAVEWINDOWPARAM(Context& context, std::string_view windowName, const std::array<std::string, 4>& values);
std::array<long, 4> HOLEWINDOWPARAM(Context& context, std::string_view windowName);

}  // namespace common
