// A generated catalogue (common/demo/generated_catalogue.h) in a temporary folder of its own, with data and
// temp folders, removed again at the end; and a probe that finds no file open. For benchmarks of runs over
// the catalogue tables.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/demo/generated_catalogue.h"
#include "common/files/open_file_check.h"
#include "common/tables/table_objects.h"

namespace bench {

class NoFilesOpen final : public common::OpenFileProbe {
 public:
  platform::OpenFileSearch search(const std::filesystem::path&) override { return {}; }
  void tone(int, int) override {}
};

// The time a run stamps its list with: 19.12.2026, 00:00.
inline std::tm listTime() {
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 19;
  return time;
}

struct GeneratedData {
  NoPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  std::filesystem::path dir;

  // name marks the folder; the number of articles is that of sizeVariable when it is set.
  GeneratedData(const char* name, const char* sizeVariable) : GeneratedData(name, articlesOf(sizeVariable)) {}
  GeneratedData(const char* name, const common::demo::GeneratedCatalogueSize& size) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string("qor-") + name + "-XXXXXX")).string();
    dir = mkdtemp(pattern.data());
    context.folders.data = dir / "DATEN_2627/";
    context.folders.temp = dir / "temp/";
    std::filesystem::create_directories(context.folders.temp);
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) std::abort();
  }
  ~GeneratedData() {
    common::DATABASECLOSE(context.tables);
    std::filesystem::remove_all(dir);
  }
  GeneratedData(const GeneratedData&) = delete;
  GeneratedData& operator=(const GeneratedData&) = delete;

 private:
  static common::demo::GeneratedCatalogueSize articlesOf(const char* sizeVariable) {
    common::demo::GeneratedCatalogueSize size;
    size.positions = scaled(size.positions);
    size.articles = sizeFromEnvironment(sizeVariable, size.articles);
    return size;
  }
};

}  // namespace bench
