#include "dbf/pack_files.h"

#include <string>
#include <system_error>
#include <vector>

#include "dbf/dbf_format.h"
#include "platform/file_handle.h"
#include "platform/file_lookup.h"

namespace dbf {
namespace {

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

bool present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

Status renameError(const std::filesystem::path& from, const std::error_code& ec) {
  return Status::error(StatusKind::IoError, from.string(), "cannot complete the pack: " + ec.message(), ec.value());
}

// The memo files of the table at path that have a work file "<memo>.pack" (names without regard to case).
std::vector<std::filesystem::path> memoWorkFiles(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> found;
  for (const char* extension : {".FPT", ".DBT"}) {
    std::filesystem::path memo = path;
    memo.replace_extension(std::string(extension) + ".pack");
    memo = platform::findPath(memo);
    if (!present(memo)) continue;
    memo.replace_extension();  // the memo file's own name, as the work file spells it
    found.push_back(memo);
  }
  return found;
}

}  // namespace

PackFiles packFiles(const std::filesystem::path& table, const std::filesystem::path& memo) {
  return {withSuffix(table, ".pack"), withSuffix(table, ".packed"),
          memo.empty() ? std::filesystem::path() : withSuffix(memo, ".pack")};
}

Status recoverPack(const std::filesystem::path& path) {
  const PackFiles files = packFiles(path, {});
  const bool done = present(files.tableDone);
  if (!done && !present(files.tableWork)) return Status::ok();

  // The packing opener holds the table exclusively until it has switched the files.
  platform::FileHandle table;
  if (!table.open(path, platform::FileAccess::ReadWrite)) {
    return Status::error(StatusKind::IoError, path.string(), platform::systemErrorText(table.error()), table.error());
  }
  switch (table.tryLock(format::kShareLockOffset, 1, platform::LockKind::Write)) {
    case platform::LockResult::Acquired:
      break;
    case platform::LockResult::Busy:
      return Status::error(StatusKind::Locked, path.string(), "table is being packed elsewhere");
    case platform::LockResult::Failed:
      return Status::error(StatusKind::IoError, path.string(), platform::systemErrorText(table.error()), table.error());
  }
  std::error_code ec;
  if (done) {
    for (const auto& memo : memoWorkFiles(path)) {
      std::filesystem::rename(withSuffix(memo, ".pack"), memo, ec);
      if (ec) return renameError(memo, ec);
    }
    std::filesystem::rename(files.tableDone, path, ec);
    if (ec) return renameError(files.tableDone, ec);
    return Status::ok();
  }
  // Not switched yet: the table is as before. The memo work files go first, as they never outlive the
  // table's.
  for (const auto& memo : memoWorkFiles(path)) {
    std::filesystem::remove(withSuffix(memo, ".pack"), ec);
    if (ec) return renameError(memo, ec);
  }
  std::filesystem::remove(files.tableWork, ec);
  if (ec) return renameError(files.tableWork, ec);
  return Status::ok();
}

}  // namespace dbf
