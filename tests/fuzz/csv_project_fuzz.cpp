// Reads arbitrary bytes as the CSV file of the CSV project import and as a column map for its columns.
// Nothing may crash or hang.
#include <cstdint>
#include <string_view>

#include "common/import/csv/column_map.h"
#include "common/norm/csv_project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool cancel = false;
  const common::norm::CsvProjectFile file = common::norm::readCsvProjectFile(bytes, cancel);
  common::norm::csvProjectFileBoxes(file);
  common::import::ColumnMap map(file.columns.size());
  common::import::applyColumnMap(map, bytes, {"LPOSNR", "LOHNSTD", "MATPROZ", "MAT", "AE60", "MENGE", "EP", "INFO"});
  common::import::columnMapText(map);
  return 0;
}
