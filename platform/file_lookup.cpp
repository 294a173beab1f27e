/*
 * Gives a case-sensitive file system the name lookup of a case-insensitive one. findPath corrects
 * a path part by part to the spelling found on disk, and the tests, erasing, renaming and listing
 * work on its result. Names are compared after fold(), which also serves the wildcard matcher.
 * Lookup and action are separate steps, so another process can change the folder between them.
 */
#include "platform/file_lookup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/utf8.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Byte-level case fold: ASCII A-Z and the UTF-8 forms of U+00C0..U+00DE (but U+00D7, the multiplication
// sign). Invalid UTF-8 stays as it is, so two different invalid names never compare equal.
std::string fold(std::string_view name) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const auto next = static_cast<unsigned char>(out[i + 1]);
      // Adding 32 to the second byte gives the small letter: C3 84 becomes C3 A4. 0x9F, the sharp
      // s, lies outside the range and stays. The length in bytes never changes.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 32);
      // Steps over the second byte, which belongs to the character just handled.
      ++i;
    }
  }
  return out;
}

// Byte length of the character starting at pos.
std::size_t charLength(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  decodeUtf8(text, end);
  return end - pos;
}

bool globMatch(std::string_view pattern, std::string_view name) {
  // Iterative matcher with one backtrack point for the last "*".
  std::size_t p = 0, n = 0;
  // starP is the pattern position after the last star, starN the place in name up to which that
  // star has swallowed text. Going back to the last star alone is enough, because an earlier one
  // that took as little as possible leaves the most for the rest.
  std::optional<std::size_t> starP, starN;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size()) {
      const std::size_t pl = charLength(pattern, p);
      const std::size_t nl = charLength(name, n);
      // Compares whole characters, so '?' takes a two-byte letter in one step and not half of it.
      if (pattern[p] == '?' || pattern.substr(p, pl) == name.substr(n, nl)) {
        p += pl;
        n += nl;
        continue;
      }
    }
    if (!starP) return false;
    // Lets the star swallow one more character and tries again. For "a*c" and "abcbc" the first c
    // matches too early, with text left over; the star then grows until the last c ends both.
    n = *starN + charLength(name, *starN);
    starN = n;
    p = *starP;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<fs::path> matchInFolder(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, fs::directory_options::skip_permission_denied,
                            ec);
  if (ec) return std::nullopt;
  const std::string wanted = fold(component);
  std::optional<std::string> best;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    // Several entries may differ only in letter case; the smallest in byte order wins, so the
    // answer does not depend on the order in which the folder lists them.
    if (fold(name) == wanted && (!best || name < *best)) best = std::move(name);
  }
  if (!best) return std::nullopt;
  return *best;
}

// Follows links, so a dangling link does not count as existing for the three tests below.
fs::file_status statusOf(const fs::path& path) {
  std::error_code ec;
  return fs::status(findPath(path), ec);
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) { return fold(a) == fold(b); }

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  // As under DOS, this pattern also takes names without a dot, which globMatch would refuse.
  if (pattern == "*.*") return true;
  return globMatch(fold(pattern), fold(name));
}

// Once a part is not found, the rest is appended as given. If only /data/Norm exists,
// /DATA/norm/New/x becomes /data/Norm/New/x, so the result also serves for entries still to be
// made.
fs::path findPath(const fs::path& path) {
  fs::path result;
  bool onDisk = true;
  for (const fs::path& part : path) {
    const std::string text = part.string();
    if (!onDisk || text.empty() || text == "." || text == ".." || part == path.root_name() ||
        part == path.root_directory()) {
      result /= part;
      continue;
    }
    const fs::path exact = result / part;
    std::error_code ec;
    // An exact spelling wins over other letter cases and saves the folder scan. symlink_status
    // lets a dangling link count as present.
    if (fs::exists(fs::symlink_status(exact, ec))) {
      result = exact;
      continue;
    }
    if (auto match = matchInFolder(result, text)) {
      result /= *match;
    } else {
      result = exact;
      onDisk = false;
    }
  }
  return result;
}

bool pathExists(const fs::path& path) { return fs::exists(statusOf(path)); }
bool fileExists(const fs::path& path) { return fs::is_regular_file(statusOf(path)); }
bool folderExists(const fs::path& path) { return fs::is_directory(statusOf(path)); }

bool fileWritable(const fs::path& path) {
  const fs::path file = findPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status)) return false;
  const fs::perms writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // Checked apart from access(), which grants the superuser writing even when no write bit is set.
  if ((status.permissions() & writeBits) == fs::perms::none) return false;
  return ::access(file.c_str(), W_OK) == 0;
}

bool eraseFile(const fs::path& path, std::error_code& error) {
  error.clear();
  // Removing a name that does not exist is no error, so the function returns true then too.
  fs::remove(findPath(path), error);
  return !error;
}

bool createFolder(const fs::path& path, std::error_code& error) {
  error.clear();
  const fs::path folder = findPath(path);
  // An existing folder gives false without an error and counts as success. If an error is reported
  // although a folder is there, the next line clears it.
  if (fs::create_directory(folder, error) || !error) return true;
  return fs::is_directory(folder) ? (error.clear(), true) : false;
}

bool renameFile(const fs::path& from, const fs::path& to, std::error_code& error) {
  error.clear();
  // The target is looked up as well, so an entry that differs only in letter case is replaced and
  // keeps its spelling, and no second one appears beside it.
  fs::rename(findPath(from), findPath(to), error);
  return !error;
}

bool renameFileNoReplace(const fs::path& from, const fs::path& to, std::error_code& error) {
  error.clear();
  const fs::path source = findPath(from);
  const fs::path existing = findPath(to);
  // Looked at without following links: a dangling link in another letter case is taken too.
  struct stat own {}, there {};
  // Finding the source itself under the new name is allowed: that is a rename which changes only
  // the letter case, such as abc to ABC.
  if (::lstat(existing.c_str(), &there) == 0 &&
      (::lstat(source.c_str(), &own) != 0 || own.st_dev != there.st_dev || own.st_ino != there.st_ino)) {
    error = std::make_error_code(std::errc::file_exists);
    return false;
  }
  // The kernel checks the exact name in the same step as the rename, so an entry made since the
  // lstat is not overwritten. The name is passed as given, which lets a change of letter case take
  // effect.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL comes from a file system that lacks the flag, ENOSYS from a kernel that lacks the call;
  // only these two lead to the fallback.
  if (errno != EINVAL && errno != ENOSYS) {
    error = std::error_code(errno, std::generic_category());
    return false;
  }
  // A file system without RENAME_NOREPLACE: the link fails on an existing target.
  if (::link(source.c_str(), to.c_str()) != 0) {
    error = std::error_code(errno, std::generic_category());
    return false;
  }
  if (::unlink(source.c_str()) != 0) error = std::error_code(errno, std::generic_category());
  return !error;
}

std::vector<fs::path> listMatching(const fs::path& folder, std::string_view pattern, bool withFolders) {
  std::vector<fs::path> out;
  std::error_code ec;
  const fs::path dir = findPath(folder);
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, fs::directory_options::skip_permission_denied, ec);
  // A folder that cannot be opened gives an empty list, the same as one without matches.
  if (ec) return out;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    // Links are followed, so a link to a folder counts as a folder; an entry whose type cannot be
    // read counts as a file.
    const bool isFolder = it->is_directory(typeError);
    if (isFolder && !withFolders) continue;
    if (wildcardMatch(pattern, it->path().filename().string())) out.push_back(it->path());
  }
  // Directory order is arbitrary; sorting by the bytes of the name makes the result repeatable.
  std::sort(out.begin(), out.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return out;
}

std::size_t eraseMatching(const fs::path& folder, std::string_view pattern, std::error_code& error) {
  error.clear();
  std::size_t erased = 0;
  // The list is complete before the first removal, so erasing does not disturb the directory scan.
  for (const fs::path& file : listMatching(folder, pattern)) {
    std::error_code ec;
    if (fs::remove(file, ec)) {
      ++erased;
    } else if (ec && !error) {
      error = ec;
    }
  }
  return erased;
}

}  // namespace platform
