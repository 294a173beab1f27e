// Reads arbitrary bytes as an ELDANORM 01/96 file through the block loop and the whole import into a data
// folder of empty catalogue tables, every question answered "go on". Nothing may crash, hang or write
// outside the folder.
#include "common/import/catalogue/eldanorm0196_import.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::runImport(data, size, "ELDANORM.001", [](auto& context, auto& host, const auto& file) {
    common::import::K_ELDA0196(context, host, file, common::Date::fromYmd(2026, 1, 15));
  });
  return 0;
}
