// Reads arbitrary bytes as a ZVEHNORM 2000 file through the whole import into a data folder of empty
// catalogue tables, every question answered "go on". Nothing may crash, hang or write outside the folder.
#include <cstdint>
#include <filesystem>

#include "common/catalog/dat_create.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/import/quiet_import_host.h"
#include "common/import/zvehnorm2000_import.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// Answers every question with No: go on, overwrite nothing, no abort.
class GoOnPrompter final : public common::Prompter {
 public:
  void message(common::MessageKind, const std::string&, const std::string&) override {}
  bool question(const std::string&, const std::string&) override { return false; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::Yes; }
  std::optional<std::filesystem::path> chooseFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&, bool) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
};


// The empty tables, made once and copied for every input.
const std::filesystem::path& emptyTables() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = fuzz::workFolder() / "empty";
    GoOnPrompter prompter;
    common::NullProgress progress;
    common::Context context(prompter, progress);
    context.folders.data = path;
    if (!common::demo::createCatalogueTables(prompter, context) ||
        !common::catalog::DAT_CREATE(prompter, context, {}, path / "VORLAUF", false)) {
      abort();
    }
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path data_folder = fuzz::workFolder() / "data";
  std::filesystem::remove_all(data_folder);
  std::filesystem::copy(emptyTables(), data_folder);
  const std::filesystem::path file = fuzz::workFolder() / "ZVEHNORM.001";
  fuzz::writeFile(file, reinterpret_cast<const char*>(data), size);
  GoOnPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  context.folders.data = data_folder;
  context.store = platform::SettingsStore(fuzz::workFolder() / "user.ini", fuzz::workFolder() / "machine.ini");
  common::import::QuietImportHost host("GH01 <> Fuzz");
  common::import::K_RIRE2000(context, host, file);
  return 0;
}
