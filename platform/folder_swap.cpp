/*
 * Completes a prepared folder with what it lacks from another one, and exchanges folders by
 * rename. carryMissing checks the source, makes the target and hands the walk to a Carrier, which
 * recurses folder by folder and gathers failures in one shared result, so an entry that fails does
 * not stop its siblings. swapFolder takes no part in that walk and expects a finished replacement.
 */
#include "platform/folder_swap.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

class Carrier {
 public:
  Carrier(const fs::path& root, const std::function<bool(const fs::path&)>& leaveOut, CopyResult& result)
      : m_root(root), m_leaveOut(leaveOut), m_result(result) {}

  void carryFolder(const fs::path& from, const fs::path& into) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; it != end; it.increment(ec)) {
      if (ec) break;
      // Measured from the root, not from the folder being walked: with root /a, the entry /a/b/c
      // is offered to leaveOut as b/c.
      const fs::path relative = it->path().lexically_relative(m_root);
      if (m_leaveOut && m_leaveOut(relative)) continue;
      const fs::path there = into / it->path().filename();
      std::error_code typeError;
      // Links are not followed, so a link to a folder is carried as a link and the walk cannot
      // loop through it.
      const fs::file_status status = it->symlink_status(typeError);
      const bool present = fs::exists(fs::symlink_status(there, typeError));
      if (fs::is_directory(status)) {
        // The second path lends its permissions to the new folder.
        if (!present) fs::create_directory(there, it->path(), typeError);
        if (typeError) {
          fail(there, typeError);
        } else if (fs::is_directory(fs::symlink_status(there, typeError))) {
          carryFolder(it->path(), there);
        }
      } else if (!present) {
        carryEntry(it->path(), there, status);
      }
    }
    // A failed increment turns the iterator into the end, so its error is recorded here, after the
    // loop.
    if (ec) fail(from, ec);
  }

 private:
  void carryEntry(const fs::path& from, const fs::path& to, fs::file_status status) {
    std::error_code ec;
    if (fs::is_symlink(status)) {
      fs::copy_symlink(from, to, ec);
    } else {
      fs::create_hard_link(from, to, ec);
      if (ec) {
        ec.clear();
        fs::copy_file(from, to, ec);
        if (!ec) fs::last_write_time(to, fs::last_write_time(from, ec), ec);
      }
    }
    if (ec) {
      fail(from, ec);
      return;
    }
    ++m_result.filesCopied;
  }

  void fail(const fs::path& path, std::error_code ec) { m_result.failures.push_back({path, ec}); }

  fs::path m_root;
  const std::function<bool(const fs::path&)>& m_leaveOut;
  CopyResult& m_result;
};

}  // namespace

CopyResult carryMissing(const fs::path& from, const fs::path& into,
                        const std::function<bool(const fs::path& relative)>& leaveOut) {
  CopyResult result;
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    result.sourceMissing = true;
    return result;
  }
  fs::create_directories(into, ec);
  if (ec) {
    result.failures.push_back({into, ec});
    return result;
  }
  Carrier(from, leaveOut, result).carryFolder(from, into);
  return result;
}

std::error_code swapFolder(const fs::path& folder, const fs::path& replacement, const fs::path& aside) {
  std::error_code ec;
  // rename would replace an empty folder at aside without complaint, so an entry there is refused
  // first.
  if (fs::exists(fs::symlink_status(aside, ec))) return std::make_error_code(std::errc::file_exists);
  fs::rename(folder, aside, ec);
  if (ec) return ec;
  fs::rename(replacement, folder, ec);
  if (ec) {
    std::error_code undo;
    fs::rename(aside, folder, undo);
    return ec;
  }
  return {};
}

}  // namespace platform
