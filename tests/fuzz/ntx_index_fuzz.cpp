// libFuzzer target of the .NTX reader and tree: see index_fuzz_support.h.
#include "dbf/ntx_index.h"
#include "dbf/key_expression.h"
#include "tests/fuzz/index_fuzz_support.h"

namespace {

const std::string& validFile() {
  static const std::string file = [] {
    fuzz_support::Table table;
    dbf::KeyExpression key;
    (void)dbf::KeyExpression::parse("K", table, dbf::KeyStyle::Ntx, 256, key);
    auto storage = std::make_unique<dbf::MemoryStorage>("T.NTX");
    dbf::MemoryStorage* bytes = storage.get();
    std::unique_ptr<dbf::NtxIndex> index;
    (void)dbf::NtxIndex::create("T.NTX", std::move(storage), table, key, "T", {}, index);
    return bytes->bytes();
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string file = fuzz_support::fileOf(data, size, validFile());
  fuzz_support::Table table;
  std::unique_ptr<dbf::NtxIndex> index;
  if (dbf::NtxIndex::open("T.NTX", std::make_unique<dbf::MemoryStorage>("T.NTX", file), &table, index))
    fuzz_support::exercise(*index, table);
  // The same bytes read as a tag of another program, without a table.
  if (dbf::NtxIndex::open("T.NTX", std::make_unique<dbf::MemoryStorage>("T.NTX", file), nullptr, index)) {
    std::vector<std::pair<std::string, uint32_t>> entries;
    (void)index->checkOrder(entries);
  }
  return 0;
}
