/*
 * Builds, opens and finds index files, choosing between the CDX and NTX implementations by the
 * extension of the path alone. A build parses the key expression, opens the storage and hands both
 * over to the chosen implementation; the index object it yields is dropped on return, so a caller
 * that wants to use the new file opens it afterwards. The lookup by tag name scans a folder
 * without regard to ASCII case.
 */
#include "dbf/index_file.h"

#include <system_error>

#include "dbf/cdx_format.h"
#include "dbf/cdx_index.h"
#include "dbf/ntx_format.h"
#include "dbf/ntx_index.h"

namespace dbf {
namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

enum class Family { Cdx, Ntx, Unknown };

Family familyOf(const std::filesystem::path& path) {
  std::string ext = lower(path.extension().string());
  if (ext == ".cdx") return Family::Cdx;
  if (ext == ".ntx") return Family::Ntx;
  return Family::Unknown;
}

Status unknownFamily(const std::filesystem::path& path) {
  return Status::error(StatusKind::Invalid, path.string(), "not an index file name (.cdx or .ntx)");
}

}  // namespace

Status createIndexFile(const std::filesystem::path& path, const std::string& expression, const RecordSource& table,
                       const BuildProgress& progress) {
  Family family = familyOf(path);
  if (family == Family::Unknown) return unknownFamily(path);
  KeyExpression key;
  // The expression is parsed before the storage is opened, so a bad one returns with no file
  // created or touched. Each family brings its own key style and length limit.
  Status s = family == Family::Cdx ? KeyExpression::parse(expression, table, KeyStyle::Cdx, cdx::kMaxKeyLength, key)
                                   : KeyExpression::parse(expression, table, KeyStyle::Ntx, ntx::kMaxKeyLength, key);
  if (!s) return Status::error(s.kind(), path.string(), s.message());

  std::unique_ptr<IndexStorage> storage;
  if (!(s = openIndexFileStorage(path, true, storage))) return s;
  std::string tagName = upper(path.stem().string());
  if (family == Family::Cdx) {
    std::unique_ptr<CdxIndex> index;
    s = CdxIndex::create(path, std::move(storage), table, std::move(key), tagName, progress, index);
  } else {
    std::unique_ptr<NtxIndex> index;
    s = NtxIndex::create(path, std::move(storage), table, std::move(key), tagName, progress, index);
  }
  if (!s) {
    // A file not built must not pass for an index; the next check builds it again.
    std::error_code ignored;
    // The error_code overload does not throw, and its result is dropped so that the caller gets
    // the reason the build failed.
    std::filesystem::remove(path, ignored);
  }
  return s;
}

Status openIndexFile(const std::filesystem::path& path, const RecordSource& table, std::unique_ptr<IndexFile>& out) {
  Family family = familyOf(path);
  if (family == Family::Unknown) return unknownFamily(path);
  std::unique_ptr<IndexStorage> storage;
  Status s = openIndexFileStorage(path, false, storage);
  if (!s) return s;
  if (family == Family::Cdx) {
    std::unique_ptr<CdxIndex> index;
    s = CdxIndex::open(path, std::move(storage), &table, upper(path.stem().string()), ' ', index);
    // The caller's pointer is replaced only on success; after a failure it still holds what it
    // held before.
    if (s) out = std::move(index);
  } else {
    std::unique_ptr<NtxIndex> index;
    s = NtxIndex::open(path, std::move(storage), &table, index);
    if (s) out = std::move(index);
  }
  return s;
}

}  // namespace dbf

namespace dbf {

std::filesystem::path findIndexFile(const std::filesystem::path& folder, std::string_view tagName, Driver preferred) {
  const std::string stem = lower(std::string(tagName));
  const std::string preferredName = stem + lower(std::string(indexExtension(preferred)));
  std::filesystem::path found;
  std::error_code error;
  // With the error_code form a folder that cannot be opened gives an empty range, and the result
  // is an empty path.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = lower(entry.path().filename().string());
    if (name != stem + ".cdx" && name != stem + ".ntx") continue;
    if (!entry.is_regular_file(error)) continue;
    if (name == preferredName) return entry.path();
    // A match with the other extension is only remembered, because the preferred one may still
    // come later: with .cdx preferred, a.ntx is kept until a.cdx turns up and is returned at once.
    found = entry.path();
  }
  return found;
}

}  // namespace dbf
