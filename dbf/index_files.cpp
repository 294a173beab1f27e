/*
 * Builds, opens, checks and finds index files of both families, chosen by the extension of the
 * path. Opening runs in two layers: one only opens the file as a B-tree index, the other also
 * demands that it is intact, and callers outside get the checked one. The test for a cut-off
 * change uses the unchecked layer, since it must look into files that the check may refuse. A
 * build first makes an exclusive table's own order on the same file let go of its lock.
 */
#include "dbf/index_files.h"

#include <system_error>

#include "dbf/cdx_format.h"
#include "dbf/cdx_index.h"
#include "dbf/ntx_format.h"
#include "dbf/ntx_index.h"
#include "dbf/table.h"
#include "platform/file_lookup.h"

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
  Status s = family == Family::Cdx ? KeyExpression::parse(expression, table, KeyStyle::Cdx, cdx::kMaxKeyLength, key)
                                   : KeyExpression::parse(expression, table, KeyStyle::Ntx, ntx::kMaxKeyLength, key);
  if (!s) return Status::error(s.kind(), path.string(), s.message());

  // An exclusive table's order on this file holds its lock between operations (Table::addOrder, and
  // beginOrderChanges until the table writes), which the build would wait for: the order ends its change and
  // its read scope, and locks for each operation from now on.
  if (const auto* owner = dynamic_cast<const Table*>(&table); owner && owner->exclusive()) {
    // Orders are numbered from 1, so the loop includes orderCount itself.
    for (std::size_t n = 1; n <= owner->orderCount(); ++n) {
      std::error_code ignored;
      IndexFile* order = owner->orderFile(n);
      // Compares the files themselves and not the spelling of the paths, so a relative path or a
      // link to the same file matches too. When the comparison fails, as for a file that does not
      // exist yet, it gives false and the order is left alone.
      if (!std::filesystem::equivalent(order->path(), path, ignored)) continue;
      // A change that cannot be ended stops the build here, before the storage is opened, so the
      // file is not removed by the failure branch below.
      if (Status ended = order->endChanges(true); !ended) return ended;
      order->endRead();
    }
  }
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
    std::filesystem::remove(path, ignored);
  }
  return s;
}

namespace {

// The table may be null, as when only the state of the file is asked for. Since out is assigned
// whatever the status, callers must go by the status and not by the pointer.
Status openUnchecked(const std::filesystem::path& path, const RecordSource* table, std::unique_ptr<BTreeIndex>& out) {
  Family family = familyOf(path);
  if (family == Family::Unknown) return unknownFamily(path);
  std::unique_ptr<IndexStorage> storage;
  Status s = openIndexFileStorage(path, false, storage);
  if (!s) return s;
  if (family == Family::Cdx) {
    std::unique_ptr<CdxIndex> index;
    s = CdxIndex::open(path, std::move(storage), table, upper(path.stem().string()), ' ', index);
    out = std::move(index);
  } else {
    std::unique_ptr<NtxIndex> index;
    s = NtxIndex::open(path, std::move(storage), table, index);
    out = std::move(index);
  }
  return s;
}

Status openBTree(const std::filesystem::path& path, const RecordSource* table, std::unique_ptr<BTreeIndex>& out) {
  Status s = openUnchecked(path, table, out);
  if (s) s = out->checkIntact();
  // Covers both a failed open and a failed check, so a caller never receives an index together
  // with an error.
  if (!s) out.reset();
  return s;
}

}  // namespace

Status openIndexFile(const std::filesystem::path& path, const RecordSource& table, std::unique_ptr<IndexFile>& out) {
  std::unique_ptr<BTreeIndex> index;
  Status s = openBTree(path, &table, index);
  if (s) out = std::move(index);
  return s;
}

bool indexChangeCutOff(const std::filesystem::path& path) {
  std::unique_ptr<BTreeIndex> index;
  if (!openUnchecked(path, nullptr, index)) return false;
  // The status is dropped because the answer comes from changeCutOff, asked after the check has
  // run; a file that cannot be opened has already given false.
  index->checkIntact();
  return index->changeCutOff();
}

std::filesystem::path findIndexFile(const std::filesystem::path& folder, std::string_view tagName, Driver preferred) {
  const std::string stem(tagName);
  const std::string first(indexExtension(preferred));
  // The preferred extension is tried first and the other one second: .CDX is followed by .NTX,
  // anything else by .CDX. The first existing file wins, and an empty path means neither was
  // found.
  for (const std::string& extension : {first, std::string(first == ".CDX" ? ".NTX" : ".CDX")}) {
    std::filesystem::path found = platform::findPath(folder / (stem + extension));
    if (platform::fileExists(found)) return found;
  }
  return {};
}

}  // namespace dbf
