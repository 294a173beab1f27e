/*
 * Copies a folder tree, can make the target a mirror of the source, and predicts how many entries
 * a mirror would remove. copyTree rejects overlapping folders, then a Copier walks the source: a
 * folder's files and links come first, then its subfolders, and the target's extras go last.
 * Counts and failures gather in one CopyResult that the Copier only refers to, so a file that
 * fails does not end the run.
 */
#include "platform/tree_copy.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include "platform/copy_log.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool isHidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name[0] == '.';
}

// Compares block by block: 70000 bytes give reads of 65536, 4464 and 0. The empty read ends the
// loop, and eof on both streams tells a true end from a read error, which counts as a difference.
bool sameContents(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[65536], bb[65536];
  for (;;) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    const std::streamsize na = fa.gcount(), nb = fb.gcount();
    if (na != nb || !std::equal(ba, ba + na, bb)) return false;
    if (na == 0) return fa.eof() && fb.eof();
  }
}

// Gives copyFileReplacing the signature of the copyFile hook, so that either can do the copying.
std::error_code systemCopy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  copyFileReplacing(from, to, ec);
  return ec;
}

// Resolves links in the part of the path that exists, so a target not yet created can be compared
// too. If that fails, the path is only made absolute and normalised as text.
fs::path normalFull(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(path, ec);
  if (ec) full = fs::absolute(path, ec).lexically_normal();
  return full;
}

class Copier {
 public:
  Copier(const CopySwitches& switches, const CopyHooks& hooks, CopyResult& result, const fs::path& sourceRoot,
         const fs::path& targetRoot)
      : m_switches(switches),
        m_hooks(hooks),
        m_result(result),
        m_sourceRoot(sourceRoot),
        m_targetRoot(targetRoot),
        m_allFolders(switches.emptyFolders || switches.mirror) {}

  // Copies the folder; returns whether anything (a file or, with /E, a folder) arrived in target.
  bool copyFolder(const fs::path& source, const fs::path& target) {
    bool made = false;
    // Only with /E or /MIR is the folder made up front. Otherwise its first file or link makes it,
    // which is how /S leaves out folders that hold none.
    if (m_allFolders && !ensureFolder(target)) return false;
    std::error_code ec;
    fs::directory_iterator it(source, ec);
    if (ec) {
      fail(source, ec);
      return false;
    }
    std::vector<fs::directory_entry> folders;
    std::set<fs::path> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
      if (ec) {
        fail(source, ec);
        break;
      }
      // Recorded before the hidden check, so that a mirror does not remove the target's
      // counterpart of a hidden entry that is skipped.
      names.insert(it->path().filename());
      if (!m_switches.hidden && isHidden(it->path())) continue;
      std::error_code typeError;
      if (it->is_symlink(typeError)) {
        // A link is copied as the link, never followed: a link to a parent would copy the tree again per
        // level, and one to a file outside the tree would carry that file into the copy.
        if (!ensureFolder(target)) return made;
        copyLink(it->path(), target / it->path().filename());
        made = true;
      } else if (it->is_directory(typeError)) {
        folders.push_back(*it);
      } else if (it->is_regular_file(typeError)) {
        if (!ensureFolder(target)) return made;
        copyFile(it->path(), target / it->path().filename());
        made = true;
      }
    }
    if (m_switches.subfolders || m_allFolders) {
      for (const fs::directory_entry& folder : folders) {
        if (copyFolder(folder.path(), target / folder.path().filename())) made = true;
      }
    }
    // After a broken listing names is incomplete, and entries the source still holds would be
    // removed as extras.
    if (m_switches.mirror && !ec) removeExtras(target, names);
    return made || m_allFolders;
  }

 private:
  // Makes folder and the folders between it and the target root. A link in their place is replaced by a
  // folder, never entered: what a mirror removes or a copy writes stays inside the target.
  bool ensureFolder(const fs::path& folder) {
    // The files of one folder arrive in a row, so remembering the last folder spares the walk
    // below for each of them.
    if (folder == m_ensured) return true;
    std::error_code ec;
    fs::create_directories(m_targetRoot, ec);
    fs::path at = m_targetRoot;
    // For the root itself the relative path is ".", which is skipped. Only the parts below the
    // root are checked for links; the root may be reached through one.
    for (const fs::path& part : folder.lexically_relative(m_targetRoot)) {
      if (ec) break;
      if (part == ".") continue;
      at /= part;
      const fs::file_status state = fs::symlink_status(at, ec);
      if (fs::is_directory(state)) continue;
      // A missing entry is an expected case here and may have set ec, which would otherwise keep
      // create_directory from running.
      if (state.type() == fs::file_type::not_found) ec.clear();
      if (fs::is_symlink(state)) fs::remove(at, ec);
      if (!ec) fs::create_directory(at, ec);
    }
    if (ec) {
      fail(folder, ec);
      return false;
    }
    m_ensured = folder;
    return true;
  }

  // The beforeFile hook runs ahead of the checks, so it also sees files that are then kept or
  // fail. A file that differs when verified stays in the target but is recorded as a failure, not
  // as copied.
  void copyFile(const fs::path& from, const fs::path& to) {
    if (m_hooks.beforeFile) m_hooks.beforeFile(from);
    std::error_code ec;
    const fs::file_status existing = fs::symlink_status(to, ec);
    if (fs::exists(existing)) {
      if (!m_switches.overwrite) {
        ++m_result.filesKept;
        if (m_hooks.log) m_hooks.log->kept(from.lexically_relative(m_sourceRoot));
        return;
      }
      // A link in the target is replaced like a writable file; its own permissions mean nothing.
      const bool writable =
          fs::is_symlink(existing) || (existing.permissions() & fs::perms::owner_write) != fs::perms::none;
      if (!writable) {
        if (!m_switches.readOnly) {
          fail(from, std::error_code(EACCES, std::generic_category()));
          return;
        }
        fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
        if (ec) {
          fail(from, ec);
          return;
        }
      }
    }
    ec = m_hooks.copyFile ? m_hooks.copyFile(from, to) : systemCopy(from, to);
    if (ec) {
      fail(from, ec);
      return;
    }
    if (m_switches.verify && !sameContents(from, to)) {
      fail(from, std::error_code(EIO, std::generic_category()));
      return;
    }
    ++m_result.filesCopied;
    if (m_hooks.log) m_hooks.log->copied(from.lexically_relative(m_sourceRoot), fs::file_size(to, ec));
  }

  // A link is replaced only with /Y, like a file; it counts as one file copied.
  void copyLink(const fs::path& from, const fs::path& to) {
    if (m_hooks.beforeFile) m_hooks.beforeFile(from);
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(to, ec));
    ec.clear();
    if (exists) {
      if (!m_switches.overwrite) {
        ++m_result.filesKept;
        if (m_hooks.log) m_hooks.log->kept(from.lexically_relative(m_sourceRoot));
        return;
      }
      // copy_symlink does not replace an existing entry, so the name is cleared first. A folder
      // there goes with all it holds; a link goes without its destination being touched.
      fs::remove_all(to, ec);
    }
    if (!ec) fs::copy_symlink(from, to, ec);
    if (ec) {
      fail(from, ec);
      return;
    }
    ++m_result.filesCopied;
    if (m_hooks.log) m_hooks.log->copied(from.lexically_relative(m_sourceRoot), 0);
  }

  // Removes every entry of target whose name the source folder does not hold.
  void removeExtras(const fs::path& target, const std::set<fs::path>& sourceNames) {
    std::error_code ec;
    // Collected first, because it is unspecified whether a running iterator still reports entries
    // removed meanwhile.
    std::vector<fs::path> extras;
    for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
      if (!sourceNames.count(it->path().filename())) extras.push_back(it->path());
    }
    for (const fs::path& extra : extras) {
      // Asked before the removal, since afterwards the log could no longer be told whether a
      // folder went.
      const bool folder = fs::is_directory(fs::symlink_status(extra, ec));
      fs::remove_all(extra, ec);
      if (ec) {
        fail(extra, ec);
        continue;
      }
      ++m_result.entriesRemoved;
      if (m_hooks.log) m_hooks.log->removed(extra.lexically_relative(m_targetRoot), folder);
    }
  }

  void fail(const fs::path& path, std::error_code ec) {
    m_result.failures.push_back({path, ec});
    if (m_hooks.log) m_hooks.log->failed(path, ec);
  }

  // These three refer to what copyTree was given and to its result, so a Copier must not outlive
  // that call.
  const CopySwitches& m_switches;
  const CopyHooks& m_hooks;
  CopyResult& m_result;
  fs::path m_sourceRoot;
  fs::path m_targetRoot;
  fs::path m_ensured;  // the folder last made sure of
  bool m_allFolders;
};

}  // namespace

// Compares whole path elements, so "/data/new" is not within "/data/ne" although the text begins
// alike.
bool isWithin(const fs::path& path, const fs::path& base) {
  const fs::path full = normalFull(path), root = normalFull(base);
  auto p = full.begin();
  for (auto b = root.begin(); b != root.end(); ++b, ++p) {
    if (b->empty() && std::next(b) == root.end()) break;  // a closing separator
    if (p == full.end() || *p != *b) return false;
  }
  return true;
}


// Follows copyFolder's rules so that the number fits: it enters only folders that are real on both
// sides, and no hidden one unless /H is set. An extra folder adds 1 whatever it holds.
std::size_t countMirrorExtras(const fs::path& source, const fs::path& target, const CopySwitches& switches) {
  std::size_t count = 0;
  std::error_code ec;
  for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path counterpart = source / it->path().filename();
    std::error_code typeError;
    const fs::file_status there = fs::symlink_status(counterpart, typeError);
    if (!fs::exists(there)) {
      ++count;
    } else if (fs::is_directory(there) && !it->is_symlink(typeError) && it->is_directory(typeError) &&
               (switches.hidden || !isHidden(counterpart))) {
      count += countMirrorExtras(counterpart, it->path(), switches);
    }
  }
  return count;
}

CopyResult copyTree(const fs::path& source, const fs::path& target, const CopySwitches& switches,
                    const CopyHooks& hooks) {
  CopyResult result;
  const fs::path from = findPath(source);
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    result.sourceMissing = true;
    return result;
  }
  const fs::path to = findPath(target);
  // Tested before anything is written, since a copy into its own source could meet its own output.
  // Copying "/a/b" to "/a" is allowed without mirror; with it, "b" would be removed as an extra
  // unless the source held that name too.
  if (isWithin(to, from) || (switches.mirror && isWithin(from, to))) {
    result.failures.push_back({to, std::error_code(ELOOP, std::generic_category())});
    if (hooks.log) hooks.log->failed(to, result.failures.back().error);
    return result;
  }
  Copier(switches, hooks, result, from, to).copyFolder(from, to);
  return result;
}

}  // namespace platform
