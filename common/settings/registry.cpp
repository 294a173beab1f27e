/*
 * Carries string values between the program and the platform's settings store, with secrets going
 * to a separate store. Each call works out its key with keyOf, then reads through storedValue or
 * writes through writeValues, the two places where secrets and plain values part. GETREGISTRY
 * stands on top: it fills the caller's list from the user's key, or from the machine's key when
 * the user has none, and then runs the set-up reconciliation or the take-over, which call the
 * single-value functions again. Nothing is remembered between calls; store, secrets, profile and
 * prompter all come from the Context.
 */
#include "common/settings/registry.h"

#include <optional>

#include "common/context.h"
#include "common/strings/number_text.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"

namespace common {

const char* const kSettingsKey = "Software\\SORBA\\QOR_Viewer\\INIFolder";

namespace {

using platform::RegistryRoot;

// fitsBuffer takes two off, so a value of 253 characters is returned and one of 254 is reported
// like a missing one.
constexpr long kSingleValueBuffer = 255;
constexpr const char* kBreak = "\r\n";

// The long name only serves the caption of the box that GETREG_EINZELWERT shows.
struct Root {
  RegistryRoot root;
  const char* longName;
};

// The match is exact, so "hkcu" gives nothing. Callers dereference the result without a test and
// must therefore let refusedRoot turn away bad names first.
std::optional<Root> rootOf(std::string_view name) {
  if (name == "HKCU") return Root{RegistryRoot::CurrentUser, "HKEY_CURRENT_USER"};
  if (name == "HKLM") return Root{RegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE"};
  return std::nullopt;
}

// Only the test for blank trims; a subkey with text is used as given, with the blanks around it.
std::string keyOf(std::string_view subkey) { return alltrim(subkey).empty() ? kSettingsKey : std::string(subkey); }

// Returns true when the caller must stop. The box appears whatever the caller's showErrors says.
bool refusedRoot(Context& context, std::string_view root, const char* caption) {
  if (rootOf(root)) return false;
  context.prompter().information(caption, "Ungültiger Key");
  return true;
}

// A buffer of n characters offered to the store reads values of at most n - 2 characters.
bool fitsBuffer(const std::string& value, long buffer) { return static_cast<long>(len(value)) <= buffer - 2; }

// A secret name under the machine's root is not routed: reads and deletes go to the ordinary
// store, while writeValues refuses to write it.
bool routesToSecrets(RegistryRoot root, std::string_view name) {
  return root == RegistryRoot::CurrentUser && isSecretValue(name);
}

// The stored value of an existing key: the current user's secrets from the secret store.
std::optional<std::string> storedValue(Context& context, RegistryRoot root, const platform::SettingsStore::Key& key,
                                       const std::string& keyPath, std::string_view name) {
  // The opened key is not used for a secret, but callers have to open it first, so a secret counts
  // as missing as long as the user's key itself does not exist.
  if (routesToSecrets(root, name)) {
    return context.secrets ? context.secrets->read(keyPath, name) : std::nullopt;
  }
  return key.value(name);
}

// Masking goes by the name alone, whatever the root, so a secret read from the machine's key is
// hidden in boxes too.
std::string shownText(std::string_view name, std::string_view text) {
  return isSecretValue(name) ? maskedSecret(text) : std::string(text);
}

std::string cannotWrite(std::string_view name, std::string_view text) {
  return "Wert des Eintrages" + std::string(kBreak) + shownText(name, text) + kBreak + "kann nicht geschrieben werden !";
}

std::string cannotOpenForWriting(const std::string& key) {
  return "SubKey" + std::string(kBreak) + key + kBreak + "in der Registry kann nicht geschrieben/geöffnet werden !";
}

// Writes the pairs of values under one key. Returns whether the key could be created and, per pair,
// whether it was written. Secrets of the current user go to the secret store (a blank one is removed);
// secrets are never written to the machine's store.
struct WriteOutcome {
  // While this is false, written is empty. Check it before indexing written.
  bool keyOpened = false;
  std::vector<bool> written;
};

// Plain values go to the store as one batch, and plainIndex leads each result back to the caller's
// position. For {A, ProxyPW, B} the batch is {A, B} and plainIndex {0, 2}, so the batch's result 1
// lands in written[2]; written[1] is left to the secrets loop.
WriteOutcome writeValues(Context& context, RegistryRoot root, const std::string& key, const ValueList& values) {
  platform::SettingsStore::Values plain;
  std::vector<std::size_t> plainIndex;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (isSecretValue(values[i].first)) continue;
    plain.push_back(values[i]);
    plainIndex.push_back(i);
  }
  // Called even when every value is a secret and the batch is empty, because keyOpened comes from
  // here and secrets are handled only when it is true.
  const auto stored = context.store.write(root, key, plain);
  WriteOutcome outcome;
  outcome.keyOpened = stored.keyOpened;
  if (!stored.keyOpened) return outcome;
  outcome.written.assign(values.size(), false);
  for (std::size_t j = 0; j < plainIndex.size(); ++j) outcome.written[plainIndex[j]] = stored.valueWritten[j];
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& [name, text] = values[i];
    // A secret for the machine's root, or one without a secret store at hand, keeps its false and
    // is reported by the caller as not written.
    if (!isSecretValue(name) || root != RegistryRoot::CurrentUser || !context.secrets) continue;
    outcome.written[i] = alltrim(text).empty() ? context.secrets->remove(key, name)
                                                : context.secrets->write(key, name, text);
  }
  return outcome;
}

// Gives the first pair whose name matches exactly, case included. The pointer leads into the list
// and holds only as long as the list is not changed.
const std::pair<std::string, std::string>* findPair(const ValueList& list, std::string_view name) {
  for (const auto& pair : list) {
    if (pair.first == name) return &pair;
  }
  return nullptr;
}

// After a set-up the user's stored set-up values are brought in line with the machine's, and the user
// decides whether the data folder the set-up brought replaces the one in use. True when the list's "Setup"
// differs from the program's version and the machine has a set-up version (a new-version run).
bool reconcileAfterSetup(Context& context, const ValueList& list) {
  // Done before the version test, so the file name is copied even when the function then returns
  // false.
  const std::string setupFile = GETREG_EINZELWERT(context, "HKLM", "", "SetupFile");
  if (!setupFile.empty() && at("QOR1", setupFile) == 0) {
    SAVEREG_EINZELWERT(context, "HKCU", "", "Setupfile", setupFile);
  }

  // GETREGISTRY comes here after every read of a user's key, also for window geometry; a list
  // without "Setup" ends here. A "Setup" buffer left blank trims to empty and counts as a
  // different version unless the profile's version is empty too.
  const auto* setup = findPair(list, "Setup");
  if (!setup || alltrim(setup->second) == context.profile.version) return false;
  const std::string machineSetup = GETREG_EINZELWERT(context, "HKLM", "", "Setup");
  if (machineSetup.empty()) return false;  // no set-up on this machine to reconcile with
  // Only the store changes; the list keeps the text read before. Later reads stop at the test
  // above once the stored version equals the program's.
  SAVEREG_EINZELWERT(context, "HKCU", "", "Setup", machineSetup);

  const auto* installPath = findPair(list, "InstallPath");
  if (!installPath) return true;
  const std::string userPath = alltrim(installPath->second);
  const std::string machinePath = GETREG_EINZELWERT(context, "HKLM", "", "InstallPath");
  // Case is ignored, so "D:/Daten" and "d:/daten" raise no question, but a trailing slash on one
  // side only does.
  if (userPath.empty() || machinePath.empty() || upper(userPath) == upper(machinePath)) return true;
  const std::string question =
      "Der bisher per Systemeinstellungen(USER-Registry) eingetragene Datenpfad\r\n" + userPath + kBreak +
      "soll (durch das Setup) auf den aktuellen Jahres-Standard-Datenpfad" + kBreak + machinePath + kBreak +
      "zurückgesetzt werden." + kBreak + "Achten Sie auf den Eintrag in der Kopfzeile des Programmfensters." + kBreak +
      "Ändern Sie ggf. nach dem Setup die Einstellung erneut (Option-Jahrespfad)." + kBreak + kBreak +
      "Soll der bisherige Datenpfad beibehalten werden ?";
  const bool keep = context.prompter().question("ACHTUNG bitte aufmerksam lesen !", question);
  // With the value-by-value take-over, Yes writes nothing. Otherwise the chosen path is written
  // either way, and No also sets "PfadWechsel", which makes REGDATENAUSLESEN rebuild its material,
  // wage and surcharge lists when it is called without a flag of its own.
  if (context.profile.takeOverValueByValue) {
    if (!keep) SAVEREG_EINZELWERT(context, "HKCU", "", "Installpath", machinePath);
  } else if (keep) {
    SAVEREG_EINZELWERT(context, "HKCU", "", "Installpath", userPath);
  } else {
    SAVEREG_EINZELWERT(context, "HKCU", "", "Installpath", machinePath);
    SAVEREG_EINZELWERT(context, "HKCU", "", "PfadWechsel", "True");
  }
  return true;
}

// The take-over value by value: each value of the list that the user lacks under the settings key is
// copied there from the machine's settings key and goes into the list.
void takeOverMissingValues(Context& context, ValueList& list) {
  // The user's own values stay, in the store and in the list. When the machine lacks the value
  // too, an empty text is written and replaces the blanks. The limit here is that of single
  // values, not the buffer's length, so a text can come back longer than the buffer it replaces.
  for (auto& [name, text] : list) {
    const std::string machine = GETREG_EINZELWERT(context, "HKLM", "", name);
    if (!GETREG_EINZELWERT(context, "HKCU", "", name).empty()) continue;
    SAVEREG_EINZELWERT(context, "HKCU", "", name, machine);
    text = machine;
  }
  context.prompter().information("Hinweis nach der Installation",
                                 "Die Admin-Installationswerte HKLM wurden für den Benutzer HKCU übernommen.");
}

// The blanks of each buffer set its limit: 10 blanks accept a value of up to 8 characters, and a
// longer one leaves the blanks standing. The length is taken before trimming, so blanks around the
// stored value count. Lists must come in with fresh buffers, since a text already filled in would
// become the limit.
void fillList(Context& context, RegistryRoot root, const platform::SettingsStore::Key& key,
              const std::string& keyPath, ValueList& list) {
  for (auto& [name, buffer] : list) {
    const auto value = storedValue(context, root, key, keyPath, name);
    if (value && fitsBuffer(*value, static_cast<long>(len(buffer)))) buffer = alltrim(*value);
  }
}

}  // namespace

// A stored blank value also gives an empty result, but without a box; from the result alone
// callers cannot tell it from a missing one.
std::string GETREG_EINZELWERT(Context& context, std::string_view root, std::string_view subkey,
                              std::string_view name, bool showErrors) {
  if (refusedRoot(context, root, "Registry Einzelwert auslesen")) return {};
  const Root chosen = *rootOf(root);
  const std::string key = keyOf(subkey);
  std::string errors;
  std::string result;
  // The opened key stays in scope for the whole if chain, which the second branch needs in order
  // to read from it.
  if (const auto opened = context.store.openKey(chosen.root, key); !opened) {
    errors += "der Subkey" + std::string(kBreak) + key + kBreak + "konnte nicht gelesen werden.";
  } else if (const auto value = storedValue(context, chosen.root, *opened, key, name);
             value && fitsBuffer(*value, kSingleValueBuffer)) {
    result = alltrim(*value);
  } else {
    errors += "der Schlüssel" + std::string(kBreak) + std::string(name) + kBreak + "konnte unter dem Subkey" + kBreak +
              key + kBreak + "nicht gelesen werden.";
  }
  if (!errors.empty() && showErrors) {
    context.prompter().information(std::string("Registry auslesen ") + chosen.longName, errors);
  }
  return result;
}

void SAVEREG_EINZELWERT(Context& context, std::string_view root, std::string_view subkey, std::string_view name,
                        std::string_view text, bool showErrors) {
  if (refusedRoot(context, root, "Registry-Einzelwert speichern")) return;
  const std::string key = keyOf(subkey);
  // The single pair takes the same way as a list, so the rules for secrets hold here as well.
  const auto outcome = writeValues(context, rootOf(root)->root, key, {{std::string(name), std::string(text)}});
  std::string errors;
  // The key is tested first because written has no element when the key could not be opened, and
  // front() needs one.
  if (!outcome.keyOpened) {
    errors = cannotOpenForWriting(key);
  } else if (!outcome.written.front()) {
    errors = cannotWrite(name, text);
  }
  if (!errors.empty() && showErrors) context.prompter().information("Registry Save-Einzelwert", errors);
}

// The value is looked up before it is deleted, so a missing one gets its own message. No length
// limit applies here: a value too long for GETREG_EINZELWERT can still be deleted.
void DELREG_SCHLUESSEL(Context& context, std::string_view root, std::string_view subkey, std::string_view name,
                       bool showErrors) {
  if (refusedRoot(context, root, "Registry-Einzelwert speichern")) return;
  const RegistryRoot chosen = rootOf(root)->root;
  const std::string key = keyOf(subkey);
  std::string errors;
  const auto opened = context.store.openKey(chosen, key);
  if (!opened) {
    errors = "Der Subkey" + std::string(kBreak) + key + kBreak + "konnte nicht gelesen werden.";
  } else if (!storedValue(context, chosen, *opened, key, name)) {
    errors = "Der Schlüssel" + std::string(kBreak) + std::string(name) + kBreak + "konnte unter dem Subkey" + kBreak +
             key + kBreak + "nicht gelesen werden.";
  } else {
    // The route must be the one storedValue took, else the lookup and the deletion would concern
    // different stores. Any result other than Deleted counts as a failure.
    const bool deleted =
        routesToSecrets(chosen, name)
            ? (context.secrets && context.secrets->remove(key, name))
            : context.store.deleteValue(chosen, key, name) == platform::SettingsStore::DeleteResult::Deleted;
    if (!deleted) errors = "Der Schlüssel" + std::string(kBreak) + std::string(name) + kBreak + "konnte nicht gelöscht werden.";
  }
  if (!errors.empty() && showErrors) context.prompter().information("Registry Schlüssel", errors);
}

void SAVEREGISTRY(Context& context, std::string_view root, std::string_view subkey, const ValueList& values,
                  bool showErrors) {
  if (refusedRoot(context, root, "Registry speichern")) return;
  const std::string key = keyOf(subkey);
  const auto outcome = writeValues(context, rootOf(root)->root, key, values);
  if (!showErrors) return;
  // One box stands for all pairs here, and the return is needed because written is empty and the
  // loop below would index past its end.
  if (!outcome.keyOpened) {
    context.prompter().information("Registry Schlüssel", cannotOpenForWriting(key));
    return;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!outcome.written[i]) context.prompter().information("Registry Wert", cannotWrite(values[i].first, values[i].second));
  }
}

// The user's key wins as a whole: once it exists, values missing there are not looked up on the
// machine, except by the value-by-value take-over after a new version. When neither root has the
// key, the list comes back with its blanks, so callers trim what they get.
ValueList GETREGISTRY(Context& context, std::string_view subkey, ValueList list) {
  const std::string key = keyOf(subkey);
  if (const auto user = context.store.openKey(RegistryRoot::CurrentUser, key)) {
    fillList(context, RegistryRoot::CurrentUser, *user, key, list);
    // Has to follow fillList, because it compares the texts just read.
    const bool newVersion = reconcileAfterSetup(context, list);
    if (newVersion && context.profile.takeOverValueByValue) takeOverMissingValues(context, list);
    return list;
  }
  if (const auto machine = context.store.openKey(RegistryRoot::LocalMachine, key)) {
    fillList(context, RegistryRoot::LocalMachine, *machine, key, list);
    if (context.profile.takeOverValueByValue) {
      takeOverMissingValues(context, list);
      return list;
    }
    // This creates the user's key, so the next call takes the branch above and the notice is not
    // repeated. Pairs with blank secrets remove the user's secret instead of storing blanks.
    SAVEREGISTRY(context, "HKCU", key, list, true);
    StringTable shown;
    for (const auto& [name, text] : list) shown.push_back({name, shownText(name, text)});
    context.prompter().information("Hinweis nach der Installation",
                                   "Die Admin-Installationswerte der HKLM \r\n\r\n" + ARRAY2STRINGX(shown, kBreak, "|") +
                                       kBreak + " wurden für den Benutzer HKCU übernommen.");
  }
  return list;
}

// An "APPDATA" value over the single-value limit counts as missing and leads to the fallback as
// well.
std::string GETUSERPROFILEPATH(Context& context) {
  std::string folder = GETREG_EINZELWERT(context, "HKCU", "Volatile Environment", "APPDATA");
  return folder.empty() ? context.store.userFolder().string() : folder;
}

namespace {
// The profile's window key decides the middle part: with "QOR_Viewer" and a window "Main" the
// result is "Software\SORBA\QOR_Viewer\Main".
std::string geometryKey(const Context& context, std::string_view windowName) {
  return "Software\\SORBA\\" + context.profile.windowKey + "\\" + std::string(windowName);
}
}  // namespace

void SAVEWINDOWPARAM(Context& context, std::string_view windowName, const std::array<std::string, 4>& values) {
  SAVEREGISTRY(context, "HKCU", geometryKey(context, windowName),
               {{"OriginX", values[0]}, {"OriginY", values[1]}, {"Breite", values[2]}, {"Hoehe", values[3]}});
}

// GETREGISTRY keeps the order of the list, so index 0 is "OriginX" and index 3 "Hoehe". A buffer
// of 25 blanks accepts 23 characters; a longer text stays blank and ends as 0.
std::array<long, 4> HOLEWINDOWPARAM(Context& context, std::string_view windowName) {
  const std::string blanks(25, ' ');
  const ValueList read = GETREGISTRY(context, geometryKey(context, windowName),
                                     {{"OriginX", blanks}, {"OriginY", blanks}, {"Breite", blanks}, {"Hoehe", blanks}});
  std::array<long, 4> result{};
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = static_cast<long>(val(read[i].second));
  return result;
}

}  // namespace common
