// Reads arbitrary bytes as a wholesaler's DATANORM file through the whole wholesaler import against a small
// base. The first byte chooses the version: even, the bytes follow a fixed DATANORM 4 header; odd, a ";"
// DATANORM 5 header. Nothing may crash, hang or write outside the folder.
#include <string>

#include "common/import/wholesaler/wholesaler_import.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes = data[0] % 2 == 0 ? "V 150126" + std::string(115, ' ') + "04EUR\r\n"
                                       : std::string("V;050;;20260115;EUR;Artikeldaten\r\n");
  bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::runImport(
      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "DATANORM.001",
      [](auto& context, auto& host, const auto& file) {
        common::import::GH_IMPORT(context, host, file, common::Date::fromYmd(2026, 1, 15));
      },
      fuzz::wholesalerTables());
  return 0;
}
