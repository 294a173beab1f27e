// Any bytes as the update server's version file: reading its values and the correction table names must
// neither crash nor let a name through that is no plain base name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/dataservice/update/update_check.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::workFolder() / "VersionQOR.txt";
  fuzz::writeFile(file, reinterpret_cast<const char*>(data), size);
  fuzz::GoOnPrompter prompter;
  const common::VersionValues values = common::readVersionFile(prompter, file);
  for (const std::string& name : common::correctionTables(values.correctionTables).names) {
    if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
      abort();
  }
  return 0;
}
