// Reads arbitrary bytes as a price file through the whole price maintenance against a few articles of GH01
// and one of GH02; the first byte chooses the file name (ELDANORM, DATANORM, DATPREIS, DATASETS), the header
// the kind. Nothing may crash or hang, and no article may be added or deleted.
#include "common/import/prices/price_update.h"
#include "common/tables/table_objects.h"
#include "tests/fuzz/import_fuzz_support.h"

namespace {

constexpr const char* kNames[] = {"ELDANORM.001", "DATANORM.001", "DATPREIS.001", "datasets.001"};
constexpr uint32_t kArticles = 4;

const std::filesystem::path& articleTables() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = fuzz::workFolder() / "articles";
    std::filesystem::copy(fuzz::emptyTables(), path);
    fuzz::GoOnPrompter prompter;
    common::NullProgress progress;
    common::Context context(prompter, progress);
    context.folders.data = path;
    if (!common::demo::fillTable(prompter, context, "ELDANORM", [](common::demo::Appender& table) {
          table.add({{"GH_KZ", "GH01"}, {"GHN", "N-00001"}, {"EAN", "4012345000016"}, {"HSN", "HSN-1"}});
          table.add({{"GH_KZ", "GH01"}, {"GHN", "4711"}, {"EAN", "4012345000028"}});
          table.add({{"GH_KZ", "GH01"}, {"GHN", "47110"}});
          table.add({{"GH_KZ", "GH02"}, {"GHN", "4711"}});
        }) ||
        !common::demo::buildCatalogueIndexes(prompter, context)) {
      abort();
    }
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::runImport(
      data + 1, size - 1, kNames[data[0] % std::size(kNames)],
      [](auto& context, auto& host, const auto& file) {
        common::import::PREIS(context, host, file, common::Date::fromYmd(2026, 1, 15));
        common::TableObject articles =
            common::OPEN_SERVER(context.prompter(), context, context.folders.data / "ELDANORM.DBF", true, true);
        if (!articles || articles->recordCount() != kArticles) abort();
      },
      articleTables());
  return 0;
}
