// libFuzzer target of the .NTX reader and tree: see index_fuzz_support.h.
#include "dbf/ntx_index.h"
#include "tests/fuzz/index_fuzz_support.h"

// Keeps one valid NTX file, built on the first call, as the base for byte edits; runInput then
// tries to open the file made from each input with a table and again without.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string valid = fuzz_support::validFile([](std::unique_ptr<dbf::IndexStorage> storage, auto& table) {
    dbf::KeyExpression key;
    (void)dbf::KeyExpression::parse("K", table, dbf::KeyStyle::Ntx, 256, key);
    std::unique_ptr<dbf::NtxIndex> index;
    (void)dbf::NtxIndex::create("T.NTX", std::move(storage), table, key, "T", {}, index);
    return index;
  });
  return fuzz_support::runInput(data, size, valid, [](const std::string& file, const dbf::RecordSource* table) {
    std::unique_ptr<dbf::NtxIndex> index;
    // Null tells runInput that the file was refused, so it skips that pass.
    if (!dbf::NtxIndex::open("T.NTX", std::make_unique<dbf::MemoryStorage>("T.NTX", file), table, index)) index.reset();
    return index;
  });
}
