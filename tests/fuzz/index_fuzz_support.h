// What the index fuzz targets share. An input either is a whole index file (first byte even) or a list of
// byte edits (offset high, offset low, value) applied to a valid file built once (first byte odd); the second
// form reaches deep into the trees without a corpus. Each file is opened, walked both ways, searched and
// changed; only crashes, hangs and sanitizer reports count.
//
// Build with clang and run:
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//     -DQOR_BUILD_FUZZ=ON -DQOR_SANITIZE=ON
//   cmake --build build/fuzz --target cdx_index_fuzz ntx_index_fuzz
//   build/fuzz/tests/fuzz/cdx_index_fuzz -max_total_time=60 tests/fuzz/corpus/cdx_index
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbf/btree_index.h"
#include "dbf/index_hooks.h"
#include "dbf/index_storage.h"
#include "dbf/key_expression.h"

namespace fuzz_support {

class Table final : public dbf::RecordSource {
 public:
  Table() {
    for (int i = 0; i < 300; ++i) append(std::to_string((i * 7919) % 1000));
  }
  uint32_t recordCount() const override { return static_cast<uint32_t>(m_images.size()); }
  const dbf::Structure& structure() const override { return m_structure; }
  std::size_t fieldOffset(std::size_t) const override { return 1; }
  dbf::Status readRecord(uint32_t recno, std::string& image) const override {
    if (recno == 0 || recno > m_images.size()) return dbf::Status::error(dbf::StatusKind::Invalid, "t", "no record");
    image = m_images[recno - 1];
    return dbf::Status::ok();
  }
  uint32_t append(const std::string& key) {
    std::string image = " " + key.substr(0, 10);
    image.resize(11, ' ');
    m_images.push_back(image);
    return recordCount();
  }
  const std::string& image(uint32_t recno) const { return m_images[recno - 1]; }
  void set(uint32_t recno, const std::string& key) {
    m_images[recno - 1] = " " + key.substr(0, 10);
    m_images[recno - 1].resize(11, ' ');
  }

 private:
  dbf::Structure m_structure{{"K", 'C', 10, 0}};
  std::vector<std::string> m_images;
};

// The file bytes an input stands for.
inline std::string fileOf(const uint8_t* data, std::size_t size, const std::string& valid) {
  if (size == 0) return {};
  if ((data[0] & 1) == 0) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string file = valid;
  for (std::size_t i = 1; i + 2 < size; i += 3) {
    std::size_t at = (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) * 7 % file.size();
    file[at] = static_cast<char>(data[i + 2]);
  }
  return file;
}

// Reads and changes the index every way the table does.
inline void exercise(dbf::IndexFile& index, Table& table) {
  uint32_t recno = 0;
  bool found = false;
  int steps = 0;
  for (dbf::Status s = index.first(recno); s && recno && steps < 2000; ++steps) s = index.next(recno);
  steps = 0;
  for (dbf::Status s = index.last(recno); s && recno && steps < 2000; ++steps) s = index.prev(recno);
  (void)index.seek("5", dbf::SeekMode::Soft, recno, found);
  (void)index.seek("77", dbf::SeekMode::Exact, recno, found);
  uint32_t added = table.append("123");
  (void)index.recordAppended(added, table.image(added));
  std::string old = table.image(5);
  table.set(5, "999");
  (void)index.recordChanged(5, old, table.image(5));
  (void)index.positionAt(5, table.image(5));
  (void)index.next(recno);
  (void)index.prev(recno);
}

// The bytes of a valid file that create(storage, table) writes for the table above.
template <class Create>
std::string validFile(Create create) {
  Table table;
  auto storage = std::make_unique<dbf::MemoryStorage>("T");
  dbf::MemoryStorage* bytes = storage.get();
  std::unique_ptr<dbf::IndexStorage> owned = std::move(storage);
  auto index = create(std::move(owned), table);
  return bytes->bytes();
}

// One input: the file opened with the table (read and changed) and without it (read only, as a file of
// another program). open(bytes, table or null) returns the index or null.
template <class Open>
int runInput(const uint8_t* data, std::size_t size, const std::string& valid, Open open) {
  std::string file = fileOf(data, size, valid);
  Table table;
  if (auto index = open(file, &table)) exercise(*index, table);
  if (auto index = open(file, nullptr)) {
    std::vector<std::pair<std::string, uint32_t>> entries;
    (void)index->checkOrder(entries);
  }
  return 0;
}

}  // namespace fuzz_support
