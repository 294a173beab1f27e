// Reads arbitrary bytes as a DATANORM 4 set file (every record kind taken) through the whole catalogue
// import into a data folder of empty catalogue tables, every question answered "go on", the raw materials'
// base values as the entry presets them. Nothing may crash, hang or write outside the folder.
#include "common/import/catalogue/datanorm4_import.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::runImport(data, size, "DATASETS.001", [](auto& context, auto& host, const auto& file) {
    common::import::K_DATA4X(context, host, file);
  });
  return 0;
}
