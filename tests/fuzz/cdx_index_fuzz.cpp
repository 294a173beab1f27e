// libFuzzer target of the .CDX reader and tree: see index_fuzz_support.h.
#include "dbf/cdx_index.h"
#include "tests/fuzz/index_fuzz_support.h"

// Builds one valid CDX file on the first call and keeps it for the whole process, then lets
// runInput derive a file from each input and try to open it with the table and again without.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string valid = fuzz_support::validFile([](std::unique_ptr<dbf::IndexStorage> storage, auto& table) {
    dbf::KeyExpression key;
    (void)dbf::KeyExpression::parse("K", table, dbf::KeyStyle::Cdx, 240, key);
    std::unique_ptr<dbf::CdxIndex> index;
    (void)dbf::CdxIndex::create("T.CDX", std::move(storage), table, key, "T", {}, index);
    return index;
  });
  return fuzz_support::runInput(data, size, valid, [](const std::string& file, const dbf::RecordSource* table) {
    std::unique_ptr<dbf::CdxIndex> index;
    auto storage = std::make_unique<dbf::MemoryStorage>("T.CDX", file);
    // A refused file must come back as null, because runInput exercises whatever is not null.
    if (!dbf::CdxIndex::open("T.CDX", std::move(storage), table, "T", table ? ' ' : '\0', index)) index.reset();
    return index;
  });
}
