/*
 * Maps registry-like keys and values onto two INI files, one for each root. Key paths are brought
 * to one form before they are compared or used as section names. Opening a key loads the whole
 * file and keeps that document in the returned key, so later writes do not show in it. Writing and
 * deleting instead change the text that rewriteFile passes to their callbacks, and report success
 * only if the rewrite succeeded.
 */
#include "platform/settings_store.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr const char* kFileName = "registry.ini";

std::filesystem::path fromEnv(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set, so the next choice applies.
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// "\Software\\SORBA\" and "Software\SORBA" name the same key.
std::string normalKeyPath(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  while (!out.empty() && (out.back() == '\\' || out.back() == ' ')) out.pop_back();
  std::size_t start = out.find_first_not_of(' ');
  // A path made up only of backslashes and blanks comes out empty, which openKey and write refuse.
  return start == std::string::npos ? std::string() : out.substr(start);
}

bool isKeyOrBelow(std::string_view section, std::string_view key) {
  if (IniDocument::sameName(section, key)) return true;
  // The character after the key must be a backslash: "Software\SORBA\Viewer" lies below
  // "Software\SORBA", but "Software\SORBA2" does not.
  return section.size() > key.size() && section[key.size()] == '\\' &&
         IniDocument::sameName(section.substr(0, key.size()), key);
}

// A value whose blanks around it or enclosing quotes the INI rules would strip is written between
// double quotes; reading removes exactly that one pair.
std::string encodeValue(std::string_view value) {
  // Inner quotes need no escape, since only the outer pair is taken off: "x" with its quotes is
  // stored as ""x"", and a"b stays as it is. A single quote character on its own is not wrapped
  // either.
  const bool blankEdge = !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                            value.back() == '\t');
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  const bool wrap = blankEdge || quoted;
  std::string out;
  out.reserve(value.size() + 2);
  if (wrap) out += '"';
  out += value;
  if (wrap) out += '"';
  return out;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path userFile, std::filesystem::path machineFile,
                             NewFileMode userMode)
    : m_userFile(std::move(userFile)), m_machineFile(std::move(machineFile)), m_userMode(userMode) {}

std::filesystem::path SettingsStore::userFolderFromEnvironment() {
  if (auto own = fromEnv("QOR_CONFIG_HOME"); !own.empty()) return own;
  if (auto xdg = fromEnv("XDG_CONFIG_HOME"); !xdg.empty()) return xdg / "SORBA";
  return fromEnv("HOME") / ".config" / "SORBA";
}

SettingsStore SettingsStore::fromEnvironment() {
  std::filesystem::path machine = fromEnv("QOR_SYSTEM_CONFIG_DIR");
  if (machine.empty()) machine = "/etc/xdg/SORBA";
  return SettingsStore(userFolderFromEnvironment() / kFileName, machine / kFileName);
}

const std::filesystem::path& SettingsStore::file(RegistryRoot root) const {
  return root == RegistryRoot::CurrentUser ? m_userFile : m_machineFile;
}

NewFileMode SettingsStore::modeOf(RegistryRoot root) const {
  // The mode chosen at construction covers the user's file only.
  return root == RegistryRoot::CurrentUser ? m_userMode : NewFileMode::Shared;
}

std::optional<IniDocument> SettingsStore::load(RegistryRoot root) const {
  std::error_code error;
  const auto text = readWholeFile(file(root), error);
  if (!text) return std::nullopt;
  return IniDocument::parse(*text, "\n");
}

std::optional<std::string> SettingsStore::Key::value(std::string_view name) const {
  return m_doc.value(m_section, name);
}

std::optional<SettingsStore::Key> SettingsStore::openKey(RegistryRoot root, std::string_view keyPath) const {
  const std::string key = normalKeyPath(keyPath);
  auto doc = load(root);
  if (!doc || key.empty()) return std::nullopt;
  for (const std::string& section : doc->sections()) {
    // A section below the key is enough, so a parent without a section of its own can be opened.
    // The key keeps the path asked for, not the section found. Moving the document out is possible
    // only because the loop ends here.
    if (isKeyOrBelow(normalKeyPath(section), key)) return Key(std::move(*doc), key);
  }
  return std::nullopt;
}

SettingsStore::WriteResult SettingsStore::write(RegistryRoot root, std::string_view keyPath, const Values& values) {
  WriteResult result;
  const std::string key = normalKeyPath(keyPath);
  // The made-up name and empty value test the key path by itself, before any folder is created.
  // Single values are judged later, in the callback.
  if (key.empty() || !IniDocument::isWritable(key, "k", "")) return result;
  std::error_code error;
  std::filesystem::create_directories(file(root).parent_path(), error);
  std::vector<bool> written;
  const bool ok = rewriteFile(file(root), [&](const std::string& current) -> std::optional<std::string> {
    IniDocument doc = IniDocument::parse(current, "\n");
    // The flags are reset inside the callback, so they belong to the text this call was given.
    written.assign(values.size(), false);
    doc.addSection(key);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // A refused value leaves false in its place and the rest are still tried; keyOpened can thus
      // be true with no value written.
      written[i] = doc.set(key, values[i].first, encodeValue(values[i].second));
    }
    return doc.text();
  }, error, modeOf(root));
  // The flags may already hold true here, so they are handed over only after the rewrite went
  // through.
  if (!ok) return result;
  result.keyOpened = true;
  result.valueWritten = std::move(written);
  return result;
}

SettingsStore::DeleteResult SettingsStore::deleteValue(RegistryRoot root, std::string_view keyPath,
                                                       std::string_view name) {
  // This separate read tells a missing key from a missing value. The key can change before the
  // rewrite, so the callback works on the text it is given and not on this result.
  if (!openKey(root, keyPath)) return DeleteResult::NoKey;
  const std::string key = normalKeyPath(keyPath);
  DeleteResult result = DeleteResult::NoValue;
  std::error_code error;
  const bool ok = rewriteFile(file(root), [&](const std::string& current) -> std::optional<std::string> {
    IniDocument doc = IniDocument::parse(current, "\n");
    if (!doc.remove(key, name)) {
      result = DeleteResult::NoValue;
      return std::nullopt;
    }
    result = DeleteResult::Deleted;
    return doc.text();
  }, error, modeOf(root));
  // The callback sets Deleted before the new text is on disk; a rewrite that then fails must come
  // out as Failed.
  return ok ? result : DeleteResult::Failed;
}

}  // namespace platform
