#include "platform/tree_copy.h"

#include <cerrno>
#include <fstream>

#include "platform/file_lookup.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool isHidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name[0] == '.';
}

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

class Copier {
 public:
  Copier(const CopySwitches& switches, CopyResult& result) : m_switches(switches), m_result(result) {}

  // Copies the folder; returns whether anything (a file or, with /E, a folder) arrived in target.
  bool copyFolder(const fs::path& source, const fs::path& target) {
    bool made = false;
    if (m_switches.emptyFolders && !ensureFolder(target)) return false;
    std::error_code ec;
    fs::directory_iterator it(source, ec);
    if (ec) {
      fail(source, ec);
      return false;
    }
    std::vector<fs::directory_entry> folders;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
      if (ec) {
        fail(source, ec);
        break;
      }
      if (!m_switches.hidden && isHidden(it->path())) continue;
      std::error_code typeError;
      if (it->is_directory(typeError)) {
        folders.push_back(*it);
      } else if (it->is_regular_file(typeError)) {
        if (!ensureFolder(target)) return made;
        copyFile(it->path(), target / it->path().filename());
        made = true;
      }
    }
    if (m_switches.subfolders || m_switches.emptyFolders) {
      for (const fs::directory_entry& folder : folders) {
        if (copyFolder(folder.path(), target / folder.path().filename())) made = true;
      }
    }
    return made || m_switches.emptyFolders;
  }

 private:
  bool ensureFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
      fail(folder, ec);
      return false;
    }
    return true;
  }

  void copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status existing = fs::status(to, ec);
    if (fs::exists(existing)) {
      if (!m_switches.overwrite) {
        ++m_result.filesKept;
        return;
      }
      const bool writable = (existing.permissions() & fs::perms::owner_write) != fs::perms::none;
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
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(to, fs::last_write_time(from, ec), ec);
    if (ec) {
      fail(from, ec);
      return;
    }
    if (m_switches.verify && !sameContents(from, to)) {
      fail(from, std::error_code(EIO, std::generic_category()));
      return;
    }
    ++m_result.filesCopied;
  }

  void fail(const fs::path& path, std::error_code ec) { m_result.failures.push_back({path, ec}); }

  const CopySwitches& m_switches;
  CopyResult& m_result;
};

}  // namespace

CopyResult copyTree(const fs::path& source, const fs::path& target, const CopySwitches& switches) {
  CopyResult result;
  const fs::path from = findPath(source);
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    result.sourceMissing = true;
    return result;
  }
  Copier(switches, result).copyFolder(from, findPath(target));
  return result;
}

}  // namespace platform
