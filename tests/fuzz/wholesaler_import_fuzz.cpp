// Reads arbitrary bytes as a wholesaler's ELDANORM file through the whole wholesaler import against a small
// base. The first byte chooses the version: even, the bytes follow an ELDANORM 2000 header line; odd, an
// ELDANORM 01/96 header block (the control record and the records come from the input). Nothing may crash,
// hang or write outside the folder.
#include <string>

#include "common/import/wholesaler/wholesaler_import.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes = data[0] % 2 == 0
                          ? std::string("V;2000A;20260115;IHPRSZ;Artikeldaten;Fuzz\r\n")
                          : "V15012026" + std::string(115, ' ') + "0196\r\n";
  bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::runImport(
      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "ELDANORM.001",
      [](auto& context, auto& host, const auto& file) {
        common::import::GH_IMPORT(context, host, file, common::Date::fromYmd(2026, 1, 15));
      },
      fuzz::wholesalerTables());
  return 0;
}
